#include "kit/singleton/SingletonHolder.h"

#include "engine/core/World.h"
#include "engine/data/Registry.h"

namespace kit {

engine::SceneObject* MakeSingletonHolder(std::type_index type) {
    const engine::TypeInfo* info = engine::Registry::Get().FindByTypeId(type);
    return engine::World::Current().CreateObject(info ? info->name : std::string("Singleton"));
}

}  // namespace kit
