/*
 * Answers the activation of a map icon. A locked icon shakes and tells its unlock rule in a toast;
 * an open one has its number label read as the level, which goes to the quest dialog.
 */
#include "game/menus/QuestActivation.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "engine/data/Reflect.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/menus/DialogQuest.h"
#include "game/ui/SightSettings.h"
#include "game/ui/Toast.h"
#include "services/levelselect/LevelIcon.h"

namespace game {

void QuestActivation::Shake(engine::SceneObject& icon) {
    engine::Tweens& tweens = engine::Tweens::Get();
    // A tap during a shake must not take the shaken place for the rest one.
    if (tweens.IsTweening(&icon)) return;
    // The tween calls back in later frames, when the icon may be gone, so the callbacks hold a Ref
    // and look it up each time.
    engine::Ref<engine::SceneObject> target(&icon);
    const engine::Vec3 rest = icon.localPosition;
    auto place = [target, rest](float t) {
        if (engine::SceneObject* o = target.Get()) {
            // The sine makes kShakeTurns full swings while t runs from 0 to 1, and the last factor
            // shrinks them: at t = 0.5 the reach is half of kShakeWidth, at t = 1 it is zero, so
            // the final place(1) leaves the icon at rest.
            float dx = kShakeWidth * std::sin(t * kShakeTurns * 2.f * 3.14159265f) * (1.f - t);
            o->SetLocalPosition({rest.x + dx, rest.y, rest.z});
        }
    };
    // Shared, because the tween's getter and setter use the same value after this method has
    // returned.
    auto progress = std::make_shared<float>(0.f);
    tweens
        .Value(
            &icon, [progress] { return *progress; },
            [progress, place](float t) {
                *progress = t;
                place(t);
            },
            1.f, kShakeSeconds)
        .SetOnComplete([place] { place(1.f); });
}

void QuestActivation::Activate(services::LevelIcon& icon) {
    if (icon.IsLocked()) {
        // Reduced motion drops only the shake; the toast still gives the rule.
        if (!SightSettings::ReducedMotion()) Shake(*icon.Object());
        if (Toast* toast = Toast::InstanceIfAny()) toast->ShowText(icon.UnlockRule());
        return;
    }
    engine::SceneObject* label = icon.numberLabel.Get();
    const engine::Text* text = label ? label->Get<engine::Text>() : nullptr;
    int l = 0;
    const std::string& shown = text ? text->text : std::string();
    auto [end, ec] = std::from_chars(shown.data(), shown.data() + shown.size(), l);
    // The whole label must parse: "12" gives 12, while "12a" stops early and an empty label fails
    // at once.
    if (ec != std::errc() || end != shown.data() + shown.size()) {
        engine::Log::Warn("map icon '", icon.Object()->name, "': its number label \"", shown,
                          "\" is not a level number");
        return;
    }
    if (DialogQuest* quest = DialogQuest::Instance.Get()) quest->ShowQuest(l);
}

HILT_REGISTER(QuestActivation, services::IconActivation) {}

}  // namespace game
