/*
 * Lets an on-screen button press the first player's action, and shows when that is of use: full
 * alpha while the character is in a button zone, idleAlpha otherwise.
 */
#include "game/mechanics/TalkUI.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/GroupAlpha.h"
#include "kit/character/ActionAbility.h"
#include "kit/character/Character.h"
#include "kit/level/LevelManager.h"

namespace game {

namespace {
// Looked up afresh on each call, so no pointer to an earlier level or character is kept. Null when
// there is no level, player or ability, which callers take as nothing to do.
kit::ActionAbility* HeroAction() {
    kit::LevelManager* level = kit::LevelManager::InstanceIfAny();
    kit::Character* hero = level ? level->FirstPlayer() : nullptr;
    return hero ? hero->FindAbility<kit::ActionAbility>() : nullptr;
}
}  // namespace

HILT_REGISTER(TalkUI, engine::Behaviour) {
    t.HILT_FIELD(idleAlpha).HILT_OP(OnPress);
}

void TalkUI::OnPress(bool pressed) {
    if (!pressed) return;
    if (kit::ActionAbility* a = HeroAction()) a->PressAction();
}

void TalkUI::OnFrame() {
    auto* group = Object()->Get<engine::GroupAlpha>();
    if (!group) return;
    kit::ActionAbility* a = HeroAction();
    group->alpha = a && a->inButtonActivatedZone ? 1.f : idleAlpha;
}

}  // namespace game
