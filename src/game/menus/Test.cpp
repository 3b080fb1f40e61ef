/*
 * Slides the start panel to local x = 0 in one second with a spring ease, and passes the start
 * button on to the shared DelegateManager.
 */
#include "game/menus/Test.h"

#include "engine/data/Reflect.h"
#include "engine/tween/Tweens.h"
#include "game/state/DelegateManager.h"

namespace game {

void Test::ShowStart() {
    if (engine::SceneObject* panel = StartDialog.Get())
        engine::Tweens::Get().MoveLocalX(panel, 0, 1).SetEase(engine::Ease::Spring);
}

void Test::StartButton() {
    DelegateManager::Instance()->StartLevel();
}

HILT_REGISTER(Test, engine::Behaviour) {
    t.HILT_FIELD(StartDialog).HILT_OP(ShowStart).HILT_OP(StartButton);
}

}  // namespace game
