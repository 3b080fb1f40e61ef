#pragma once
#include <string>

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {

// Reaches components of other parts of the game by their registered type and
// operation names, so the state code needs none of their headers.
class TypeLookup {
public:
    // The first component registered as `type` (or derived from it) on any
    // object of the loaded scenes, hidden ones included; null when none.
    static engine::Component* FindInScene(const std::string& type);
    static engine::Component* FindOn(const engine::SceneObject* object, const std::string& type);
    // Runs a registered operation without argument; false when there is none.
    static bool Call(engine::Component* component, const std::string& op);
};

}  // namespace game
