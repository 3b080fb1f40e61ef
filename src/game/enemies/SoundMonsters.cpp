/*
 * Plays a monster's sound at intervals while the hero is near and the monster is alive. OnStart
 * looks up the components and the hero, then registers a repeated check with the shared scheduler.
 * Each check first tries to play the sound, then tells the scheduler when later checks may be
 * skipped.
 */
#include "game/enemies/SoundMonsters.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/CameraVisible.h"
#include "game/state/TAG.h"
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
    // Prefers the hero CameraVisible already holds, so that the scheduler and GetDistance measure
    // to the same object.
    const CameraVisible* visible = visible_.Get();
    hero_ = visible && visible->player ? visible->player.Get() : GetWorld().FindByTag(TAG::PLAYER);
    check_ = kit::ProximityChecks::For(GetWorld())
                 .Repeat(*this, hero_.Get(), timeStart, timeLoop, [](engine::Behaviour& b) {
                     auto& s = static_cast<SoundMonsters&>(b);
                     s.ActiveSound();
                     s.GoQuiet();
                 });
}

void SoundMonsters::GoQuiet() {
    kit::ProximityChecks& checks = kit::ProximityChecks::For(GetWorld());
    const CameraVisible* visible = visible_.Get();
    // Both are looked up once and never come back once gone.
    if (!visible || !health_) {
        // No distance is below 0, so a limit of -1 is exceeded wherever the hero stands.
        checks.QuietBeyond(check_, -1);
        return;
    }
    // Skipping by distance is sound only if a check out there could not play anything. That needs
    // a monster that does not move by itself, and one hero for both the scheduler's distance and
    // the one ActiveSound tests.
    if (visible->IsStill() && visible->player.Get() == hero_.Get() && hero_)
        checks.QuietBeyond(check_, distance);
}

// Also callable by name as an operation, so it tests every condition itself instead of relying on
// the schedule.
void SoundMonsters::ActiveSound() {
    engine::SceneObject* self = Object();
    if (!self->ActiveSelf()) return;
    const kit::Health* health = health_.Get();
    const CameraVisible* visible = visible_.Get();
    if (!health || !visible || health->currentHealth <= 0) return;
    // The limit is inclusive: with distance 10, a hero at exactly 10 is heard and one at 10.1 is
    // not.
    if (visible->GetDistance() > distance || sound.Empty()) return;
    if (kit::SoundManager* s = kit::SoundManager::Instance()) s->PlaySound(sound, self->Position(), false);
}

}  // namespace game
