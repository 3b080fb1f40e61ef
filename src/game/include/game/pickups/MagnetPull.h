#pragma once
#include "engine/scene/SceneObject.h"

namespace game {

// The magnet's reach and pull, shared by coins and sword pickups.
struct MagnetPull {
    static constexpr float kRadius = 6.f;
    static constexpr float kSpeed = 10.f;

    static float Distance(const engine::SceneObject& a, const engine::SceneObject& b);
    // Straight towards the player by at most frame time x kSpeed, never past it,
    // while the magnet is on.
    static void PlayerHitMargnet(engine::SceneObject& item, const engine::SceneObject& player);
    // The frame step of a pulled item: the pull when the player is within reach.
    static void Frame(engine::SceneObject& item, const engine::SceneObject* player);
};

}  // namespace game
