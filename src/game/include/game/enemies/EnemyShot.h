#pragma once
#include "engine/core/Math.h"
#include "engine/data/Resources.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {

// A copy of `bullet` from the "Bullet" pool at `at`, unturned; null without
// a template.
engine::SceneObject* SpawnEnemyBullet(const engine::TemplateRef& bullet, engine::Vec3 at);

// Sets the named animation of the object's skeleton, if it has one.
void SetSkeletonAnimation(engine::SceneObject& object, const char* name);

// Whether a ray from origin meets something on the mask; nothing is seen in a
// world without physics.
bool SeesAlong(engine::World& world, engine::Vec2 origin, engine::Vec2 direction, float distance,
               uint32_t mask);

}  // namespace game
