#include "game/ghost/GhostRunner.h"

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "game/ghost/GhostRecorder.h"
#include "game/state/LevelKeys.h"

namespace game {

HILT_REGISTER(GhostRunner, engine::Behaviour) {
    t.HILT_FIELD(level).HILT_FIELD(tint).HILT_FIELD(sortingOrder);
}

bool GhostRunner::Shown() {
    return engine::Prefs::Global().GetInt(GHOST_OFF) != 1;
}

void GhostRunner::SetShown(bool shown) {
    engine::Prefs::Global().SetInt(GHOST_OFF, shown ? 0 : 1);
}

void GhostRunner::OnStart() {
    if (level == 0) level = LevelKeys::LevelFromBuildIndex(engine::Scenes::Get().ActiveIndex());
    if (level <= 0 || !Shown() || !GhostRecorder::Load(engine::Prefs::Global(), level, path_)) return;
    engine::SceneObject* ghost = GetWorld().CreateObject("Ghost");
    auto* view = ghost->Add<engine::SpriteView>();
    view->color = tint;
    view->sortingOrder = sortingOrder;
    view->enabled = false;
    ghost_ = ghost;
    view_ = view;
}

void GhostRunner::OnPhysicsStep() {
    engine::SpriteView* view = view_.Get();
    if (!view) return;
    // A sample holds where the hero stood as its step began, so the step
    // shows the next one: where the hero stood when the step was done.
    const size_t shown = ++step_;
    if (shown >= path_.Steps()) {
        // The ghost's run is over: it has reached the goal.
        view->enabled = false;
        return;
    }
    const GhostPath::Sample& s = path_.At(shown);
    const engine::Vec2 p = path_.PositionAt(shown);
    view->enabled = !s.hidden;
    if (s.hidden) return;
    const std::string& frame = path_.Frames()[s.frame];
    if (view->sprite.name != frame) view->sprite.name = frame;
    view->flipX = s.flip;
    ghost_->SetPosition({p.x, p.y, 0});
}

}  // namespace game
