/*
 * Finds components and runs their operations by registered name, so a caller needs no header of
 * the type it asks for. Call takes the result of a search directly, since a null component just
 * gives false.
 */
#include "game/state/TypeLookup.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

engine::Component* TypeLookup::FindOn(const engine::SceneObject* object, const std::string& type) {
    const engine::TypeInfo* wanted = engine::Registry::Get().Find(type);
    if (!object || !wanted) return nullptr;
    for (const auto& c : object->Components()) {
        const engine::TypeInfo* t = c->Type();
        // A component that carries no type info of its own is looked up by its C++ type.
        if (!t) t = engine::Registry::Get().FindByTypeId(typeid(*c));
        if (t && t->IsA(wanted) && !object->IsDestroying()) return c.get();
    }
    return nullptr;
}

engine::Component* TypeLookup::FindInScene(const std::string& type) {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world || !engine::Registry::Get().Find(type)) return nullptr;
    // The stack is filled in reverse so that the first root, and later the first child, is popped
    // first. Roots A and B, with a1 and a2 under A, are visited as A, a1, a2, B.
    std::vector<engine::SceneObject*> stack(world->Roots().rbegin(), world->Roots().rend());
    while (!stack.empty()) {
        engine::SceneObject* o = stack.back();
        stack.pop_back();
        if (engine::Component* c = FindOn(o, type)) return c;
        const auto& kids = o->Children();
        stack.insert(stack.end(), kids.rbegin(), kids.rend());
    }
    return nullptr;
}

bool TypeLookup::Call(engine::Component* component, const std::string& op) {
    if (!component) return false;
    const engine::TypeInfo* t = component->Type();
    if (!t) t = engine::Registry::Get().FindByTypeId(typeid(*component));
    const engine::OpInfo* info = t ? t->FindOp(op) : nullptr;
    if (!info) return false;
    info->call(*component, nullptr);
    return true;
}

}  // namespace game
