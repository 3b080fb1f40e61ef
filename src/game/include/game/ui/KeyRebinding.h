#pragma once
#include <string>

#include "engine/input/InputBindings.h"
#include "engine/input/InputDevice.h"

namespace engine {
class Prefs;
}

namespace game {

// The options screen's rebinding: a new key or pad button for one slot of an
// action. A key another action already uses is swapped (that action takes
// this slot's old key), never duplicated. Every change is stored under
// "BIND_<action>"/"BIND_PAD_<action>" for the next start.
class KeyRebinding {
public:
    // False, and nothing changed, for an unknown action or when the key is
    // another action's last one with no old key to give it in exchange.
    static bool RebindKey(engine::InputBindings& bindings, engine::Prefs& prefs, const std::string& action,
                          size_t slot, engine::Key key);
    static bool RebindPad(engine::InputBindings& bindings, engine::Prefs& prefs, const std::string& action,
                          size_t slot, engine::PadButton button);
    // Forgets every stored binding and takes the defaults back.
    static void ResetToDefaults(engine::InputBindings& bindings, engine::Prefs& prefs,
                                const engine::InputBindings& defaults);
};

}  // namespace game
