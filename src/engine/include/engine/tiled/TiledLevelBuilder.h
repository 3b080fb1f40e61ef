#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/LoadContext.h"
#include "engine/tiled/MergeSolidTiles.h"
#include "engine/tiled/TiledLevelSpace.h"
#include "engine/tiled/TiledMap.h"
#include "engine/tiled/TiledPropertyConverter.h"

namespace engine {

class SceneObject;
class World;

// Builds a Tiled map into the world's current scene as one load: every
// object detached first, then the references between them, then activation.
//
//   Level
//     <tile layer>   a TileLayerView per visible tile layer
//     Ground ...     static BoxColliders over the solid cells (hidden layers
//                    count too), tagged and layered "Ground"
//     <object layer>
//       <object>     a copy of the template its class (or type) names (a
//                    plain object when it has none), at
//                    the rectangle's centre or the point; properties
//                    "Component.field" set fields, "name", "tag", "layer" and
//                    "active" the object itself, a class-typed property named
//                    after a component several of its fields. A rectangle's
//                    size becomes the size of the template root's BoxCollider.
//     LevelBounds    the map's rect (or the map property "bounds",
//                    "minX,minY,maxX,maxY"), with side walls tagged
//                    "LevelBounds" unless the map property "walls" is false
//
// Positions follow TiledLevelSpace: one tile is one unit, the map's bottom
// edge is y = 0. Hiding an object layer in the editor does not leave it out.
class TiledLevelBuilder {
public:
    struct ObjectError {
        int objectId = 0;  // 0: the map as a whole
        int line = 0;      // the object's, in a map read from XML
        std::string objectName;
        std::string message;  // without the file and object path
    };

    TiledLevelBuilder(World& world, LoadReport& report) : world_(world), report_(report) {}

    // The "Level" root. Unless activate, the tree is left inactive once its
    // references are resolved: nothing of it runs (level checks).
    SceneObject* Build(std::shared_ptr<const TiledMap> map, bool activate = true);
    const std::vector<ObjectError>& Errors() const { return errors_; }
    // What builds but is likely not what the designer meant (an object without a class).
    const std::vector<ObjectError>& Warnings() const { return warnings_; }

private:
    struct Placed {
        const TiledObject* object;
        std::string path, name;
    };

    // The solid tiles of each layer offset merged into boxes.
    void MergeGround();
    // Objects the map would make; a map past the load's cap is refused before any is built.
    size_t CountObjects() const;
    void BuildTileLayers(LoadContext& ctx, SceneObject* root);
    void BuildGround(LoadContext& ctx, SceneObject* root);
    void BuildObjectLayers(LoadContext& ctx, SceneObject* root);
    void BuildObject(LoadContext& ctx, SceneObject* container, const std::string& containerPath,
                     const Placed& placed);
    void ApplyProperties(LoadContext& ctx, SceneObject& obj, const TiledObject& o);
    void BuildBounds(LoadContext& ctx, SceneObject* root);
    SceneObject* AddBox(LoadContext& ctx, SceneObject* parent, const char* name, const char* tag, Vec2 centre,
                        Vec2 size);
    void Warn(const TiledObject& o, const std::string& path, const std::string& message);
    void Collect(size_t firstError, int objectId, const std::string& name, const std::string& path,
                 int line = 0);
    void CollectRange(size_t first, size_t last, int objectId, const std::string& name,
                      const std::string& path, int line = 0);
    void CollectDeferred(size_t firstError);

    World& world_;
    LoadReport& report_;
    std::shared_ptr<const TiledMap> map_;
    TiledLevelSpace space_;
    TiledPropertyConverter converter_;
    std::vector<Placed> placed_;
    std::vector<std::pair<Vec2, std::vector<TileRect>>> ground_;
    size_t groundBoxes_ = 0;
    int groundLayer_ = 0;
    std::vector<ObjectError> errors_, warnings_;
};

// Loads the map and builds it into the current scene. False (with the error in
// the report) when the map cannot be read; a faulty object fails alone.
bool BuildTiledLevel(World& world, const std::string& mapPath, LoadReport& report);

// Lets the build list's "map" entries load as levels.
void InstallTiledLevelLoader();

}  // namespace engine
