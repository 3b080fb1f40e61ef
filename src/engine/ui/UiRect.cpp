/*
 * Registers the layout fields of a UI rectangle, matches it against input button names and asks
 * UiLayout for its place on the canvas. An object-less rect yields a default Rect.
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

bool UiRect::AnswersTo(std::string_view button) const {
    if (button.empty()) return false;
    std::string_view rest = inputButton;
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        // With "Jump, Fire" and button "Fire", the first piece fails, then " Fire" is trimmed and
        // matches. Without a comma, substr takes all that remains.
        std::string_view one = rest.substr(0, comma);
        while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
        while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
        if (one == button) return true;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

UiRect::Rect UiRect::CanvasRect() const {
    if (!Object()) return {};
    return UiLayout::Of(*Object()).CanvasRect();
}

}  // namespace engine
