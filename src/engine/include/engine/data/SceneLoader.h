#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Resources.h"

namespace engine {

class Component;
class SceneObject;
class World;

// Builds objects from scene and template descriptions in two phases: every
// object first, then the references between them, then activation.
//
// An object: {"name", "tag", "layer", "active", "position", "rotation",
// "scale", "template", "components": [{"type", "enabled", fields...}],
// "children": [...]}. With "template" the template's tree is built first and
// the rest overrides it (components of the same type and children of the same
// name are merged, at every depth).
class SceneLoader {
public:
    static bool LoadFile(World& world, const std::string& path, LoadReport& report,
                         std::vector<SceneObject*>* roots = nullptr);
    static bool LoadJson(World& world, const nlohmann::json& scene, const std::string& file,
                         LoadReport& report, std::vector<SceneObject*>* roots = nullptr);
    // Builds several root descriptions as one load (one reference phase, one activation).
    static void BuildRoots(World& world, const nlohmann::json& objects, LoadContext& ctx,
                           std::vector<SceneObject*>& roots);
    static void Activate(World& world, LoadContext& ctx, const std::vector<SceneObject*>& roots);

    static SceneObject* Instantiate(const Template& tpl, Vec3 position, Vec3 rotation = {},
                                    SceneObject* parent = nullptr, LoadReport* report = nullptr);
    static SceneObject* Instantiate(const std::string& templateName, Vec3 position, Vec3 rotation = {},
                                    SceneObject* parent = nullptr);

    // One object (and children), detached, into parent (also detached or null).
    static SceneObject* Build(const nlohmann::json& desc, LoadContext& ctx, SceneObject* parent,
                              int depth = 0);
    // How many objects Build would make of desc, templates expanded, so a
    // load past the cap can be refused before anything is built.
    static size_t CountObjects(const nlohmann::json& desc, int depth = 0);
    static void ApplyComponent(SceneObject& obj, const nlohmann::json& entry, LoadContext& ctx);
    static bool SetField(Component& c, const std::string& field, const nlohmann::json& value,
                         LoadContext& ctx);
    static nlohmann::json Dump(const SceneObject& obj);

private:
    static void ApplyObjectFields(SceneObject& obj, const nlohmann::json& desc, LoadContext& ctx);
    // Applies a description's fields, components and children to a built object.
    static void Merge(SceneObject& obj, const nlohmann::json& desc, LoadContext& ctx, int depth);
};

}  // namespace engine
