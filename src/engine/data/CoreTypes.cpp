/*
 * Registers Component, which has no base, and then Behaviour on top of it while static objects are
 * being initialised. Behaviour also gets an "enabled" field, read through Codec<bool> and applied
 * through SetEnabled.
 */
#include <nlohmann/json.hpp>

#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

// The roots every component type derives from.
[[maybe_unused]] static const bool kComponentRegistered = [] {
    std::string error;
    Registry::Get().Add("Component", typeid(Component), typeid(void), error);
    TypeInfo& b = *Registry::Get().Add("Behaviour", typeid(Behaviour), typeid(Component), error);
    FieldInfo enabled;
    enabled.name = "enabled";
    enabled.kind = "bool";
    enabled.set = [](Component& c, const Json& j, LoadContext& ctx, std::string& err) {
        bool v = true;
        if (!Codec<bool>::Read(j, v, ctx, err)) return false;
        // The cast is valid only for a Behaviour or a type derived from it, so the field belongs
        // on that type.
        static_cast<Behaviour&>(c).SetEnabled(v);
        return true;
    };
    enabled.get = [](const Component& c, Json& out) { out = static_cast<const Behaviour&>(c).Enabled(); };
    b.fields.push_back(enabled);
    return true;
}();

}  // namespace engine
