#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/LoadContext.h"
#include "engine/input/InputBindings.h"

namespace engine {

struct SceneEntry {
    std::string name;   // "Level 1"
    std::string scene;  // scene file under content/scenes, without ".scene.json"
    std::string map;    // optional Tiled map under content/, loaded into the scene
};

// content/project.json: build list, tags, layers and their collision matrix,
// gravity, fixed step, the reference screen size and the input actions.
class Project {
public:
    static Project& Get();
    bool Load(const std::string& path, LoadReport& report);
    bool LoadJson(const std::string& text, const std::string& fileForMessages, LoadReport& report);

    std::vector<SceneEntry> buildList;
    std::vector<std::string> tags{"Untagged"};
    std::array<std::string, 32> layers{};
    std::array<uint32_t, 32> collisionMasks{};
    Vec2 gravity{0, -9.81f};
    float fixedStep = 0.02f;
    int referenceWidth = 1280;
    int referenceHeight = 720;
    int targetFrameRate = 300;
    InputBindings inputActions;
    std::string socialPage;  // the game's page on a social network, opened from the menu
    // Hosts of the first and second configuration endpoints (scheme, host, port).
    std::vector<std::string> configHosts{"http://127.0.0.1:8765", "http://127.0.0.1:8765"};

    Project();
    int LayerIndex(const std::string& name) const;  // -1 when unknown
    uint32_t LayerMask(const std::vector<std::string>& names) const;
    bool LayersCollide(int a, int b) const {
        if (a < 0 || a > 31 || b < 0 || b > 31) return false;
        return (collisionMasks[a] >> b) & 1u;
    }
    int BuildIndex(const std::string& sceneName) const;
    const SceneEntry* Entry(const std::string& sceneName) const;
    bool HasTag(const std::string& tag) const;
};

}  // namespace engine
