/*
 * Draws an item toward the player while the magnet is on and the two are within kRadius. Frame
 * decides whether to pull, and PlayerHitMargnet moves the item by one frame's step.
 */
#include "game/pickups/MagnetPull.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/pickups/MargnetItem.h"

namespace game {

float MagnetPull::Distance(const engine::SceneObject& a, const engine::SceneObject& b) {
    engine::Vec3 d = a.Position() - b.Position();
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

void MagnetPull::PlayerHitMargnet(engine::SceneObject& item, const engine::SceneObject& player) {
    if (!MargnetItem::isHit) return;
    engine::Vec3 from = item.Position(), to = player.Position();
    engine::Vec3 d = to - from;
    float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    float step = engine::Time::DeltaTime() * kSpeed;
    // The last step lands on the player instead of overshooting. A distance of zero also ends
    // here, before the division below.
    if (length <= step) {
        item.SetPosition(to);
        return;
    }
    // A step of 0.5 over a distance of 2 gives 0.25, a quarter of the way on each axis.
    float k = step / length;
    item.SetPosition({from.x + d.x * k, from.y + d.y * k, from.z + d.z * k});
}

void MagnetPull::Frame(engine::SceneObject& item, const engine::SceneObject* player) {
    // The pull does nothing without the magnet: no distance to work out then.
    if (MargnetItem::isHit && player && Distance(*player, item) <= kRadius) PlayerHitMargnet(item, *player);
}

}  // namespace game
