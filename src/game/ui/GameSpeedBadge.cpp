/*
 * Turns the stored game speed percentage into the world's player speed and a label, checking every
 * frame and applying only a change.
 */
#include "game/ui/GameSpeedBadge.h"

#include <string>

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/locale/FillIn.h"
#include "game/player/Assists.h"

namespace game {

HILT_REGISTER(GameSpeedBadge, engine::Behaviour) {
    t.HILT_FIELD(label);
}

void GameSpeedBadge::OnStart() {
    if (!label) label = Object()->Get<engine::Text>();
    Apply(Assists::GameSpeed());
}

// The options can change it while the level is paused.
void GameSpeedBadge::OnFrame() {
    int percent = Assists::GameSpeed();
    if (percent != shown_) Apply(percent);
}

void GameSpeedBadge::OnDestroyed() {
    // Puts the factor back to normal, since Apply wrote it into the world's time rather than into
    // this object.
    GetWorld().GetTime().playerSpeed = 1;
}

void GameSpeedBadge::Apply(int percent) {
    shown_ = percent;
    // 80 percent becomes a factor of 0.8.
    GetWorld().GetTime().playerSpeed = static_cast<float>(percent) / 100.f;
    if (engine::Text* t = label.Get()) {
        t->text =
            percent == 100 ? std::string() : engine::FillIn("SPEED {0}", {std::to_string(percent) + "%"});
        t->enabled = percent != 100;
    }
}

}  // namespace game
