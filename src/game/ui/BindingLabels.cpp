/*
 * Turns input bindings into short labels for on-screen text. Fill replaces action names in braces
 * with the hint for that action, and Hint builds it from the action's first key and first pad
 * button through Key and Pad. Live supplies the bindings to use.
 */
#include "game/ui/BindingLabels.h"

#include <cctype>

#include "engine/data/Project.h"
#include "engine/input/InputModule.h"

namespace game {

std::string BindingLabels::Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string BindingLabels::Key(engine::Key k) {
    using engine::Key;
    switch (k) {
        case Key::LeftShift:
            return "L SHIFT";
        case Key::RightShift:
            return "R SHIFT";
        case Key::LeftCtrl:
            return "L CTRL";
        case Key::RightCtrl:
            return "R CTRL";
        case Key::LeftAlt:
            return "L ALT";
        case Key::RightAlt:
            return "R ALT";
        case Key::Backspace:
            return "BKSP";
        case Key::Escape:
            return "ESC";
        default:
            break;
    }
    // Relies on Num0 to Num9 being consecutive in the enum: Num7 is 7 past Num0 and gives "7".
    if (k >= Key::Num0 && k <= Key::Num9)
        return std::string(1, static_cast<char>('0' + (static_cast<int>(k) - static_cast<int>(Key::Num0))));
    return Upper(engine::KeyName(k));
}

std::string BindingLabels::Pad(engine::PadButton b) {
    using engine::PadButton;
    switch (b) {
        case PadButton::DpadUp:
            return "D-UP";
        case PadButton::DpadDown:
            return "D-DOWN";
        case PadButton::DpadLeft:
            return "D-LEFT";
        case PadButton::DpadRight:
            return "D-RIGHT";
        case PadButton::StickLeft:
            return "STICK L";
        case PadButton::StickRight:
            return "STICK R";
        case PadButton::StickUp:
            return "STICK U";
        case PadButton::StickDown:
            return "STICK D";
        case PadButton::LeftShoulder:
            return "LB";
        case PadButton::RightShoulder:
            return "RB";
        case PadButton::LeftStick:
            return "L3";
        case PadButton::RightStick:
            return "R3";
        default:
            return Upper(engine::PadButtonName(b));
    }
}

std::string BindingLabels::Keys(const std::vector<engine::Key>& keys) {
    std::string out;
    for (engine::Key k : keys) out += (out.empty() ? "" : " / ") + Key(k);
    return out;
}

// An empty result means that the action does not exist, while "-" means that it exists with
// nothing bound. Fill depends on this difference.
std::string BindingLabels::Hint(const engine::InputBindings& b, const std::string& action) {
    engine::ActionId id = b.Find(action);
    if (id == engine::kNoAction) return {};
    const engine::InputAction& a = b.Action(id);
    std::string out;
    if (!a.keys.empty()) out = Key(a.keys.front());
    if (!a.pad.empty()) out += (out.empty() ? "" : " / ") + Pad(a.pad.front());
    return out.empty() ? "-" : out;
}

// With jump on Space and a pad button labelled A, "Press {jump}" becomes "Press SPACE / A",
// provided the engine names that key Space.
std::string BindingLabels::Fill(const std::string& text, const engine::InputBindings& b) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t open = text.find('{', at);
        size_t close = open == std::string::npos ? std::string::npos : text.find('}', open);
        // An opening brace with no closing one ends the search; the rest of the text is copied as
        // it is after the loop.
        if (close == std::string::npos) break;
        std::string hint = Hint(b, text.substr(open + 1, close - open - 1));
        out.append(text, at, open - at);
        // An unknown name stays in the text with its braces.
        if (hint.empty())
            out.append(text, open, close + 1 - open);
        else
            out += hint;
        // Continues after the closing brace in the source text, so an inserted label is not
        // searched for braces itself.
        at = close + 1;
    }
    out.append(text, at, std::string::npos);
    return out;
}

// Before an input module exists, the project's configured actions serve instead.
const engine::InputBindings& BindingLabels::Live() {
    if (engine::InputModule* input = engine::InputModule::Get()) return input->Bindings();
    return engine::Project::Get().inputActions;
}

}  // namespace game
