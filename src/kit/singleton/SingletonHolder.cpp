/*
 * Creates a named object in the given world, joining the registered name of a type, or the
 * fallback if the registry does not know it, with a suffix.
 */
#include "kit/singleton/SingletonHolder.h"

#include <string>

#include "engine/core/World.h"
#include "engine/data/Registry.h"

namespace kit {

engine::SceneObject* MakeSingletonHolder(engine::World& world, std::type_index type, std::string_view suffix,
                                         std::string_view unnamed) {
    const engine::TypeInfo* info = engine::Registry::Get().FindByTypeId(type);
    std::string name(info ? std::string_view(info->name) : unnamed);
    name += suffix;
    return world.CreateObject(std::move(name));
}

}  // namespace kit
