/*
 * Draws a boss's health as a world-space line that shrinks towards its left end and blends from
 * the `full` to the `low` colour, with an optional wider line behind it as a frame. Each frame
 * reads the health afresh, and both lines are hidden at zero.
 */
#include "game/enemies/BossHealthBar.h"

#include "engine/data/Reflect.h"
#include "engine/render/LineView.h"
#include "engine/scene/SceneObject.h"
#include "kit/health/Health.h"

namespace game {

HILT_REGISTER(BossHealthBar, engine::Behaviour) {
    t.HILT_FIELD(width).HILT_FIELD(full).HILT_FIELD(low).HILT_FIELD(frame).HILT_FIELD(border);
}

// Health on the bar's own object comes first, then its parent's; grandparents are not searched.
kit::Health* BossHealthBar::TrackedHealth() const {
    if (kit::Health* h = Object()->Get<kit::Health>()) return h;
    engine::SceneObject* parent = Object()->Parent();
    return parent ? parent->Get<kit::Health>() : nullptr;
}

float BossHealthBar::Fraction() const {
    const kit::Health* h = TrackedHealth();
    if (!h || h->maximumHealth <= 0) return 0;
    return engine::Clamp01(static_cast<float>(h->currentHealth) / static_cast<float>(h->maximumHealth));
}

void BossHealthBar::OnStart() {
    // Sets up the lines at once, before the first regular frame update.
    OnFrame();
}

void BossHealthBar::OnFrame() {
    engine::LineView* line = Object()->Get<engine::LineView>();
    if (!line) return;
    float f = Fraction();
    // Drawn in the world so the bar reads left to right whichever way the boss faces.
    line->worldSpace = true;
    engine::Vec2 at = Object()->Position2D();
    line->start = {at.x - width / 2, at.y};
    // With width 2, a centre at x = 10 and a quarter of the health left, the line runs from 9 to
    // 9.5.
    line->end = {at.x - width / 2 + width * f, at.y};
    line->enabled = f > 0;
    line->color = {low.r + (full.r - low.r) * f, low.g + (full.g - low.g) * f, low.b + (full.b - low.b) * f,
                   1};
    if (engine::LineView* back = frame.Get()) {
        back->worldSpace = true;
        back->start = {at.x - width / 2 - border, at.y};
        back->end = {at.x + width / 2 + border, at.y};
        back->width = line->width + 2 * border;
        // One order lower puts the frame behind the bar.
        back->sortingOrder = line->sortingOrder - 1;
        back->enabled = f > 0;
    }
}

}  // namespace game
