/*
 * Assigns a key or pad button to a slot of an action and takes it away from other actions that
 * hold it. Rebind works on copies: Place edits the action's own list and GiveBack the others', and
 * bindings and preferences are written only after every change has been accepted. RebindKey and
 * RebindPad supply the access to their kind of input, and ResetToDefaults drops the saved values.
 */
#include "game/ui/KeyRebinding.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/prefs/Prefs.h"

namespace game {

namespace {

// Puts `value` in `slot` of `list` (appending past the end); returns what was there.
template <class T>
std::optional<T> Place(std::vector<T>& list, size_t slot, T value) {
    std::optional<T> old;
    // Searched before the write, so it finds the earlier place of the value and not the new one.
    // Putting Up in slot 0 of W, Up gives Up, Up; the one at index 1 is then erased and W is
    // returned.
    size_t dup = static_cast<size_t>(std::find(list.begin(), list.end(), value) - list.begin());
    if (slot < list.size()) {
        old = list[slot];
        list[slot] = value;
    } else {
        list.push_back(value);
        // A slot past the end becomes the real index, which the duplicate test below needs.
        slot = list.size() - 1;
    }
    // Already elsewhere in this action's own list: keep one.
    if (dup < list.size() && dup != slot) list.erase(list.begin() + static_cast<std::ptrdiff_t>(dup));
    return old == value ? std::nullopt : old;
}

// Another action holding `value` takes `old` in its place, or loses it.
template <class T>
void GiveBack(std::vector<T>& list, T value, std::optional<T> old) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return;
    // The old value is not put in twice: with Q, W giving up Q for W, the list becomes just W.
    if (old && std::find(list.begin(), list.end(), *old) == list.end())
        *it = *old;
    else
        list.erase(it);
}

// Returns false, with nothing changed, for an unknown action or when another action would lose its
// last input. With Jump on Space and Fire on X, putting X in Jump's slot 0 swaps the two; putting
// it in slot 1 displaces nothing, leaves Fire empty and is refused.
template <class T, class Get, class Set, class Store>
bool Rebind(engine::InputBindings& b, const std::string& action, size_t slot, T value, Get get, Set set,
            Store store) {
    engine::ActionId id = b.Find(action);
    if (id == engine::kNoAction) return false;
    std::vector<T> mine = get(b.Action(id));
    std::optional<T> old = Place(mine, slot, value);
    std::vector<std::pair<engine::ActionId, std::vector<T>>> others;
    for (engine::ActionId other = 0; other < b.Count(); ++other) {
        if (other == id) continue;
        std::vector<T> theirs = get(b.Action(other));
        if (std::find(theirs.begin(), theirs.end(), value) == theirs.end()) continue;
        GiveBack(theirs, value, old);
        // Nothing to hand back and nothing left: that action could no longer be played.
        if (theirs.empty()) return false;
        // Only collected here, because a later action can still refuse the change.
        others.emplace_back(other, std::move(theirs));
    }
    set(id, mine);
    // Has to follow set, since the store functions read the new list back from the bindings.
    store(id);
    for (auto& [other, theirs] : others) {
        set(other, std::move(theirs));
        store(other);
    }
    return true;
}

}  // namespace

bool KeyRebinding::RebindKey(engine::InputBindings& b, engine::Prefs& prefs, const std::string& action,
                             size_t slot, engine::Key key) {
    return Rebind(
        b, action, slot, key, [](const engine::InputAction& a) { return a.keys; },
        [&](engine::ActionId id, std::vector<engine::Key> keys) { b.SetKeys(id, std::move(keys)); },
        [&](engine::ActionId id) {
            prefs.SetString(engine::InputBindings::KeysPrefKey(b.Action(id).name),
                            engine::InputBindings::KeysText(b.Action(id).keys));
        });
}

bool KeyRebinding::RebindPad(engine::InputBindings& b, engine::Prefs& prefs, const std::string& action,
                             size_t slot, engine::PadButton button) {
    return Rebind(
        b, action, slot, button, [](const engine::InputAction& a) { return a.pad; },
        [&](engine::ActionId id, std::vector<engine::PadButton> pad) { b.SetPad(id, std::move(pad)); },
        [&](engine::ActionId id) {
            prefs.SetString(engine::InputBindings::PadPrefKey(b.Action(id).name),
                            engine::InputBindings::PadText(b.Action(id).pad));
        });
}

void KeyRebinding::ResetToDefaults(engine::InputBindings& b, engine::Prefs& prefs,
                                   const engine::InputBindings& defaults) {
    for (engine::ActionId id = 0; id < b.Count(); ++id) {
        const std::string& name = b.Action(id).name;
        prefs.DeleteKey(engine::InputBindings::KeysPrefKey(name));
        prefs.DeleteKey(engine::InputBindings::PadPrefKey(name));
        engine::ActionId d = defaults.Find(name);
        // An action unknown to the defaults keeps its current bindings, although its saved ones
        // are already deleted.
        if (d == engine::kNoAction) continue;
        b.SetKeys(id, defaults.Action(d).keys);
        b.SetPad(id, defaults.Action(d).pad);
    }
}

}  // namespace game
