#pragma once
#include <string_view>
#include <typeindex>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace kit {

// A new scene object for a singleton made on demand: the component's
// registered type name (or unnamed when it has none) followed by suffix.
engine::SceneObject* MakeSingletonHolder(engine::World& world, std::type_index type, std::string_view suffix,
                                         std::string_view unnamed);

}  // namespace kit
