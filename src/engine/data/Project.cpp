/*
 * Reads project settings from JSON into one shared object and answers lookups on layers, tags and
 * the build list. Load fetches the text and hands it to LoadJson, which fills a fresh Project and
 * copies it over the current one once the checks have passed. Layers are read before collision
 * pairs because the pairs refer to them by name. Scene loading turns layer names into indices
 * through the same object, so the project has to be loaded before scenes that use those names.
 */
#include "engine/data/Project.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/data/JsonText.h"
#include "engine/data/Resources.h"

namespace engine {

Project& Project::Get() {
    static Project p;
    return p;
}

// All mask bits start set, so no pair of layers is excluded until 'ignoreCollisions' clears it.
Project::Project() {
    layers[0] = "Default";
    collisionMasks.fill(0xffffffffu);
}

bool Project::Load(const std::string& path, LoadReport& report) {
    std::string text, error;
    if (!Resources::ReadTextFile(path, text, error, FileCaps::kProject)) {
        report.errors.push_back(error);
        return false;
    }
    return LoadJson(text, path, report);
}

bool Project::LoadJson(const std::string& text, const std::string& file, LoadReport& report) {
    auto fail = [&](const std::string& what) {
        report.errors.push_back(file + ": " + what);
        return false;
    };
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line tests.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not valid JSON (expected an object)");
    // Parsing starts from defaults, not from the current values, so a key left out of the file
    // returns to its default on a reload. An early return leaves the current settings as they
    // were.
    Project p;
    try {
        if (j.contains("layers")) {
            const auto& l = j["layers"];
            if (!l.is_array() || l.size() > 32) return fail("'layers' must be a list of at most 32 names");
            for (size_t i = 0; i < l.size(); ++i) p.layers[i] = l[i].get<std::string>();
        }
        if (j.contains("tags")) {
            p.tags.clear();
            for (const auto& t : j["tags"]) p.tags.push_back(t.get<std::string>());
            if (std::find(p.tags.begin(), p.tags.end(), "Untagged") == p.tags.end())
                p.tags.push_back("Untagged");
        }
        if (j.contains("ignoreCollisions")) {
            for (const auto& pair : j["ignoreCollisions"]) {
                if (!pair.is_array() || pair.size() != 2)
                    return fail("'ignoreCollisions' entries must be [layerA, layerB]");
                int a = p.LayerIndex(pair[0].get<std::string>()),
                    b = p.LayerIndex(pair[1].get<std::string>());
                if (a < 0 || b < 0)
                    return fail("'ignoreCollisions' names an unknown layer in " + ShortJson(pair));
                // Both directions are cleared to keep the masks symmetric: for layers 2 and 5,
                // mask 2 loses bit 5 and mask 5 loses bit 2.
                p.collisionMasks[a] &= ~(1u << b);
                p.collisionMasks[b] &= ~(1u << a);
            }
        }
        if (j.contains("gravity"))
            p.gravity = {j["gravity"].at(0).get<float>(), j["gravity"].at(1).get<float>()};
        p.fixedStep = j.value("fixedStep", p.fixedStep);
        if (j.contains("referenceScreen")) {
            // A list that is too short or holds a wrong type throws, and the catch below turns
            // that into a "malformed value" error.
            p.referenceWidth = j["referenceScreen"].at(0).get<int>();
            p.referenceHeight = j["referenceScreen"].at(1).get<int>();
        }
        p.targetFrameRate = j.value("targetFrameRate", p.targetFrameRate);
        p.socialPage = j.value("socialPage", p.socialPage);
        if (j.contains("configHosts")) {
            const auto& hosts = j["configHosts"];
            if (!hosts.is_array() || hosts.empty() || hosts.size() > 2)
                return fail("'configHosts' must list one or two http:// or https:// hosts");
            p.configHosts.clear();
            for (const auto& h : hosts) p.configHosts.push_back(h.get<std::string>());
            // A single host is stored twice, so a list taken from the file ends up with two
            // entries.
            if (p.configHosts.size() == 1) p.configHosts.push_back(p.configHosts[0]);
        }
        if (j.contains("buildList")) {
            for (const auto& e : j["buildList"]) {
                SceneEntry s;
                if (e.is_string()) {
                    // A plain string serves as both name and scene; in the object form the scene
                    // falls back to the name.
                    s.name = s.scene = e.get<std::string>();
                } else {
                    s.name = e.at("name").get<std::string>();
                    s.scene = e.value("scene", s.name);
                    s.map = e.value("map", std::string());
                }
                // Lookups stop at the first matching name, so a second entry with that name could
                // not be reached.
                if (p.BuildIndex(s.name) >= 0)
                    return fail("scene '" + s.name + "' is twice in the build list");
                p.buildList.push_back(s);
            }
        }
    } catch (const std::exception& e) {
        return fail(std::string("malformed value: ") + e.what());
    }
    if (j.contains("inputActions")) {
        std::string error;
        if (!InputBindings::FromJson(j["inputActions"], file, p.inputActions, error)) {
            report.errors.push_back(error);
            return false;
        }
    }
    if (p.fixedStep <= 0 || p.fixedStep > 1) return fail("'fixedStep' must be between 0 and 1 second");
    *this = p;
    return true;
}

int Project::LayerIndex(const std::string& name) const {
    // Unnamed slots are empty strings; skipping them makes an empty name give -1 instead of the
    // first free slot.
    for (int i = 0; i < 32; ++i)
        if (!layers[i].empty() && layers[i] == name) return i;
    return -1;
}

uint32_t Project::LayerMask(const std::vector<std::string>& names) const {
    // Names in slots 0 and 3 give 1 | 8 = 9. Unknown names add no bit and raise no error.
    uint32_t m = 0;
    for (const auto& n : names)
        if (int i = LayerIndex(n); i >= 0) m |= 1u << i;
    return m;
}

int Project::BuildIndex(const std::string& sceneName) const {
    for (size_t i = 0; i < buildList.size(); ++i)
        if (buildList[i].name == sceneName) return static_cast<int>(i);
    return -1;
}

const SceneEntry* Project::Entry(const std::string& sceneName) const {
    int i = BuildIndex(sceneName);
    // The pointer leads into buildList, so it must not be kept across a later successful LoadJson.
    return i < 0 ? nullptr : &buildList[i];
}

bool Project::HasTag(const std::string& tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace engine
