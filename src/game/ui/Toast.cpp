/*
 * Shows a short message by fading a GroupAlpha in and out. ShowText tweens to 1, and the end of
 * that tween calls FadeAlpha, which waits kHoldSeconds and tweens back to 0.
 */
#include "game/ui/Toast.h"

#include "engine/data/Reflect.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Text.h"

namespace game {

HILT_REGISTER(Toast, engine::Behaviour) {
    t.HILT_OP(ShowText).HILT_OP(FadeAlpha);
}

engine::GroupAlpha* Toast::Group() {
    engine::GroupAlpha* g = Object()->Get<engine::GroupAlpha>();
    return g ? g : Object()->Add<engine::GroupAlpha>();
}

// An object without a group yet counts as fully visible.
float Toast::Alpha() const {
    const engine::GroupAlpha* g = Object()->Get<engine::GroupAlpha>();
    return g ? g->alpha : 1.f;
}

void Toast::TweenAlpha(float to, float duration, float delay, bool fadeOutAfter) {
    // The callbacks run later, when the group or the toast may be gone, so they hold references
    // and check them instead of keeping raw pointers.
    engine::Ref<engine::GroupAlpha> group = Group();
    engine::Ref<Toast> self = this;
    auto handle = engine::Tweens::Get().Value(
        Object(), [group] { return group ? group->alpha : 0.f; },
        [group](float a) {
            if (group) group->alpha = a;
        },
        to, duration);
    handle.SetDelay(delay);
    if (fadeOutAfter)
        handle.SetOnComplete([self] {
            if (self) self->FadeAlpha();
        });
}

void Toast::OnStart() {
    // A tween of no length, to start out hidden.
    TweenAlpha(0.f, 0.f, 0.f, false);
}

std::vector<std::string>& Toast::ShownTexts() {
    static std::vector<std::string> shown;
    return shown;
}

void Toast::ShowText(std::string content) {
    // One list serves all toasts and stops growing at 1000 entries. The text is copied here before
    // it is moved away below.
    if (ShownTexts().size() < 1000) ShownTexts().push_back(content);
    if (engine::SceneObject* first = Object()->Child(0))
        if (auto* text = first->Get<engine::Text>()) text->SetText(std::move(content));
    TweenAlpha(1.f, kFadeSeconds, 0.f, true);
}

void Toast::FadeAlpha() {
    TweenAlpha(0.f, kFadeSeconds, kHoldSeconds, false);
}

}  // namespace game
