#pragma once

namespace engine {
class Animator;
class Behaviour;
class SceneObject;
}  // namespace engine

namespace game {

// Sets the enabled flag of every behaviour on the object except `keep`, then
// the animator's. Bodies, colliders and renderers are no behaviours and stay
// as they are; a switched-off behaviour keeps its timers and sequences.
void SwitchBehaviours(engine::SceneObject& object, const engine::Behaviour* keep, engine::Animator* anim,
                      bool state);

}  // namespace game
