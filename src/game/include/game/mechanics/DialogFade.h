#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace game {

// A sign whose panel fades in whenever the hero walks into its trigger,
// holds for 2 s and fades out.
class DialogFade : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> dialog;

    void ShowDialog();
    void FadeAlpha();

    void OnStart() override;
    void OnTriggerEntered(engine::Collider& other) override;

private:
    void TweenAlpha(float to, float duration, float delay, bool thenFadeOut);
};

}  // namespace game
