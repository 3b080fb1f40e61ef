#include "game/enemies/SoundMonsters.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/CameraVisible.h"
#include "kit/audio/SoundManager.h"
#include "kit/health/Health.h"

namespace game {

HILT_REGISTER(SoundMonsters, engine::Behaviour) {
    t.HILT_FIELD(timeStart).HILT_FIELD(timeLoop).HILT_FIELD(distance).HILT_FIELD(sound).HILT_OP(ActiveSound);
}

void SoundMonsters::OnStart() {
    visible_ = Object()->Get<CameraVisible>();
    health_ = Object()->Get<kit::Health>();
    if (timeLoop <= 0) {
        // A period of 0 would call every scheduler step for ever.
        engine::Log::Warn("SoundMonsters on '", Object()->Path(), "': timeLoop must be above 0 (it is ",
                          timeLoop, "); the monster stays silent");
        return;
    }
    CallRepeating(&SoundMonsters::ActiveSound, timeStart, timeLoop);
}

void SoundMonsters::ActiveSound() {
    engine::SceneObject* self = Object();
    if (!self->ActiveSelf()) return;
    const kit::Health* health = health_.Get();
    const CameraVisible* visible = visible_.Get();
    if (!health || !visible || health->currentHealth <= 0) return;
    if (visible->GetDistance() > distance || sound.Empty()) return;
    if (kit::SoundManager* s = kit::SoundManager::Instance()) s->PlaySound(sound, self->Position(), false);
}

}  // namespace game
