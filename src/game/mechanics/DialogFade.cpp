/*
 * Fades a dialog panel in when the player enters the trigger, holds it, then fades it out again.
 * Each fade goes through TweenAlpha, and the end of the fade in calls FadeAlpha, so one ShowDialog
 * runs the whole cycle. OnStart takes the same path with zero duration to begin at alpha 0.
 */
#include "game/mechanics/DialogFade.h"

#include "engine/data/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GroupAlpha.h"
#include "game/state/Tags.h"

namespace game {

namespace {
constexpr float kFade = 0.5f;
constexpr float kHold = 2;
}  // namespace

HILT_REGISTER(DialogFade, engine::Behaviour) {
    t.HILT_FIELD(dialog).HILT_OP(ShowDialog).HILT_OP(FadeAlpha);
}

void DialogFade::OnStart() {
    TweenAlpha(0, 0, 0, false);
}

void DialogFade::OnTriggerEntered(engine::Collider& other) {
    if (other.Object() && other.Object()->tag == Tags::Player) ShowDialog();
}

void DialogFade::ShowDialog() {
    TweenAlpha(1, kFade, 0, true);
}

void DialogFade::FadeAlpha() {
    // kHold is the tween's delay, so the panel stays up for 2 s before the 0.5 s fade: 3 s from
    // trigger to gone.
    TweenAlpha(0, kFade, kHold, false);
}

// The panel's GroupAlpha fades the panel and every graphic and text below it.
void DialogFade::TweenAlpha(float to, float duration, float delay, bool thenFadeOut) {
    engine::SceneObject* panel = dialog.Get();
    if (!panel) return;
    auto* group = panel->Get<engine::GroupAlpha>();
    if (!group) group = panel->Add<engine::GroupAlpha>();
    // The tween outlives this call, so its callbacks hold Refs and test them before touching the
    // panel or this component.
    engine::Ref<engine::GroupAlpha> ref(group);
    engine::Ref<DialogFade> self(this);
    auto handle = engine::Tweens::Get().Value(
        panel, [ref] { return ref ? ref->alpha : 0.f; },
        [ref](float a) {
            if (ref) ref->alpha = a;
        },
        to, duration);
    handle.SetDelay(delay);
    if (thenFadeOut)
        handle.SetOnComplete([self] {
            if (self) self->FadeAlpha();
        });
}

}  // namespace game
