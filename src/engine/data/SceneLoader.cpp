/*
 * Builds scene objects from JSON descriptions and templates, and dumps objects back to JSON.
 * LoadFile parses and hands over to LoadJson, which builds the roots and then activates them;
 * Instantiate does the same for a single template. Build creates an object, or first builds its
 * template by calling itself, and Merge then lays the description over the result and goes on to
 * the children. The LoadContext carries the object path, current object, active templates and
 * errors through this recursion, so whoever changes the path must put it back. Deferred work has
 * to run after building and before activation.
 */
#include "engine/data/SceneLoader.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/FileRead.h"
#include "engine/data/JsonText.h"
#include "engine/data/Project.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"
#include "engine/log/Log.h"

namespace engine {

using nlohmann::json;

namespace {
// Depth grows by one on entering a template, not on going down to a child, so ordinary nesting of
// children does not use it up.
constexpr int kMaxTemplateDepth = 16;

std::string ChildPath(const LoadContext& ctx, const std::string& name) {
    return ctx.ObjectPath().empty() ? name : ctx.ObjectPath() + "/" + name;
}

std::string KnownLayers() {
    std::string names;
    for (const std::string& n : Project::Get().layers)
        if (!n.empty()) names += (names.empty() ? "" : ", ") + n;
    return names.empty() ? "no layers" : names;
}
}  // namespace

// Sets one field through its reflected setter. The component's owner is the current object during
// the call and the previous one is put back after it, on failure too. A refused value is reported
// together with the JSON that was given.
bool SceneLoader::SetField(Component& c, const std::string& field, const json& value, LoadContext& ctx) {
    const TypeInfo* type = c.Type();
    std::string typeName = type ? type->name : "?";
    const FieldInfo* f = type ? type->FindField(field) : nullptr;
    if (!f) {
        ctx.FieldError(typeName, field, "unknown field");
        return false;
    }
    std::string err;
    SceneObject* saved = ctx.CurrentObject();
    ctx.SetCurrentObject(c.Object());
    ctx.SetFieldContext(typeName, field);
    bool ok = f->set(c, value, ctx, err);
    if (!ok) ctx.Error(err + " (got " + ShortJson(value) + ")");
    ctx.ClearFieldContext();
    ctx.SetCurrentObject(saved);
    return ok;
}

void SceneLoader::ApplyComponent(SceneObject& obj, const json& entry, LoadContext& ctx) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
        ctx.Error("a component entry needs a \"type\"");
        return;
    }
    std::string typeName = entry["type"].get<std::string>();
    const TypeInfo* type = Registry::Get().Find(typeName);
    if (!type) {
        ctx.Error("unknown component type '" + typeName + "'");
        return;
    }
    Component* target = nullptr;
    // A component of exactly this type is reused, which lets a description change one that its
    // template brought. It also means that two entries of the same type in one list end up in one
    // component, the later values winning.
    for (auto& c : obj.Components())
        if (c->Type() == type) {
            target = c.get();
            break;
        }
    if (!target) {
        // Types without a create function can still be changed when the object already has one;
        // they just cannot be added.
        if (!type->create) {
            ctx.Error("component type '" + typeName + "' cannot be created from a scene");
            return;
        }
        target = obj.AddByType(*type);
    }
    // nlohmann::json keeps keys sorted, so fields are set in alphabetical order and not in file
    // order. A field that fails does not stop the rest.
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() != "type") SetField(*target, it.key(), it.value(), ctx);
}

// Writes only what the description mentions, so values from a template or the defaults survive. A
// bad value is reported and leaves that property as it was.
void SceneLoader::ApplyObjectFields(SceneObject& obj, const json& desc, LoadContext& ctx) {
    auto readVec = [&](const char* key, Vec3& out, bool angle) {
        if (!desc.contains(key)) return;
        const json& v = desc[key];
        // A single number is shorthand: "rotation": 90 sets only z to 90, while "scale": 2 gives
        // {2, 2, 2}.
        if (v.is_number()) {
            float f = 0;
            std::string err;
            if (!ReadFloats(json::array({v}), &f, 1, 1, err)) {
                ctx.Error(std::string("'") + key + "': " + err);
                return;
            }
            if (angle)
                out.z = f;
            else
                out = {f, f, f};
            return;
        }
        // Starts from the present value so that a list of two keeps z: [3, 4] over {0, 0, 7} gives
        // {3, 4, 7}.
        float f[3] = {out.x, out.y, out.z};
        std::string err;
        if (!ReadFloats(v, f, 2, 3, err)) {
            ctx.Error(std::string("'") + key + "': " + err);
            return;
        }
        out = {f[0], f[1], f[2]};
    };
    if (desc.contains("name")) {
        if (desc["name"].is_string())
            obj.name = desc["name"].get<std::string>();
        else
            ctx.Error("'name' must be a string");
    }
    if (desc.contains("tag")) {
        if (desc["tag"].is_string())
            obj.tag = desc["tag"].get<std::string>();
        else
            ctx.Error("'tag' must be a string");
    }
    if (desc.contains("layer")) {
        const json& l = desc["layer"];
        if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32) {
            obj.layer = l.get<int>();
        } else if (l.is_string()) {
            int i = Project::Get().LayerIndex(l.get<std::string>());
            if (i < 0)
                ctx.Error("unknown layer '" + l.get<std::string>() + "' (project.json names " +
                          KnownLayers() + ")");
            else
                obj.layer = i;
        } else {
            ctx.Error("'layer' must be a layer name or 0..31");
        }
    }
    readVec("position", obj.localPosition, false);
    readVec("rotation", obj.localRotation, true);
    readVec("scale", obj.localScale, false);
    if (desc.contains("active")) {
        if (desc["active"].is_boolean())
            obj.SetActive(desc["active"].get<bool>());
        else
            ctx.Error("'active' must be true or false");
    }
}

// Returns null only when the description is not an object or the context refuses to count another
// one. Other problems are reported and building goes on. The object comes back detached from
// activation; the callers activate whole trees later.
SceneObject* SceneLoader::Build(const json& desc, LoadContext& ctx, SceneObject* parent, int depth) {
    World& world = ctx.GetWorld();
    std::string savedPath = ctx.ObjectPath();
    if (!desc.is_object()) {
        ctx.Error("an object description must be a JSON object");
        return nullptr;
    }
    std::string name = desc.contains("name") && desc["name"].is_string() ? desc["name"].get<std::string>()
                                                                         : std::string("Object");
    ctx.SetObjectPath(ChildPath(ctx, name));

    // An object with a template is counted twice, here and again in the nested Build for the
    // template's root. CountObjects adds up the same way.
    if (!ctx.CountObject()) {
        ctx.SetObjectPath(savedPath);
        return nullptr;
    }
    SceneObject* obj = nullptr;
    if (desc.contains("template")) {
        const json& t = desc["template"];
        const Template* tpl = t.is_string() ? Resources::LoadTemplate(t.get<std::string>()) : nullptr;
        auto& active = ctx.ActiveTemplates();
        if (!tpl) {
            ctx.Error("no template named " + ShortJson(t));
        } else if (std::find(active.begin(), active.end(), tpl->name) != active.end()) {
            ctx.Error("template '" + tpl->name + "' contains itself");
        } else if (depth >= kMaxTemplateDepth) {
            ctx.Error("templates nest too deep at '" + tpl->name + "'");
        } else {
            active.push_back(tpl->name);
            std::string outer = ctx.ObjectPath();
            // The template's root takes the place of this object, so its path starts from the same
            // parent. Without the reset, a "Door" made from a "Door" template would be reported as
            // "Door/Door".
            ctx.SetObjectPath(savedPath);
            const json& root = tpl->root;
            int scope =
                ctx.BeginTemplate(root.is_object() && root.contains("name") && root["name"].is_string()
                                      ? root["name"].get<std::string>()
                                      : std::string("Object"));
            obj = Build(root, ctx, parent, depth + 1);
            ctx.SetTemplateRoot(scope, obj);
            ctx.EndTemplate();
            active.pop_back();
            ctx.SetObjectPath(outer);
        }
    }
    // Reached without a template and also when the template failed, so the description's own
    // fields and children still load. Parent links are set only here because the nested Build has
    // already linked a template's root.
    if (!obj) {
        obj = world.CreateDetached(name);
        if (parent) {
            obj->parent_ = parent;
            parent->children_.push_back(obj);
        }
    }
    // Comes after the template is complete, so the description wins: a template at [1, 2]
    // described with position [5, 6] ends at [5, 6].
    Merge(*obj, desc, ctx, depth);
    ctx.SetCurrentObject(nullptr);
    ctx.SetObjectPath(savedPath);
    return obj;
}

namespace {
// The names of the children a description brings, template ones first, as
// Merge meets them when it pairs overriding children with them.
void ChildNames(const json& desc, int depth, std::vector<std::string>& out) {
    if (!desc.is_object() || depth > kMaxTemplateDepth) return;
    if (auto t = desc.find("template"); t != desc.end() && t->is_string())
        if (const Template* tpl = Resources::LoadTemplate(t->get<std::string>()))
            ChildNames(tpl->root, depth + 1, out);
    // An unnamed child is listed as "Object", the name Build would give it.
    if (auto kids = desc.find("children"); kids != desc.end() && kids->is_array())
        for (const json& k : *kids)
            if (k.is_object()) out.push_back(k.value("name", std::string("Object")));
}
}  // namespace

// Counts without creating anything. A description whose template has children A and B, and which
// itself lists A and C, gives 1 + 3 + 0 + 1 = 5: itself, the template's root with A and B, nothing
// for the override A, and C. The depth limit also ends templates that contain themselves.
size_t SceneLoader::CountObjects(const json& desc, int depth) {
    if (!desc.is_object()) return 0;
    size_t count = 1;
    std::vector<std::string> inherited;
    if (auto t = desc.find("template"); t != desc.end() && t->is_string() && depth < kMaxTemplateDepth)
        if (const Template* tpl = Resources::LoadTemplate(t->get<std::string>())) {
            count += CountObjects(tpl->root, depth + 1);
            ChildNames(tpl->root, depth + 1, inherited);
        }
    auto kids = desc.find("children");
    if (kids == desc.end() || !kids->is_array()) return count;
    for (const json& k : *kids) {
        bool overrides = false;
        if (k.is_object() && k.contains("name") && k["name"].is_string() && !k.contains("template"))
            for (std::string& n : inherited)
                if (n == k["name"].get<std::string>()) {
                    // Each inherited name can be overridden once; a second child of that name
                    // counts as new, as in Merge.
                    n.clear();
                    overrides = true;
                    break;
                }
        // An override merges into the inherited child; only its own new children are objects.
        count += overrides ? CountObjects(k, depth) - 1 : CountObjects(k, depth);
    }
    return count;
}

// Applies fields, then components, then children to an object that already exists. An overriding
// child recurses here directly, so it is not counted or created again.
void SceneLoader::Merge(SceneObject& obj, const json& desc, LoadContext& ctx, int depth) {
    ctx.SetCurrentObject(&obj);
    ApplyObjectFields(obj, desc, ctx);
    if (desc.contains("components")) {
        const json& comps = desc["components"];
        if (!comps.is_array())
            ctx.Error("'components' must be a list");
        else
            for (const json& c : comps) {
                ctx.SetCurrentObject(&obj);
                ApplyComponent(obj, c, ctx);
            }
    }
    if (!desc.contains("children")) return;
    const json& kids = desc["children"];
    if (!kids.is_array()) {
        ctx.Error("'children' must be a list");
        return;
    }
    // A named child overrides the first not yet overridden child of that name
    // that came with the template; other children are added.
    std::vector<SceneObject*> fromTemplate = obj.Children();
    // The list was copied before this loop adds anything, so children built here are not matched
    // by later entries. With two template children named "Leg", three "Leg" entries override both
    // and add one.
    for (const json& k : kids) {
        SceneObject* existing = nullptr;
        // A child that names a template of its own is a new object, even when its name matches an
        // inherited one.
        if (k.is_object() && k.contains("name") && k["name"].is_string() && !k.contains("template"))
            for (SceneObject*& c : fromTemplate)
                if (c && c->name == k["name"].get<std::string>()) {
                    existing = c;
                    c = nullptr;
                    break;
                }
        if (existing) {
            std::string here = ctx.ObjectPath();
            ctx.SetObjectPath(ChildPath(ctx, existing->name));
            Merge(*existing, k, ctx, depth);
            ctx.SetObjectPath(here);
        } else {
            Build(k, ctx, &obj, depth);
        }
    }
    // Handling children moves or clears the current object, so it is set back to this one.
    ctx.SetCurrentObject(&obj);
}

void SceneLoader::BuildRoots(World& world, const json& objects, LoadContext& ctx,
                             std::vector<SceneObject*>& roots) {
    (void)world;
    if (!objects.is_array()) {
        ctx.Error("'objects' must be a list");
        return;
    }
    // A description that yields no object is skipped and the remaining roots are still built.
    for (const json& d : objects) {
        SceneObject* r = Build(d, ctx, nullptr);
        if (r) {
            roots.push_back(r);
            ctx.AddRoot(r);
        }
    }
}

// Deferred work runs when the objects of all roots exist but before any of these trees is
// activated, so activation meets finished objects.
void SceneLoader::Activate(World& world, LoadContext& ctx, const std::vector<SceneObject*>& roots) {
    ctx.RunDeferred();
    world.ActivateTrees(roots, nullptr);
}

// False means the scene was too deeply nested or not an object. Errors inside single objects still
// give true, so callers that care must look at the report. On success rootsOut is overwritten, not
// appended to; on failure it is untouched.
bool SceneLoader::LoadJson(World& world, const json& scene, const std::string& file, LoadReport& report,
                           std::vector<SceneObject*>* rootsOut) {
    LoadContext ctx(world, file, report);
    // Checked first because building recurses along with the nesting of the JSON.
    if (!JsonDepthWithin(scene, kMaxJsonDepth)) {
        ctx.Error("nested more than " + std::to_string(kMaxJsonDepth) + " deep");
        return false;
    }
    if (!scene.is_object()) {
        ctx.Error("a scene file must be a JSON object with \"objects\"");
        return false;
    }
    std::vector<SceneObject*> roots;
    if (scene.contains("objects")) BuildRoots(world, scene["objects"], ctx, roots);
    Activate(world, ctx, roots);
    if (rootsOut) *rootsOut = roots;
    return true;
}

bool SceneLoader::LoadFile(World& world, const std::string& path, LoadReport& report,
                           std::vector<SceneObject*>* roots) {
    std::string text, error;
    if (!Resources::ReadTextFile(path, text, error, FileCaps::kScene)) {
        // No LoadContext exists yet at this point, so the error is logged and put into the report
        // by hand.
        Log::Error(error);
        report.errors.push_back(error);
        return false;
    }
    json j;
    if (!ParseJsonText(text, j, error)) {
        std::string line = path + ": " + error;
        Log::Error(line);
        report.errors.push_back(line);
        return false;
    }
    return LoadJson(world, j, path, report, roots);
}

// Position and rotation are in world space and replace those of the template's root, while its
// scale stays. The parent is handed over only at activation; until then the tree is built as a
// root.
SceneObject* SceneLoader::Instantiate(const Template& tpl, Vec3 position, Vec3 rotation, SceneObject* parent,
                                      LoadReport* reportIn) {
    World& world = World::Current();
    LoadReport local;
    LoadReport& report = reportIn ? *reportIn : local;
    LoadContext ctx(world, tpl.file, report);
    uint32_t savedScene = world.CurrentSceneId();
    // The parent's scene id is current only while the tree is built, and the old one returns even
    // when Build fails.
    if (parent) world.SetCurrentSceneId(parent->SceneId());
    SceneObject* root = Build(tpl.root, ctx, nullptr);
    world.SetCurrentSceneId(savedScene);
    if (!root) return nullptr;
    ctx.AddRoot(root);
    if (parent) {
        // Only x and y go through the parent's transform; z is taken as given. For rotation only z
        // is made relative: 90 under a parent turned by 30 gives 60.
        Vec2 local = parent->InverseTransformPoint(position.xy());
        root->localPosition = {local.x, local.y, position.z};
        root->localRotation = {rotation.x, rotation.y, rotation.z - parent->RotationZ()};
    } else {
        root->localPosition = position;
        root->localRotation = rotation;
    }
    ctx.RunDeferred();
    world.ActivateTrees({root}, parent);
    return root;
}

SceneObject* SceneLoader::Instantiate(const std::string& templateName, Vec3 position, Vec3 rotation,
                                      SceneObject* parent) {
    const Template* t = Resources::LoadTemplate(templateName);
    return t ? Instantiate(*t, position, rotation, parent) : nullptr;
}

// Writes the object and its whole subtree with the keys that loading reads. Templates are not
// written as such; their content appears expanded.
json SceneLoader::Dump(const SceneObject& obj) {
    json j;
    j["name"] = obj.name;
    j["tag"] = obj.tag;
    j["layer"] = obj.layer;
    j["active"] = obj.ActiveSelf();
    j["position"] = {obj.localPosition.x, obj.localPosition.y, obj.localPosition.z};
    j["rotation"] = {obj.localRotation.x, obj.localRotation.y, obj.localRotation.z};
    j["scale"] = {obj.localScale.x, obj.localScale.y, obj.localScale.z};
    json comps = json::array();
    for (auto& c : obj.Components()) {
        json cj;
        const TypeInfo* t = c->Type();
        cj["type"] = t ? t->name : "?";
        // Walks from the component's own type up to its bases and keeps the first value for a
        // name, so a derived field hides a base field of the same name. Fields without a getter
        // are left out.
        for (const TypeInfo* ti = t; ti; ti = ti->base)
            for (const auto& f : ti->fields)
                if (f.get && !cj.contains(f.name)) f.get(*c, cj[f.name]);
        comps.push_back(cj);
    }
    j["components"] = comps;
    json kids = json::array();
    for (SceneObject* k : obj.Children()) kids.push_back(Dump(*k));
    if (!kids.empty()) j["children"] = kids;
    return j;
}

}  // namespace engine
