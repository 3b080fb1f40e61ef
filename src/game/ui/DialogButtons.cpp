/*
 * Gives dialog buttons their actions: pause and resume go out as game events, the others load a
 * scene. Those that load call Resume first, so the unpause event is sent while the old scene's
 * world is still there.
 */
#include "game/ui/DialogButtons.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Scenes.h"
#include "game/state/GameManagerCustom.h"
#include "game/state/LevelKeys.h"
#include "kit/events/GameEvent.h"

namespace game {

HILT_REGISTER(DialogButtons, engine::Behaviour) {
    t.HILT_OP(Pause).HILT_OP(Resume).HILT_OP(Replay).HILT_OP(Map).HILT_OP(NextLevel);
}

void DialogButtons::Pause() {
    kit::GameEvent::Trigger(GetWorld(), kit::GameEventType::Pause);
}

void DialogButtons::Resume() {
    kit::GameEvent::Trigger(GetWorld(), kit::GameEventType::UnPause);
}

void DialogButtons::Replay() {
    Resume();
    engine::Scenes& scenes = engine::Scenes::Get();
    // A negative index cannot be loaded, so such a scene is reloaded by name.
    if (scenes.ActiveIndex() >= 0)
        scenes.Load(scenes.ActiveIndex());
    else
        scenes.Load(scenes.ActiveName());
}

void DialogButtons::Map() {
    Resume();
    engine::Scenes::Get().Load(kWorldMap);
}

void DialogButtons::NextLevel() {
    Resume();
    GameManagerCustom* gm = GameManagerCustom::Instances.Get();
    const std::string next = gm ? LevelKeys::SceneName(gm->currentLevel + 1) : std::string();
    // The world map is the fallback when there is no manager or no scene for the next number, as
    // after the last level.
    engine::Scenes::Get().Load(!next.empty() && engine::Scenes::Exists(next) ? next : kWorldMap);
}

}  // namespace game
