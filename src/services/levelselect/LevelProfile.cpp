#include "services/levelselect/LevelProfile.h"

#include <nlohmann/json.hpp>

#include "engine/data/JsonText.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace services {

namespace {
using nlohmann::json;

// Far above a real record (a flag and three stars), far below what would slow the map.
constexpr size_t kMaxRecordBytes = 16 * 1024;

// Why a stored record cannot be read as a profile entry, or empty when it can.
std::string Unreadable(const std::string& text, json& j) {
    if (text.size() > kMaxRecordBytes) return "larger than 16 KiB";
    std::string error;
    if (!engine::ParseJsonText(text, j, error)) return error;
    if (!j.is_object()) return "not a JSON object";
    if (j.contains("completed") && !j["completed"].is_boolean())
        return "'completed' must be true or false, got " + engine::ShortJson(j["completed"]);
    if (!j.contains("properties")) return {};
    const json& p = j["properties"];
    if (!p.is_object()) return "'properties' must be an object, got " + engine::ShortJson(p);
    for (auto it = p.begin(); it != p.end(); ++it)
        if (!it.value().is_boolean())
            return "property '" + engine::ShortText(it.key()) + "' must be true or false, got " +
                   engine::ShortJson(it.value());
    return {};
}

json Load(const std::string& entry) {
    engine::Prefs& prefs = engine::Prefs::Global();
    std::string text = prefs.GetRecord(LevelProfile::kTable, entry);
    if (text.empty()) return json::object();
    json j;
    std::string why = Unreadable(text, j);
    if (why.empty()) return j;
    // Kept apart for whoever wants to look, out of the map's way: the level
    // reads as not played and the other records stay as they are.
    prefs.SetRecord(LevelProfile::kAsideTable, entry, text);
    prefs.DeleteRecord(LevelProfile::kTable, entry);
    engine::Log::Warn("level profile entry ", engine::ShortJson(json(entry)), " is unreadable (", why,
                      "); set aside, the level shows as not played");
    return json::object();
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
