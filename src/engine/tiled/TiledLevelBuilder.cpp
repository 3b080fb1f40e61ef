/*
 * Turns a parsed Tiled map into scene objects under one root named "Level": tile layers, merged
 * ground boxes, placed objects, and bounds with side walls. Build fixes the order: ground is
 * merged and objects are counted before anything is made, object paths are registered before the
 * first object is built, and deferred work runs once all objects exist, just before activation.
 * Errors gather as text in the shared report, and the Collect methods take the new ones by index
 * and tie them to the object concerned. BuildTiledLevel does all this from a path, and
 * InstallTiledLevelLoader hands it to Scenes.
 */
#include "engine/tiled/TiledLevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "engine/core/World.h"
#include "engine/data/JsonText.h"
#include "engine/data/Project.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scenes.h"
#include "engine/tiled/LevelBounds.h"
#include "engine/tiled/TileLayerView.h"
#include "engine/tiled/TiledLimits.h"
#include "engine/tiled/TiledLoader.h"

namespace engine {

using nlohmann::json;

namespace {

// Properties that set the scene object itself rather than a component.
bool IsObjectProperty(const std::string& name) {
    // BuildObject puts these into the object's description, and ApplyProperties skips them.
    return name == "name" || name == "tag" || name == "layer" || name == "active";
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

std::string DisplayName(const TiledObject& o) {
    return o.name.empty() ? o.templateName : o.name;
}

// Tile layers drawn before the first object layer go behind the objects'
// sprites, the others in front, keeping Tiled's order among themselves.
size_t FirstObjectLayer(const TiledMap& map) {
    for (size_t i = 0; i < map.layers.size(); ++i)
        if (map.layers[i].kind == "objectgroup") return i;
    // Without an object layer each tile layer's index is below this, so all of them sort as
    // behind.
    return map.layers.size();
}
int DefaultSortingOrder(size_t firstObjectLayer, size_t layerIndex) {
    // With tile layers at 0 and 2 and the first object layer at 1, the orders are -50 and 52.
    return (layerIndex < firstObjectLayer ? -50 : 50) + int(layerIndex);
}

// Every member named "Component.field", as the project's classes name them.
bool IsProjectClassValue(const json& members) {
    // {"Door.speed": 2} passes; {"speed": 2}, ".speed", "Door." and an empty object do not, and
    // such a value is then read as the fields of one component.
    if (members.empty()) return false;
    for (auto it = members.begin(); it != members.end(); ++it) {
        size_t dot = it.key().find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == it.key().size()) return false;
    }
    return true;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

}  // namespace

// Starts by resetting the state of any earlier build, so one builder can be used again. Returns
// null, with nothing built, when the map would make too many objects. Holding the map in map_
// matters beyond this call: placed_ keeps pointers to the objects inside it.
SceneObject* TiledLevelBuilder::Build(std::shared_ptr<const TiledMap> map, bool activate) {
    map_ = std::move(map);
    space_ = TiledLevelSpace(*map_);
    // A negative index becomes layer 0.
    groundLayer_ = std::max(0, Project::Get().LayerIndex("Ground"));
    errors_.clear();
    warnings_.clear();
    placed_.clear();
    converter_ = {};

    LoadContext ctx(world_, map_->path, report_);
    // Has to run before CountObjects, which adds the number of merged boxes.
    MergeGround();
    if (size_t count = CountObjects(); count > LoadContext::kMaxObjects) {
        ctx.Error("the map makes " + std::to_string(count) + " objects, more than " +
                  std::to_string(LoadContext::kMaxObjects) + " objects in one load; nothing of it is built");
        // The error just reported is the last one in the list, hence size minus one.
        Collect(report_.errors.size() - 1, 0, "", "");
        return nullptr;
    }
    // Marks where the report stands, so that Collect takes only what is added after it.
    // BuildObjectLayers collects its own errors, so the mark is set anew after that call; with the
    // old mark they would be listed twice.
    size_t first = report_.errors.size();
    SceneObject* root = SceneLoader::Build(json{{"name", "Level"}}, ctx, nullptr);
    ctx.AddRoot(root);
    BuildTileLayers(ctx, root);
    BuildGround(ctx, root);
    Collect(first, 0, "", "");
    BuildObjectLayers(ctx, root);
    first = report_.errors.size();
    BuildBounds(ctx, root);
    Collect(first, 0, "", "");

    first = report_.errors.size();
    // Waits until all objects exist, so deferred work may refer to objects built late. By then no
    // single object is current, and CollectDeferred has to find the owner from the message text.
    ctx.RunDeferred();
    CollectDeferred(first);
    // Done before Activate, so the level goes through activation with its root already off.
    if (!activate) root->SetActive(false);
    SceneLoader::Activate(world_, ctx, {root});
    return root;
}

void TiledLevelBuilder::BuildTileLayers(LoadContext& ctx, SceneObject* root) {
    const size_t firstObjectLayer = FirstObjectLayer(*map_);
    for (size_t i = 0; i < map_->layers.size(); ++i) {
        const TiledLayer& layer = map_->layers[i];
        if (layer.kind != "tilelayer" || !layer.visible) continue;
        // A layer's pixel offset becomes the object's position, so the view itself need not know
        // of it.
        Vec2 at = space_.ToWorldOffset(layer.offsetX, layer.offsetY);
        SceneObject* obj =
            SceneLoader::Build(json{{"name", layer.name}, {"position", {at.x, at.y}}}, ctx, root);
        if (!obj) return;  // past the load's object cap, already reported
        auto* view = obj->Add<TileLayerView>();
        // The view gets a share of the map and a layer index.
        view->SetLayer(map_, i);
        view->opacity = layer.opacity;
        view->sortingOrder = DefaultSortingOrder(firstObjectLayer, i);
        // The property overrides the order derived from the layer's place; with a value of the
        // wrong type the derived order stays.
        if (const TiledProperty* p = FindTiledProperty(layer.properties, "sortingOrder")) {
            if (p->value.is_number_integer())
                view->sortingOrder = p->value.get<int>();
            else
                ctx.Error("layer '" + layer.name + "': property 'sortingOrder' must be an int, not " +
                          ShortJson(p->value));
        }
    }
}

// Fills ground_ with one entry per distinct layer offset, each holding the world shift and its
// rectangles, and groundBoxes_ with their total. No scene object is made yet.
void TiledLevelBuilder::MergeGround() {
    // Layers that sit at the same offset share one grid, so their solid
    // tiles merge into the same boxes.
    ground_.clear();
    groundBoxes_ = 0;
    const int w = map_->width, h = map_->height;
    // Offsets are matched exactly. The map also keeps them sorted, so the boxes come out in the
    // same order each time.
    std::map<std::pair<float, float>, std::vector<bool>> grids;
    for (const TiledLayer& layer : map_->layers) {
        if (layer.kind != "tilelayer") continue;
        std::vector<bool> cells = map_->SolidCells(layer);
        // Layers without solid tiles are skipped, so they do not open an empty grid.
        if (std::find(cells.begin(), cells.end(), true) == cells.end()) continue;
        auto& grid = grids[{layer.offsetX, layer.offsetY}];
        grid.resize(size_t(w) * size_t(h), false);
        // A layer may differ in size from the map, so only the shared part is copied, and each
        // index uses its own row width. With a layer 20 wide and a map 30 wide, tile (3, 2) is
        // read at 43 and written at 63.
        for (int y = 0; y < std::min(h, layer.height); ++y)
            for (int x = 0; x < std::min(w, layer.width); ++x)
                if (cells[size_t(y) * size_t(layer.width) + size_t(x)])
                    grid[size_t(y) * size_t(w) + size_t(x)] = true;
    }
    for (const auto& [offset, grid] : grids) {
        ground_.push_back({space_.ToWorldOffset(offset.first, offset.second), MergeSolidTiles(w, h, grid)});
        groundBoxes_ += ground_.back().second.size();
    }
}

// Works out in advance how many objects Build will make, so it must be kept in step with the Build
// methods. One visible tile layer, 4 ground boxes, an object layer with 2 plain objects, and walls
// give 1 + 1 + 4 + 1 + 2 + 3 = 12.
size_t TiledLevelBuilder::CountObjects() const {
    size_t count = 1;  // the root
    for (const TiledLayer& layer : map_->layers)
        if (layer.kind == "tilelayer" && layer.visible) ++count;
    // Above the limit BuildGround makes no boxes at all, so none are counted.
    if (groundBoxes_ <= TiledLimits::kMaxGroundBoxes) count += groundBoxes_;
    std::map<std::string, size_t> perTemplate;
    for (const TiledLayer& layer : map_->layers) {
        if (layer.kind != "objectgroup") continue;
        ++count;
        for (const TiledObject& o : layer.objects) {
            // Each template is measured once and the result reused for later objects of the same
            // class. An object without a class counts as one.
            auto [it, fresh] = perTemplate.try_emplace(o.templateName, 1);
            if (fresh && !o.templateName.empty())
                it->second = SceneLoader::CountObjects(json{{"template", o.templateName}});
            count += it->second;
        }
    }
    const TiledProperty* walls = FindTiledProperty(map_->properties, "walls");
    bool noWalls = walls && walls->value.is_boolean() && !walls->value.get<bool>();
    // The bounds object alone, or with its two walls. A 'walls' value that is not a bool counts as
    // walls, just as BuildBounds treats it.
    return count + (noWalls ? 1 : 3);
}

void TiledLevelBuilder::BuildGround(LoadContext& ctx, SceneObject* root) {
    // Too many boxes means no ground at all rather than part of it; the rest of the level is still
    // built.
    if (groundBoxes_ > TiledLimits::kMaxGroundBoxes) {
        ctx.Error("the solid tiles make " + std::to_string(groundBoxes_) + " ground boxes, more than " +
                  std::to_string(TiledLimits::kMaxGroundBoxes) + "; paint the ground in fewer, larger runs");
        return;
    }
    // One tile is one world unit, so a run of 5 by 2 tiles gets a box of size 5 by 2. The shift
    // adds the offset of the layers it came from.
    for (const auto& [shift, rects] : ground_)
        for (const TileRect& r : rects)
            AddBox(ctx, root, "Ground", "Ground", space_.RectCentre(r) + shift, {float(r.w), float(r.h)});
}

SceneObject* TiledLevelBuilder::AddBox(LoadContext& ctx, SceneObject* parent, const char* name,
                                       const char* tag, Vec2 centre, Vec2 size) {
    // Both ground and side walls come through here, so walls land on the ground layer too.
    json desc{{"name", name}, {"tag", tag}, {"layer", groundLayer_}, {"position", {centre.x, centre.y}}};
    SceneObject* obj = SceneLoader::Build(desc, ctx, parent);
    if (obj) obj->Add<BoxCollider>()->size = size;
    return obj;
}

// Runs over the object layers twice: first to name and register all objects, then to build them.
// Both passes must visit the objects in the same order, because the second takes its entries from
// placed_ by a running index.
void TiledLevelBuilder::BuildObjectLayers(LoadContext& ctx, SceneObject* root) {
    // Every object's path is known before any is built, so object
    // properties may point forward.
    for (const TiledLayer& layer : map_->layers) {
        if (layer.kind != "objectgroup") continue;
        for (const TiledObject& o : layer.objects) {
            // The "name" property wins over the object's own name, then comes its class, then
            // "Object". A Door in layer "Items" gets the path "Level/Items/Door".
            std::string name = DisplayName(o);
            if (const TiledProperty* p = FindTiledProperty(o.properties, "name"); p && p->value.is_string())
                name = p->value.get<std::string>();
            if (name.empty()) name = "Object";
            std::string path = "Level/" + layer.name + "/" + name;
            converter_.AddObject(o.id, path);
            // Stores the address of the object inside the map, not a copy.
            placed_.push_back({&o, path, name});
        }
    }
    size_t next = 0;
    for (const TiledLayer& layer : map_->layers) {
        if (layer.kind != "objectgroup") continue;
        size_t first = report_.errors.size();
        Vec2 at = space_.ToWorldOffset(layer.offsetX, layer.offsetY);
        SceneObject* container =
            SceneLoader::Build(json{{"name", layer.name}, {"position", {at.x, at.y}}}, ctx, root);
        // Errors of the layer's container belong to no placed object, so they are collected under
        // id 0 before the objects are built.
        Collect(first, 0, "", "");
        std::string containerPath = "Level/" + layer.name;
        for (size_t i = 0; i < layer.objects.size(); ++i)
            BuildObject(ctx, container, containerPath, placed_[next++]);
    }
}

// Builds one placed object in three steps: a description from the template name, place and plain
// properties, then the box size, then the component properties. A fault in one step is reported
// and the later steps still run where there is an object to work on, so one check shows as many
// mistakes as possible.
void TiledLevelBuilder::BuildObject(LoadContext& ctx, SceneObject* container,
                                    const std::string& containerPath, const Placed& placed) {
    const TiledObject& o = *placed.object;
    size_t first = report_.errors.size();
    ctx.SetObjectPath(placed.path);
    // A start-here marker names no template, so it is placed as a plain object without the warning
    // or the error below.
    const bool marker = o.templateName == kStartHereClass;
    const Template* tpl =
        o.templateName.empty() || marker ? nullptr : Resources::LoadTemplate(o.templateName);
    if (o.templateName.empty())
        Warn(o, placed.path,
             "has no class, so it is placed as a plain object (a note or a marker); give it a template's "
             "class to place that");
    else if (!tpl && !marker)
        ctx.Error("class '" + o.templateName +
                  "' names no template in content/resources or content/templates");

    json desc = json::object();
    // Set only when the template was found, so an object of unknown class is still built as a
    // plain one and its other properties are checked too.
    if (tpl) desc["template"] = o.templateName;
    desc["name"] = placed.name;
    Vec2 at = space_.ObjectPosition(o);
    desc["position"] = {at.x, at.y};
    if (float rot = TiledLevelSpace::ObjectRotation(o); rot != 0) desc["rotation"] = rot;
    // The name is left out because placed.name has already settled it, including the case of a
    // wrong type.
    for (const TiledProperty& p : o.properties)
        if (IsObjectProperty(p.name) && p.name != "name") desc[p.name] = p.value;
    if (const TiledProperty* p = FindTiledProperty(o.properties, "name"); p && !p->value.is_string())
        ctx.Error("property 'name' must be a string, not " + ShortJson(p->value));

    // The container's path stands while the loader builds, and the object's own path returns
    // before its properties are applied, so that errors from ApplyProperties name this object.
    ctx.SetObjectPath(containerPath);
    SceneObject* obj = SceneLoader::Build(desc, ctx, container);
    ctx.SetObjectPath(placed.path);
    if (obj) {
        ctx.SetCurrentObject(obj);
        // A rectangle sizes the template's own box: kill areas, zones.
        if (TiledLevelSpace::HasArea(o) && o.gid == 0 && !o.ellipse)
            if (auto* box = obj->Get<BoxCollider>()) {
                // Tile objects and ellipses do not get here and keep the template's box.
                Vec2 size = space_.ToWorldSize(o.width, o.height);
                Vec3 s = obj->localScale;
                // The box is scaled along with its object, so the scale is divided out: a
                // rectangle 4 wide on an object of scale 2 gives a box of 2, which covers 4 in the
                // world. The absolute value keeps a mirrored object's box positive, and a scale of
                // zero leaves the size undivided.
                size = {s.x != 0 ? size.x / std::abs(s.x) : size.x,
                        s.y != 0 ? size.y / std::abs(s.y) : size.y};
                if (std::isfinite(size.x) && std::isfinite(size.y) &&
                    std::fabs(size.x) <= kMaxWorldCoordinate && std::fabs(size.y) <= kMaxWorldCoordinate)
                    box->size = size;
                else
                    ctx.Error("its size is out of range");
            }
        ApplyProperties(ctx, *obj, o);
    }
    // Both settings are cleared so that later errors are not put down to this object.
    ctx.SetCurrentObject(nullptr);
    ctx.SetObjectPath("");
    Collect(first, o.id, DisplayName(o), placed.path, o.line);
}

// Sorts the properties by component first and applies them afterwards, so each component named is
// looked up or added once however its properties are spread. "Door.speed" goes to component
// "Door", field "speed". Every error skips only the property or component concerned.
void TiledLevelBuilder::ApplyProperties(LoadContext& ctx, SceneObject& obj, const TiledObject& o) {
    struct FieldValue {
        std::string property, field;
        TiledProperty value;
    };
    // A vector rather than a map, so that components are handled, and added, in the order in which
    // the object first names them.
    std::vector<std::pair<std::string, std::vector<FieldValue>>> byComponent;
    // The returned reference is good only until the next call, which may grow byComponent and move
    // its elements.
    auto group = [&](const std::string& comp) -> std::vector<FieldValue>& {
        for (auto& [name, fields] : byComponent)
            if (name == comp) return fields;
        return byComponent.emplace_back(comp, std::vector<FieldValue>{}).second;
    };
    for (const TiledProperty& p : o.properties) {
        if (IsObjectProperty(p.name)) continue;
        size_t dot = p.name.find('.');
        if (dot == std::string::npos) {
            if (p.type == "class" && p.value.is_object() && IsProjectClassValue(p.value)) {
                // Tiled 1.8 gives an object its class as a property of that class,
                // whose members are the "Component.field" properties themselves.
                for (auto it = p.value.begin(); it != p.value.end(); ++it) {
                    // Only the key decides component and field. The outer property's name serves
                    // the messages, as in "settings.Door.speed".
                    size_t at = it.key().find('.');
                    group(it.key().substr(0, at))
                        .push_back({p.name + "." + it.key(), it.key().substr(at + 1),
                                    TiledProperty{it.key(), "", it.value(), ""}});
                }
            } else if (p.type == "class" && p.value.is_object()) {
                // Here the property is named after the component and its members are the bare
                // field names: "Door" holding {"speed": 2}.
                auto& fields = group(p.name);
                for (auto it = p.value.begin(); it != p.value.end(); ++it)
                    fields.push_back(
                        {p.name + "." + it.key(), it.key(), TiledProperty{it.key(), "", it.value(), ""}});
            } else {
                ctx.Error("property '" + p.name +
                          "' sets nothing: name it \"Component.field\", or use name, tag, layer or active");
            }
            continue;
        }
        if (dot == 0 || dot + 1 == p.name.size()) {
            ctx.Error("property '" + p.name + "' must be named \"Component.field\"");
            continue;
        }
        // Only the first dot divides the name, so "Door.a.b" means field "a.b".
        group(p.name.substr(0, dot)).push_back({p.name, p.name.substr(dot + 1), p});
    }

    for (const auto& [compName, fields] : byComponent) {
        const TypeInfo* type = Registry::Get().Find(compName);
        if (!type) {
            // Reported once for each property, so every affected one shows up.
            for (const auto& f : fields)
                ctx.Error("property '" + f.property + "': no component type '" + compName + "'");
            continue;
        }
        Component* target = nullptr;
        // IsA also accepts derived types, so a property may name a base type and reach the
        // component the template already has. The first match is taken.
        for (const auto& c : obj.Components())
            if (c->Type() && c->Type()->IsA(type)) {
                target = c.get();
                break;
            }
        // A type without a create function can only be set on a component that is already there.
        if (!target && !type->create) {
            ctx.Error("property '" + fields.front().property + "': the object has no " + compName +
                      " and one cannot be added");
            continue;
        }
        if (!target) target = obj.AddByType(*type);
        for (const auto& f : fields) {
            // Looked up on the component's actual type, so fields of a derived type can be set
            // under its base's name.
            const FieldInfo* info = target->Type()->FindField(f.field);
            if (!info) {
                ctx.Error("property '" + f.property + "': " + compName + " has no field '" + f.field +
                          "' (its fields: " + JoinNames(target->Type()->FieldNames()) + ")");
                continue;
            }
            json value;
            std::string error;
            // The conversion is driven by the field's own type. If it fails, the field keeps its
            // value and the next one is tried.
            if (!converter_.Convert(f.value, *info, value, error)) {
                ctx.Error("property '" + f.property + "': " + error);
                continue;
            }
            SceneLoader::SetField(*target, f.field, value, ctx);
        }
    }
}

void TiledLevelBuilder::BuildBounds(LoadContext& ctx, SceneObject* root) {
    // Without a valid 'bounds' property the level spans the whole map, at one world unit per tile.
    Vec2 min{0, 0}, max{float(map_->width), float(map_->height)};
    if (const TiledProperty* p = FindTiledProperty(map_->properties, "bounds")) {
        float v[4];
        char tail = 0;
        // The extra %c after the last number catches trailing text: "0,0,30,20" converts 4 items
        // and passes, while "0,0,30,20 x" converts 5 and fails.
        bool ok = p->value.is_string() &&
                  std::sscanf(p->value.get<std::string>().c_str(), " %f , %f , %f , %f %c", &v[0], &v[1],
                              &v[2], &v[3], &tail) == 4 &&
                  v[0] < v[2] && v[1] < v[3];
        // sscanf also reads "inf", which can pass the comparison of min and max, so each value is
        // tested for being finite and in range as well.
        for (float f : v) ok = ok && std::isfinite(f) && std::fabs(f) <= kMaxWorldCoordinate;
        if (ok) {
            min = {v[0], v[1]};
            max = {v[2], v[3]};
        } else {
            // The error leaves min and max at the map's full size, and the level still gets
            // bounds.
            ctx.Error(
                "map property 'bounds' must read \"minX,minY,maxX,maxY\" in world units with min below max, "
                "each within 100000, not " +
                ShortJson(p->value));
        }
    }
    SceneObject* obj = SceneLoader::Build(json{{"name", "LevelBounds"}, {"tag", "LevelBounds"}}, ctx, root);
    if (!obj) return;
    auto* bounds = obj->Add<LevelBounds>();
    bounds->min = min;
    bounds->max = max;

    bool walls = true;
    if (const TiledProperty* p = FindTiledProperty(map_->properties, "walls")) {
        // A value of another type is reported but leaves the walls on, in agreement with
        // CountObjects.
        if (p->value.is_boolean())
            walls = p->value.get<bool>();
        else
            ctx.Error("map property 'walls' must be a bool, not " + ShortJson(p->value));
    }
    if (!walls) return;
    // Tall enough that no jump clears them.
    constexpr float kOverhang = 10;
    // For bounds from y 0 to 20 the centre is 10 and the height 40, so the walls reach from -10 to
    // 30.
    float cy = (min.y + max.y) * 0.5f, height = max.y - min.y + 2 * kOverhang;
    // Each wall is 1 wide and centred half a unit outside, which puts its inner face exactly on
    // the edge. Only the left and right sides get one.
    AddBox(ctx, obj, "Wall", "LevelBounds", {min.x - 0.5f, cy}, {1, height});
    AddBox(ctx, obj, "Wall", "LevelBounds", {max.x + 0.5f, cy}, {1, height});
}

// Goes to the log and to warnings_, not to the shared report, so a warning does not look like a
// load error to the caller.
void TiledLevelBuilder::Warn(const TiledObject& o, const std::string& path, const std::string& message) {
    Log::Warn(map_->path + ": object '" + path + "' (id " + std::to_string(o.id) + "): " + message);
    warnings_.push_back({o.id, o.line, DisplayName(o), message});
}

// Takes all errors from firstError to the end of the report, so it must run before another object
// adds its own.
void TiledLevelBuilder::Collect(size_t firstError, int objectId, const std::string& name,
                                const std::string& path, int line) {
    CollectRange(firstError, report_.errors.size(), objectId, name, path, line);
}

// Copies report lines into errors_ without the parts an entry carries in its own fields. With path
// "Level/Items/Door", "a.tmx: object 'Level/Items/Door': bad value" becomes "bad value". Lines
// about a child keep the child's path, and the report itself is not changed.
void TiledLevelBuilder::CollectRange(size_t first, size_t last, int objectId, const std::string& name,
                                     const std::string& path, int objectLine) {
    const std::string filePrefix = map_->path + ": ";
    const std::string own = "object '" + path + "': ";
    for (size_t i = first; i < last; ++i) {
        std::string text = report_.errors[i];
        if (StartsWith(text, filePrefix)) text.erase(0, filePrefix.size());
        if (!path.empty() && StartsWith(text, own)) text.erase(0, own.size());
        errors_.push_back({objectId, objectLine, name, text});
    }
}

void TiledLevelBuilder::CollectDeferred(size_t firstError) {
    const std::string filePrefix = map_->path + ": object '";
    for (size_t i = firstError; i < report_.errors.size(); ++i) {
        const std::string& line = report_.errors[i];
        const Placed* owner = nullptr;
        for (const Placed& p : placed_) {
            std::string mine = filePrefix + p.path;
            // The next character must close the path or lead on to a child; otherwise
            // "Level/Items/Door" would also claim errors of "Level/Items/Door2".
            if (StartsWith(line, mine) && line.size() > mine.size() &&
                (line[mine.size()] == '\'' || line[mine.size()] == '/')) {
                owner = &p;
                break;
            }
        }
        // An error that matches no placed object is kept under id 0, as one of the whole map.
        if (owner)
            CollectRange(i, i + 1, owner->object->id, DisplayName(*owner->object), owner->path,
                         owner->object->line);
        else
            CollectRange(i, i + 1, 0, "", "");
    }
}

// Returns false only when the map cannot be loaded. Errors found while building are left in the
// report and the result is still true, so callers who care must look there.
bool BuildTiledLevel(World& world, const std::string& mapPath, LoadReport& report) {
    auto map = std::make_shared<TiledMap>();
    std::string error;
    if (!LoadTiledMap(mapPath, *map, error)) {
        Log::Error(error);
        report.errors.push_back(error);
        return false;
    }
    TiledLevelBuilder builder(world, report);
    builder.Build(std::move(map));
    return true;
}

void InstallTiledLevelLoader() {
    // The function captures nothing, so it depends on no object that would have to outlive it.
    Scenes::SetMapLoader([](World& world, const std::string& mapPath, LoadReport& report) {
        return BuildTiledLevel(world, mapPath, report);
    });
}

}  // namespace engine
