#pragma once
#include <string>
#include <typeindex>

namespace engine {
class SceneObject;
}

namespace kit {

// A new scene object for a singleton made on demand, named after the
// component's registered type ("Singleton" when it has none).
engine::SceneObject* MakeSingletonHolder(std::type_index type);

}  // namespace kit
