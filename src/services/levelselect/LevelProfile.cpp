/*
 * Keeps one JSON object per level entry in the global Prefs table, while the current level's name
 * lives only in memory. Each setter loads the whole object, changes one value and stores it back,
 * so the other members survive. Getters parse the record again on each call and read a missing
 * value as false.
 */
#include "services/levelselect/LevelProfile.h"

#include <nlohmann/json.hpp>

#include "engine/data/JsonText.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace services {

namespace {
using nlohmann::json;

json Load(const std::string& entry) {
    std::string text = engine::Prefs::Global().GetRecord(LevelProfile::kTable, entry);
    // A level with no record is normal, so it gives an empty object without the warning that an
    // unreadable record gets.
    if (text.empty()) return json::object();
    json j;
    std::string error;
    if (!engine::ParseJsonText(text, j, error) || !j.is_object()) {
        engine::Log::Warn("level profile entry '", entry, "' is unreadable (",
                          error.empty() ? "not a JSON object" : error, "); treated as new");
        return json::object();
    }
    return j;
}

void Store(const std::string& entry, const json& j) {
    // Names may come from a map file: bad bytes are replaced, not thrown on.
    engine::Prefs::Global().SetRecord(LevelProfile::kTable, entry,
                                      j.dump(-1, ' ', false, json::error_handler_t::replace));
}

// The name is empty until the first SetCurrentLevelName.
std::string& Current() {
    static std::string name;
    return name;
}
}  // namespace

bool LevelProfile::IsCompleted(const std::string& entry) {
    json j = Load(entry);
    return j.value("completed", false);
}

void LevelProfile::SetCompleted(const std::string& entry, bool completed) {
    json j = Load(entry);
    j["completed"] = completed;
    Store(entry, j);
}

bool LevelProfile::GetBool(const std::string& entry, const std::string& property) {
    json j = Load(entry);
    if (!j.contains("properties") || !j["properties"].is_object()) return false;
    const json& p = j["properties"];
    // The type is checked before get<bool>, which would throw on a stored number or string.
    return p.contains(property) && p[property].is_boolean() && p[property].get<bool>();
}

void LevelProfile::SetBool(const std::string& entry, const std::string& property, bool value) {
    json j = Load(entry);
    // operator[] with a key throws on a value such as a string or number, so anything but an
    // object is replaced first.
    if (!j.contains("properties") || !j["properties"].is_object()) j["properties"] = json::object();
    j["properties"][property] = value;
    Store(entry, j);
}

// The reference is to the shared string itself, so a later SetCurrentLevelName changes what a
// holder of it sees.
const std::string& LevelProfile::CurrentLevelName() {
    return Current();
}
void LevelProfile::SetCurrentLevelName(const std::string& name) {
    Current() = name;
}

}  // namespace services
