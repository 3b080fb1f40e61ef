#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/input/InputDevice.h"

namespace engine {

class Prefs;

// An action's index in its table, looked up once when a script or binding loads.
using ActionId = int;
constexpr ActionId kNoAction = -1;

struct InputAction {
    std::string name;  // "jump": scripts press it, UiRect::inputButton answers to it
    std::vector<Key> keys;
    std::vector<PadButton> pad;
    // Pressed while no on-screen button answers to it, it adds axisValue to this axis.
    std::string axis;
    float axisValue = 0;
    // Held while the action is (the map's back key reads Escape whichever source pressed "back").
    bool holdsKey = false;
    Key heldKey = Key::Escape;
};

// The project's input actions with the keys and pad buttons bound to each,
// read from project.json's "inputActions" list:
//   {"name": "left", "keys": ["Left", "A"], "pad": ["DpadLeft", "StickLeft"],
//    "axis": "Horizontal", "axisValue": -1}
//   {"name": "back", "keys": ["Escape"], "pad": ["Back"], "holdsKey": "Escape"}
// A key or pad button may serve several actions; they are pressed in list order.
class InputBindings {
public:
    // Errors name the file and the action: "project.json: input action 'jump': unknown key 'Spce'".
    static bool FromJson(const nlohmann::json& list, const std::string& file, InputBindings& out,
                         std::string& error);

    int Count() const { return static_cast<int>(actions_.size()); }
    const InputAction& Action(ActionId id) const { return actions_[static_cast<size_t>(id)]; }
    ActionId Find(const std::string& name) const;
    // "left, right, jump" for messages.
    std::string Names() const;

    const std::vector<ActionId>& ActionsOfKey(Key k) const { return byKey_[static_cast<int>(k)]; }
    const std::vector<ActionId>& ActionsOfPad(PadButton b) const { return byPad_[static_cast<int>(b)]; }

    void SetKeys(ActionId id, std::vector<Key> keys);
    void SetPad(ActionId id, std::vector<PadButton> pad);

    // The player's rebindings in the preferences store: "BIND_<action>" holds
    // the keys and "BIND_PAD_<action>" the pad buttons, as a comma-separated
    // list of names ("Space, W"). A stored list that does not read is left
    // out, the action keeps its default and the reason joins `problems`.
    void ApplyStored(const Prefs& prefs, std::vector<std::string>& problems);
    static std::string KeysPrefKey(const std::string& action) { return "BIND_" + action; }
    static std::string PadPrefKey(const std::string& action) { return "BIND_PAD_" + action; }

    // A comma-separated list of key or pad button names, at least one.
    static bool ParseKeys(const std::string& text, std::vector<Key>& out, std::string& error);
    static bool ParsePad(const std::string& text, std::vector<PadButton>& out, std::string& error);
    static std::string KeysText(const std::vector<Key>& keys);
    static std::string PadText(const std::vector<PadButton>& pad);

private:
    void Reindex();

    std::vector<InputAction> actions_;
    std::vector<ActionId> byKey_[kKeyCount];
    std::vector<ActionId> byPad_[kPadButtonCount];
};

}  // namespace engine
