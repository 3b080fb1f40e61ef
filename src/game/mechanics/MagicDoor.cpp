/*
 * Sends the player from one door to its partner. On entry the door looks up its own object name in
 * kLinks, finds the partner by name and puts the player beside it; a door whose name is not in the
 * table does nothing.
 */
#include "game/mechanics/MagicDoor.h"

#include <string_view>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/state/Tags.h"
#include "kit/audio/SoundManager.h"
#include "kit/character/CharacterController.h"

namespace game {

namespace {
struct Link {
    std::string_view from, to;
    // Added to the partner's x to keep the arrival point off the partner itself, which leads
    // straight back. With Door2 at x = 10, entering Door1 lands the player at x = 12.
    float offsetX;
};
constexpr Link kLinks[] = {
    {"Door1", "Door2", 2}, {"Door2", "Door1", -1}, {"Door3", "Door4", 2}, {"Door4", "Door3", -1}};
}  // namespace

HILT_REGISTER(MagicDoor, engine::Behaviour) {
    t.HILT_FIELD(player).HILT_FIELD(teleportSound);
}

void MagicDoor::OnStart() {
    // The tag's text serves as an object name here, so the player object must bear that name too.
    player = GetWorld().FindByName(Tags::Player);
}

void MagicDoor::OnTriggerEntered(engine::Collider& other) {
    if (!other.Object() || other.Object()->tag != Tags::Player) return;
    for (const Link& link : kLinks) {
        if (Object()->name != link.from) continue;
        engine::SceneObject* partner = GetWorld().FindByName(link.to);
        engine::SceneObject* hero = player.Get();
        if (!partner || !hero) return;
        engine::Vec3 to = partner->Position() + engine::Vec3{link.offsetX, 0, 0};
        if (auto* ctrl = hero->Get<kit::CharacterController>())
            ctrl->Teleport(to);
        else
            hero->SetPosition(to);
        if (!teleportSound.Empty())
            if (kit::SoundManager* sound = kit::SoundManager::Instance()) sound->PlaySound(teleportSound, to);
        return;
    }
}

}  // namespace game
