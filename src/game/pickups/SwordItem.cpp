/*
 * A pickup that looks up the hero by tag at its start and leaves its frame-by-frame movement to
 * MagnetPull. Picking it raises a GameItemsEvent with swordstoAdd, which GameManagerCustom adds to
 * its Swords.
 */
#include "game/pickups/SwordItem.h"

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "game/pickups/MagnetPull.h"
#include "game/state/GameItemsEvent.h"
#include "game/state/Tags.h"
#include "kit/events/EventBus.h"

namespace game {

HILT_REGISTER(SwordItem, kit::Pickup) {
    t.HILT_FIELD(Player).HILT_OP(PlayerHitMargnet);
}

void SwordItem::OnStart() {
    Player = GetWorld().FindByTag(Tags::Player);
}

void SwordItem::OnFrame() {
    MagnetPull::Frame(*Object(), Player.Get());
}

void SwordItem::PlayerHitMargnet() {
    // MagnetPull::PlayerHitMargnet takes the hero by reference, so an empty Player must be caught
    // here.
    if (engine::SceneObject* hero = Player.Get()) MagnetPull::PlayerHitMargnet(*Object(), *hero);
}

void SwordItem::Pick() {
    kit::Raise(GetWorld(), GameItemsEvent(ItemsType::Sword, swordstoAdd));
}

}  // namespace game
