/*
 * Sets the enabled flag of an object's behaviours, except `keep`, and of an optional animator.
 */
#include "game/enemies/SwitchBehaviours.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"

namespace game {

void SwitchBehaviours(engine::SceneObject& object, const engine::Behaviour* keep, engine::Animator* anim,
                      bool state) {
    for (const auto& c : object.Components()) {
        // The kind is tested before the cast, which checks nothing itself.
        if (!c || !c->IsBehaviour() || c.get() == keep) continue;
        static_cast<engine::Behaviour*>(c.get())->SetEnabled(state);
    }
    if (anim) anim->SetEnabled(state);
}

}  // namespace game
