/*
 * Exposes the layout and input fields of UiRect to reflection and resolves its rect on request
 * through UiLayout.
 */
#include "engine/ui/UiRect.h"

#include "engine/data/Reflect.h"
#include "engine/ui/UiLayout.h"

namespace engine {

HILT_REGISTER(UiRect, Component) {
    t.HILT_FIELD(anchorMin)
        .HILT_FIELD(anchorMax)
        .HILT_FIELD(pivot)
        .HILT_FIELD(anchoredPosition)
        .HILT_FIELD(sizeDelta)
        .HILT_FIELD(inputButton)
        .HILT_FIELD(raycastTarget);
}

// A component not attached to an object gets a default rect; otherwise the whole branch is laid
// out again on each call.
UiRect::Rect UiRect::CanvasRect() const {
    if (!Object()) return {};
    return UiLayout::Of(*Object()).CanvasRect();
}

}  // namespace engine
