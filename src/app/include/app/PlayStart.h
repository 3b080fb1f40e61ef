#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class World;
struct TiledMap;
}  // namespace engine

namespace app {

// Where a play-test puts the hero before the first frame: the N-th checkpoint
// from the left (--checkpoint N), else a StartHere point of the --level map.
// Shipped levels started from the build list keep their own start.

// The StartHere point of the map, in world units; none when it has none.
std::optional<engine::Vec2> StartHerePoint(const engine::TiledMap& map);

// The spawn position of the N-th checkpoint (1-based) from the left; error
// names how many the level has when there are fewer.
std::optional<engine::Vec3> CheckpointSpawn(engine::World& world, int n, std::string& error);

// Moves the hero (the object tagged "Player") to p; false without a hero.
bool MoveHero(engine::World& world, engine::Vec3 p);

// Whether the hero standing at p would be inside the ground.
bool HeroWouldBeInsideGround(engine::World& world, engine::Vec3 p);

}  // namespace app
