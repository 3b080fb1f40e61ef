#include "engine/ui/UiRect.h"

#include "engine/data/Reflect.h"
#include "engine/ui/UiLayout.h"

namespace engine {

HILT_REGISTER(UiRect, Component) {
    t.Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax)
        .Field("pivot", &UiRect::pivot)
        .Field("anchoredPosition", &UiRect::anchoredPosition)
        .Field("sizeDelta", &UiRect::sizeDelta)
        .Field("inputButton", &UiRect::inputButton)
        .Field("raycastTarget", &UiRect::raycastTarget);
}

UiRect::Rect UiRect::CanvasRect() const {
    if (!Object()) return {};
    return UiLayout::Of(*Object()).CanvasRect();
}

}  // namespace engine
