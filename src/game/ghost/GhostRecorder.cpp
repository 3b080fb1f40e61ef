/*
 * Samples the hero once per physics step into a path, which Keep encodes into the prefs under the
 * level's key. Load reads that record back for GhostRunner, which plays one sample per step.
 */
#include "game/ghost/GhostRecorder.h"

#include "engine/data/Reflect.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/SceneObject.h"
#include "game/state/LevelKeys.h"
#include "kit/character/Character.h"
#include "kit/level/LevelManager.h"

namespace game {

HILT_REGISTER(GhostRecorder, engine::Behaviour) {}

void GhostRecorder::OnPhysicsStep() {
    if (path_.Full()) return;
    if (!hero_)
        if (kit::LevelManager* level = kit::LevelManager::InstanceIfAny())
            if (kit::Character* c = level->FirstPlayer()) hero_ = c->Object();
    engine::SceneObject* hero = hero_.Get();
    auto* view = hero ? hero->Get<engine::SpriteView>() : nullptr;
    if (!view || !hero->ActiveInHierarchy() || !view->enabled) {
        // A step without a visible hero still takes a sample, because playback finds samples by
        // step count; skipping it would make everything later play early.
        path_.AddHidden();
        return;
    }
    const engine::Vec3 p = hero->Position();
    path_.Add({p.x, p.y}, view->flipX, view->sprite.name);
}

bool GhostRecorder::Keep(engine::Prefs& prefs, int level) const {
    // Recording stops silently once the path is full, so a full path cannot be told from a run cut
    // short and is refused, even if it ended exactly there.
    if (path_.Full() || path_.Steps() == 0) {
        engine::Log::Warn("run too long for a ghost; the older ghost stays");
        return false;
    }
    prefs.SetRecord(kTable, LevelKeys::ProfileEntry(level), path_.Encode());
    return true;
}

bool GhostRecorder::Load(engine::Prefs& prefs, int level, GhostPath& out) {
    const std::string key = LevelKeys::ProfileEntry(level);
    if (!prefs.HasRecord(kTable, key)) return false;
    std::string why;
    if (GhostPath::Decode(prefs.GetRecord(kTable, key), out, &why)) return true;
    engine::Log::Warn("ghost of " + key + " cannot be read (" + why + "); none shown");
    return false;
}

}  // namespace game
