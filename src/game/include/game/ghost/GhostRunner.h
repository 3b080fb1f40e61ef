#pragma once
#include "engine/core/Handle.h"
#include "game/ghost/GhostPath.h"
#include "kit/singleton/Singleton.h"

namespace engine {
class SceneObject;
class SpriteView;
}  // namespace engine

namespace game {

// Plays the level's ghost, the best winning run, beside the player: a
// translucent hero drawn along the kept path, step for step from the
// level's first physics step. It has no body and no collider, so it
// touches nothing (level: one per level scene). Shown while the player has
// not switched ghosts off.
class GhostRunner : public kit::Singleton<GhostRunner> {
public:
    // 1 when the player switched ghosts off; absent = shown.
    static constexpr const char* GHOST_OFF = "GHOST_OFF";
    static bool Shown();
    static void SetShown(bool shown);

    int level = 0;  // 0: the level of the active scene
    engine::Color tint{0.75f, 0.9f, 1.f, 0.45f};
    int sortingOrder = 19;  // just behind the hero

    engine::SceneObject* Ghost() const { return ghost_.Get(); }
    const GhostPath& Path() const { return path_; }
    // Physics steps played in this level.
    size_t Step() const { return step_; }

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    GhostPath path_;
    size_t step_ = 0;
    engine::Ref<engine::SceneObject> ghost_;
    engine::Ref<engine::SpriteView> view_;
};

}  // namespace game
