#pragma once
#include <string>
#include <vector>

#include "engine/input/InputBindings.h"

namespace game {

// The short names a player reads for keys and pad buttons, on the options
// panel and in the level's own hints.
struct BindingLabels {
    static std::string Upper(std::string s);
    static std::string Key(engine::Key k);
    static std::string Pad(engine::PadButton b);
    // Labels joined by " / ", in the order given.
    static std::string Keys(const std::vector<engine::Key>& keys);
    // "E / RB": the first key and the first pad button of `action`; empty
    // when no action has that name.
    static std::string Hint(const engine::InputBindings& b, const std::string& action);
    // Each "{action}" in `text` becomes that action's hint; a name no action
    // has stays as written, so a typo shows on the sign instead of vanishing.
    static std::string Fill(const std::string& text, const engine::InputBindings& b);
    // What the player's input answers to now: the input module's, or the project's.
    static const engine::InputBindings& Live();
};

}  // namespace game
