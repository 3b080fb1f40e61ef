/*
 * Draws a coin toward the player while the magnet is on, and adds its points when it is picked.
 * MagnetPull does the moving, once a frame.
 */
#include "game/pickups/Coin.h"

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "game/pickups/MagnetPull.h"
#include "game/state/Tags.h"
#include "kit/events/PointsEvent.h"

namespace game {

HILT_REGISTER(Coin, kit::Pickup) {
    t.HILT_FIELD(PointsToAdd).HILT_FIELD(Player).HILT_OP(PlayerHitMargnet);
}

void Coin::OnStart() {
    Player = GetWorld().FindByTag(Tags::Player);
}

void Coin::OnFrame() {
    MagnetPull::Frame(*Object(), Player.Get());
}

// Passes over the radius test made in Frame, so each call moves the coin one step from however far
// away.
void Coin::PlayerHitMargnet() {
    if (engine::SceneObject* hero = Player.Get()) MagnetPull::PlayerHitMargnet(*Object(), *hero);
}

void Coin::Pick() {
    kit::PointsEvent::Trigger(GetWorld(), kit::PointsMethod::Add, PointsToAdd);
}

}  // namespace game
