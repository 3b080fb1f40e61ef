/*
 * Answers whether a sprite name is known, using one shared set that is filled from sprites.json on
 * the first Has or Add. The version number rises when Add brings a new name or Reset empties the
 * set, so callers can tell when results they cached are out of date.
 */
#include "engine/anim/SpriteNames.h"

#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/data/Resources.h"

namespace engine {

namespace {
struct Names {
    std::unordered_set<std::string> set;
    bool read = false;
    unsigned version = 1;
};
Names& Get() {
    static Names names;
    return names;
}

void Read(Names& n) {
    // Set before the file is opened, so a failed read is not retried until Reset.
    n.read = true;
    std::string text, error;
    if (!Resources::ReadTextFile(Resources::ContentPath("sprites/sprites.json"), text, error)) return;
    // With exceptions off, bad JSON yields a discarded value that fails the array test below.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    const nlohmann::json* list = &j;
    if (j.is_object() && j.contains("sprites")) list = &j["sprites"];
    if (!list->is_array()) return;
    for (const auto& e : *list)
        if (e.is_object() && e.contains("name") && e["name"].is_string())
            n.set.insert(e["name"].get<std::string>());
}
}  // namespace

bool SpriteNames::Has(const std::string& name) {
    Names& n = Get();
    if (!n.read) Read(n);
    return n.set.count(name) != 0;
}

void SpriteNames::Add(const std::string& name) {
    Names& n = Get();
    if (!n.read) Read(n);
    if (n.set.insert(name).second) ++n.version;
}

void SpriteNames::Reset() {
    Get().set.clear();
    Get().read = false;
    ++Get().version;
}

unsigned SpriteNames::Version() {
    return Get().version;
}

}  // namespace engine
