/*
 * Changes the game's time scale for a while when a character touches the pickup. The touch starts
 * ChangeTime and hides the pickup; ChangeTime sets the scale, shows the overlay, waits, then
 * undoes both and deactivates the object.
 */
#include "game/mechanics/TimeModifier.h"

#include "engine/data/SceneLoader.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/SceneObject.h"
#include "kit/audio/SoundManager.h"
#include "kit/character/Character.h"
#include "kit/events/TimeScaleEvent.h"
#include "kit/ui/Hud.h"

namespace game {

namespace {
void ShowSprite(engine::SceneObject& o, bool shown) {
    if (auto* s = o.Get<engine::SpriteView>()) s->enabled = shown;
    if (auto* c = o.Get<engine::CircleCollider>()) c->SetEnabled(shown);
}
void ShowOverlay(bool shown) {
    if (kit::Hud* hud = kit::Hud::InstanceIfAny()) hud->SetTimeSplash(shown);
}
}  // namespace

HILT_REGISTER(TimeModifier, engine::Behaviour) {
    t.HILT_FIELD(Effect).HILT_FIELD(TimeSpeed).HILT_FIELD(Duration).HILT_FIELD(pickSound);
}

void TimeModifier::OnTriggerEntered(engine::Collider& other) {
    if (!other.Object() || !other.Object()->Get<kit::Character>()) return;
    // Scaling the wait makes up for the changed clock: if it is counted in scaled time, Duration 4
    // at TimeSpeed 0.5 waits 2 scaled seconds, which are 4 real ones.
    _changeTimeWFS = Duration * TimeSpeed;
    StartSequence(ChangeTime());
    engine::SceneObject* self = Object();
    if (const engine::Template* fx = Effect.Get())
        engine::SceneLoader::Instantiate(*fx, self->Position(), {0, 0, self->RotationZ()});
    if (!pickSound.Empty())
        if (kit::SoundManager* sound = kit::SoundManager::Instance())
            sound->PlaySound(pickSound, self->Position());
    // The pickup is hidden while its object stays active, because ChangeTime still has to put the
    // time scale back. With the CircleCollider off, a touch on it cannot start a second run.
    ShowSprite(*self, false);
}

engine::Sequence TimeModifier::ChangeTime() {
    kit::TimeScaleEvent::Trigger(GetWorld(), kit::TimeScaleMethod::Set, TimeSpeed, 0);
    ShowOverlay(true);
    co_await engine::WaitSeconds(_changeTimeWFS);
    kit::TimeScaleEvent::Trigger(GetWorld(), kit::TimeScaleMethod::Reset);
    ShowOverlay(false);
    // Sprite and collider are restored before the object is deactivated, so it is complete if it
    // is activated again.
    ShowSprite(*Object(), true);
    Object()->SetActive(false);
}

}  // namespace game
