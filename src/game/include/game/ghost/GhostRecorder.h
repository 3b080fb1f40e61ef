#pragma once
#include "engine/core/Handle.h"
#include "game/ghost/GhostPath.h"
#include "kit/singleton/Singleton.h"

namespace engine {
class Prefs;
class SceneObject;
}  // namespace engine

namespace game {

// Follows the hero through the level, a sample per physics step from the
// first, so the run can be kept as the level's ghost when it wins with a
// new best time (level: one per level scene).
class GhostRecorder : public kit::Singleton<GhostRecorder> {
public:
    static constexpr const char* kTable = "ghosts";

    const GhostPath& Path() const { return path_; }
    // Stores the path as the ghost of `level`; a path that outgrew its cap
    // follows only part of the run, and the older ghost stays instead.
    bool Keep(engine::Prefs& prefs, int level) const;

    static bool Load(engine::Prefs& prefs, int level, GhostPath& out);

    void OnPhysicsStep() override;

private:
    GhostPath path_;
    engine::Ref<engine::SceneObject> hero_;
};

}  // namespace game
