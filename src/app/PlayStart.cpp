/*
 * Works out where the hero should start and puts him there. One lookup takes a 2D point from a
 * start object in the map, another a spawn position from a checkpoint's number; a position can
 * then be tested against the ground and applied to the object tagged "Player". Nothing is kept
 * between calls.
 */
#include "app/PlayStart.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiled/TiledLevelSpace.h"
#include "engine/tiled/TiledMap.h"
#include "kit/character/Character.h"
#include "kit/level/Checkpoint.h"

namespace app {

// The first match wins, in layer order and then object order; a map without one gives nullopt.
std::optional<engine::Vec2> StartHerePoint(const engine::TiledMap& map) {
    engine::TiledLevelSpace space(map);
    for (const engine::TiledLayer& layer : map.layers)
        for (const engine::TiledObject& o : layer.objects)
            if (o.templateName == engine::kStartHereClass) {
                engine::Vec2 offset = space.ToWorldOffset(layer.offsetX, layer.offsetY);
                return space.ObjectPosition(o) + offset;
            }
    return std::nullopt;
}

std::optional<engine::Vec3> CheckpointSpawn(engine::World& world, int n, std::string& error) {
    std::vector<kit::Checkpoint*> found = world.FindAll<kit::Checkpoint>();
    // Checkpoints are numbered left to right: with x at 30, 5 and 12, n = 2 is the one at 12. The
    // stable sort keeps those with equal x in FindAll order.
    std::stable_sort(found.begin(), found.end(), [](kit::Checkpoint* a, kit::Checkpoint* b) {
        return a->Object()->Position().x < b->Object()->Position().x;
    });
    // n counts from 1; 0 has to be refused here, as n - 1 would wrap to a huge index.
    if (n < 1 || size_t(n) > found.size()) {
        error = "--checkpoint " + std::to_string(n) + ": the level has " + std::to_string(found.size()) +
                (found.size() == 1 ? " checkpoint" : " checkpoints");
        return std::nullopt;
    }
    return found[size_t(n) - 1]->SpawnPosition();
}

bool MoveHero(engine::World& world, engine::Vec3 p) {
    engine::SceneObject* hero = world.FindByTag("Player");
    if (!hero) return false;
    hero->SetPosition(p);
    return true;
}

bool HeroWouldBeInsideGround(engine::World& world, engine::Vec3 p) {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(world);
    engine::SceneObject* hero = world.FindByTag("Player");
    if (!physics) return false;
    uint32_t ground = engine::Project::Get().LayerMask({"Ground"});
    // About the hero's body: half a unit wide, a unit and a half tall.
    return physics->OverlapBox(p.xy(), {0.5f, 1.2f}, 0, ground, false) != nullptr && hero;
}

}  // namespace app
