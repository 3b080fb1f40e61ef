/*
 * Lets sprites that move in fixed steps be drawn between two steps. StepEnded records how far each
 * sprite moved, FrameEnded resets the starting mark so that moves made outside the steps aren't
 * counted in the next one, and DrawnAt holds the sprite back by the part of the step not yet due.
 */
#include "engine/render/MotionSmoothing.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteView.h"

namespace engine {

namespace {

template <class F>
void EachSprite(const World& world, F&& f) {
    for (const DrawList::Entry& e : DrawList::Entries(DrawKind::Sprite)) {
        auto* v = static_cast<SpriteView*>(e.component);
        if (&v->GetWorld() == &world) f(*v);
    }
}

}  // namespace

void MotionSmoothing::StepEnded(const World& world) {
    EachSprite(world, [](SpriteView& v) {
        Vec2 now = v.Object()->Position2D();
        SpriteView::Motion& m = v.motion;
        m.step = m.known ? now - m.mark : Vec2{0, 0};
        // A jump longer than kTeleport is shown at once instead of sliding across the view.
        if (m.step.Length() > kTeleport) m.step = {0, 0};
        m.mark = now;
        m.known = true;
    });
}

void MotionSmoothing::FrameEnded(const World& world) {
    EachSprite(world, [](SpriteView& v) {
        v.motion.mark = v.Object()->Position2D();
        v.motion.known = true;
    });
}

float MotionSmoothing::StepShare(const TimeState& time) {
    if (!(time.fixedDeltaTime > 0)) return 1;
    return std::clamp(static_cast<float>(time.accumulator / time.fixedDeltaTime), 0.f, 1.f);
}

Vec2 MotionSmoothing::DrawnAt(const SpriteView& view, float stepShare) {
    // With a step of 4 units and a share of 0.25, the sprite is drawn 3 units behind its position.
    return view.Object()->Position2D() - view.motion.step * (1 - stepShare);
}

}  // namespace engine
