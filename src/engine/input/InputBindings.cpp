/*
 * Builds the table of named input actions from JSON, then lets stored preferences replace an
 * action's keys or pad buttons. An ActionId is the action's position in actions_, and the per-key
 * and per-button lists map back to those ids, so a change of bindings has to be followed by
 * Reindex. Parsing works on temporaries and reports faults through an error string, so a rejected
 * list or stored text leaves the earlier bindings in place.
 */
#include "engine/input/InputBindings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// Lower case so that the pad's stored key ("BIND_PAD_x") cannot be another action's.
bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > 32 || !(name[0] >= 'a' && name[0] <= 'z')) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    // An all-blank string gives b == npos and returns early, before e is used. For " a b " b is 1
    // and e is 3, so three characters are kept, inner space included.
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// Splits comma-separated names and converts each with fromName. The result is gathered in a local
// list and moved to out only at the end, so out is unchanged on failure. Blank text is an error,
// so a stored binding cannot be used to clear an action.
template <typename E>
bool ParseList(const std::string& text, const char* what, bool (*fromName)(const std::string&, E&),
               std::vector<E>& out, std::string& error) {
    if (Trim(text).empty()) return error = std::string("names no ") + what, false;
    std::vector<E> list;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        std::string name = Trim(text.substr(start, comma == std::string::npos ? comma : comma - start));
        E value;
        // Catches doubled and trailing commas. For "Space," start becomes 6, the length of the
        // text, where substr still validly gives an empty string.
        if (name.empty()) return error = std::string("an empty ") + what + " name in '" + text + "'", false;
        if (!fromName(name, value)) return error = std::string("unknown ") + what + " '" + name + "'", false;
        // Repeats are dropped, keeping first-seen order; otherwise Reindex would list the same
        // action twice under one key.
        if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    out = std::move(list);
    return true;
}

template <typename E>
std::string ListText(const std::vector<E>& list, const char* (*name)(E)) {
    std::string s;
    for (E e : list) s += (s.empty() ? "" : ", ") + std::string(name(e));
    return s;
}

// Reads an optional array of names. A missing field or an empty array is accepted and adds
// nothing. Names are appended to out as they are read, so after a failure out may be partly filled
// and the caller must discard it, as FromJson does with its local action.
template <typename E>
bool ReadNames(const Json& j, const char* field, const char* what, bool (*fromName)(const std::string&, E&),
               std::vector<E>& out, std::string& error) {
    if (!j.contains(field)) return true;
    const Json& list = j[field];
    if (!list.is_array())
        return error = std::string("\"") + field + "\" is a list of " + what + " names", false;
    for (const Json& n : list) {
        E value;
        if (!n.is_string())
            return error = std::string("\"") + field + "\" is a list of " + what + " names", false;
        if (!fromName(n.get<std::string>(), value))
            return error = std::string("unknown ") + what + " '" + n.get<std::string>() + "'", false;
        if (std::find(out.begin(), out.end(), value) == out.end()) out.push_back(value);
    }
    return true;
}

bool ReadAction(const Json& j, InputAction& a, std::string& error) {
    // Unknown fields are refused first, so a misspelt field is reported instead of being silently
    // ignored.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k != "name" && k != "keys" && k != "pad" && k != "axis" && k != "axisValue" && k != "holdsKey")
            return error = "unknown field '" + k + "' (fields: name, keys, pad, axis, axisValue, holdsKey)",
                   false;
    }
    if (!ReadNames(j, "keys", "key", &KeyFromName, a.keys, error)) return false;
    if (!ReadNames(j, "pad", "pad button", &PadButtonFromName, a.pad, error)) return false;
    if (j.contains("axis")) {
        if (!j["axis"].is_string() || j["axis"].get<std::string>().empty())
            return error = "\"axis\" names an axis (\"Horizontal\")", false;
        a.axis = j["axis"].get<std::string>();
        // The type is tested before get<double>(), which throws on a value that is not a number.
        if (!j.contains("axisValue") || !j["axisValue"].is_number() ||
            !std::isfinite(j["axisValue"].get<double>()))
            return error = "\"axis\" needs a number \"axisValue\" (-1 or 1)", false;
        a.axisValue = j["axisValue"].get<float>();
    } else if (j.contains("axisValue")) {
        return error = "\"axisValue\" goes with \"axis\"", false;
    }
    if (j.contains("holdsKey")) {
        // KeyFromName writes straight into heldKey; the holdsKey flag set below is what marks that
        // key as given.
        if (!j["holdsKey"].is_string() || !KeyFromName(j["holdsKey"].get<std::string>(), a.heldKey))
            return error = "\"holdsKey\" names a key, not " + j["holdsKey"].dump(), false;
        a.holdsKey = true;
    }
    return true;
}

}  // namespace

bool InputBindings::FromJson(const Json& list, const std::string& file, InputBindings& out,
                             std::string& error) {
    if (!list.is_array())
        return error = file +
                       ": \"inputActions\" is a list of actions like {\"name\": \"jump\", \"keys\": "
                       "[\"Space\"]}",
               false;
    // Everything is built in b, so out keeps its old bindings if any action is rejected.
    InputBindings b;
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& j = list[i];
        // Messages use the position until the name has been read, then switch to the name.
        std::string where = file + ": input action " + std::to_string(i);
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
            return error = where + ": an action is an object with a \"name\"", false;
        InputAction a;
        a.name = j["name"].get<std::string>();
        where = file + ": input action '" + a.name + "'";
        if (!ValidName(a.name))
            return error = where + ": a name is lower-case letters, digits and '_', starting with a letter",
                   false;
        // b holds just the actions before this one, so the second of two equal names is the one
        // reported.
        if (b.Find(a.name) != kNoAction) return error = where + ": named twice", false;
        std::string why;
        if (!ReadAction(j, a, why)) return error = where + ": " + why, false;
        b.actions_.push_back(std::move(a));
    }
    // Actions were pushed directly, so the lookup lists are still empty until this single rebuild.
    b.Reindex();
    out = std::move(b);
    return true;
}

// A linear, case-sensitive search; the id returned is an index into actions_.
ActionId InputBindings::Find(const std::string& name) const {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i].name == name) return static_cast<ActionId>(i);
    return kNoAction;
}

std::string InputBindings::Names() const {
    std::string s;
    for (const InputAction& a : actions_) s += (s.empty() ? "" : ", ") + a.name;
    return s;
}

// Replaces the whole key list rather than adding to it. The id must be a valid one, not kNoAction,
// because it is used as an index without a check.
void InputBindings::SetKeys(ActionId id, std::vector<Key> keys) {
    actions_[static_cast<size_t>(id)].keys = std::move(keys);
    Reindex();
}

void InputBindings::SetPad(ActionId id, std::vector<PadButton> pad) {
    actions_[static_cast<size_t>(id)].pad = std::move(pad);
    Reindex();
}

// Rebuilds both reverse lists from scratch. A key may serve several actions: if actions 0 and 2
// both use Space, its list becomes {0, 2}, in ascending id order.
void InputBindings::Reindex() {
    for (auto& list : byKey_) list.clear();
    for (auto& list : byPad_) list.clear();
    for (size_t i = 0; i < actions_.size(); ++i) {
        for (Key k : actions_[i].keys) byKey_[static_cast<int>(k)].push_back(static_cast<ActionId>(i));
        for (PadButton p : actions_[i].pad) byPad_[static_cast<int>(p)].push_back(static_cast<ActionId>(i));
    }
}

// Expects the defaults to be loaded already, since it visits only existing actions. Keys and pad
// are handled independently: a bad stored text adds a problem and keeps that list, while the other
// can still be replaced.
void InputBindings::ApplyStored(const Prefs& prefs, std::vector<std::string>& problems) {
    for (ActionId id = 0; id < Count(); ++id) {
        const std::string& name = actions_[static_cast<size_t>(id)].name;
        std::string error;
        std::string keysKey = KeysPrefKey(name), padKey = PadPrefKey(name);
        if (prefs.HasKey(keysKey)) {
            std::vector<Key> keys;
            if (ParseKeys(prefs.GetString(keysKey), keys, error))
                SetKeys(id, std::move(keys));
            else
                problems.push_back("stored binding " + keysKey + ": " + error + "; keeping the default (" +
                                   KeysText(actions_[static_cast<size_t>(id)].keys) + ")");
        }
        if (prefs.HasKey(padKey)) {
            std::vector<PadButton> pad;
            if (ParsePad(prefs.GetString(padKey), pad, error))
                SetPad(id, std::move(pad));
            else
                problems.push_back("stored binding " + padKey + ": " + error + "; keeping the default (" +
                                   PadText(actions_[static_cast<size_t>(id)].pad) + ")");
        }
    }
}

bool InputBindings::ParseKeys(const std::string& text, std::vector<Key>& out, std::string& error) {
    return ParseList(text, "key", &KeyFromName, out, error);
}

bool InputBindings::ParsePad(const std::string& text, std::vector<PadButton>& out, std::string& error) {
    return ParseList(text, "pad button", &PadButtonFromName, out, error);
}

// Joins names with ", ", the separator ParseKeys splits and trims. An empty list gives an empty
// string, which ParseKeys refuses.
std::string InputBindings::KeysText(const std::vector<Key>& keys) {
    return ListText(keys, &KeyName);
}

std::string InputBindings::PadText(const std::vector<PadButton>& pad) {
    return ListText(pad, &PadButtonName);
}

}  // namespace engine
