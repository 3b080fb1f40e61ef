/*
 * Checks the easing curves at chosen points, then runs tweens on scene objects and plain floats
 * and looks at the values reached after a counted number of frames. A tween is set up through
 * Tweens::Get(), advances when World::Frame is called, and changes the object itself or goes
 * through the caller's getter and setter. With the default frame of 0.02 s, 0.5 s is 25 frames,
 * and several tests look at the last frame before an end as well as the end itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    double expected;
};

// Written out from the curves' definitions, in double precision.
double SpringAt(double t) {
    const double pi = 3.14159265358979323846;
    // At t = 1 the power is 0 and the last factor is 1, so the result is 1. At t = 0.5 it is
    // (0.7209 * 0.2176 + 0.5) * 1.6, about 1.051.
    return (std::sin(pi * t * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) * (1 + 1.2 * (1 - t));
}

void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << static_cast<int>(c.ease) << " at " << c.t;
}

class CoreEase : public ::testing::TestWithParam<EaseCase> {};

TEST_P(CoreEase, ValueAt) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EaseProgress(c.ease, c.t), c.expected, 1e-5) << "t = " << c.t;
}

// Progress outside 0 to 1 is clamped: Linear at 1.7 gives 1 and Spring at -0.5 gives 0. The bounce
// samples at 0.2, 0.5, 0.8 and 0.95 take one point from each of the curve's four arcs, for example
// 7.5625 * 0.2 * 0.2 = 0.3025, and 1 / 2.75 is where the first two arcs meet.
INSTANTIATE_TEST_SUITE_P(
    Curves, CoreEase,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3}, EaseCase{Ease::Linear, 1.7f, 1},
                      EaseCase{Ease::Spring, 0, 0}, EaseCase{Ease::Spring, 0.1f, SpringAt(0.1)},
                      EaseCase{Ease::Spring, 0.25f, SpringAt(0.25)}, EaseCase{Ease::Spring, 0.5f, 1.0510158},
                      EaseCase{Ease::Spring, 0.75f, SpringAt(0.75)},
                      EaseCase{Ease::Spring, 0.9f, SpringAt(0.9)}, EaseCase{Ease::Spring, 1, 1},
                      EaseCase{Ease::Spring, -0.5f, 0}, EaseCase{Ease::Spring, 3, 1},
                      EaseCase{Ease::OutBounce, 0, 0}, EaseCase{Ease::OutBounce, 0.2f, 0.3025},
                      EaseCase{Ease::OutBounce, 1 / 2.75f, 1}, EaseCase{Ease::OutBounce, 0.5f, 0.765625},
                      EaseCase{Ease::OutBounce, 0.8f, 0.94}, EaseCase{Ease::OutBounce, 0.95f, 0.98453125},
                      EaseCase{Ease::OutBounce, 1, 1}, EaseCase{Ease::OutBounce, 1.5f, 1}));

TEST(CoreEaseShape, SpringOvershootsThenSettles) {
    // It passes 1 before the end and comes back to exactly 1.
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, EaseProgress(Ease::Spring, i / 100.f));
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(EaseProgress(Ease::Spring, 1), 1.f);
    EXPECT_NEAR(EaseProgress(Ease::Spring, 0.5f), 1.05, 0.005);
}

class CoreTween : public ::testing::Test {
protected:
    static void Run(World& w, int frames, float dt = 0.02f) {
        for (int i = 0; i < frames; ++i) w.Frame(dt);
    }
};

TEST_F(CoreTween, ScaleWithSpringEndsExactlyOnTime) {
    World w;
    SceneObject* o = w.CreateObject("Dialog");
    o->localScale = {0, 0, 0};
    int done = 0;
    Tweens::Get().Scale(o, {1, 1, 1}, 0.5f).SetEase(Ease::Spring).SetOnComplete([&] { ++done; });
    // One long frame takes the tween to half of its 0.5 s. The next three bring it to 0.30 s and
    // ten of 0.02 s complete it, so uneven frames must add up to the same end.
    w.Frame(0.25f);
    EXPECT_NEAR(o->localScale.x, SpringAt(0.5), 1e-5);
    EXPECT_EQ(done, 0);
    w.Frame(0.02f);
    w.Frame(0.02f);
    w.Frame(0.01f);
    EXPECT_EQ(done, 0);
    Run(w, 10, 0.02f);  // 0.5 s in frames of 0.02
    // Compared exactly: the last step must land on the target itself, not near it.
    EXPECT_EQ(o->localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::Get().Count(), 0u);
    EXPECT_FALSE(Tweens::Get().IsTweening(o));
}

TEST_F(CoreTween, TweensCountWholeFrames) {
    // 25 frames of 0.02 make the 0.5 s the dialogs open in.
    World w;
    SceneObject* o = w.CreateObject("Star");
    o->localScale = {0, 0, 0};
    int done = 0;
    Tweens::Get().Scale(o, {1, 1, 1}, 0.5f).SetEase(Ease::OutBounce).SetOnComplete([&] { ++done; });
    Run(w, 24);
    EXPECT_EQ(done, 0);
    Run(w, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(o->localScale, (Vec3{1, 1, 1}));
}

TEST_F(CoreTween, StartsFromTheValueAtTheEndOfTheDelay) {
    World w;
    SceneObject* o = w.CreateObject("Toast");
    float alpha = 1;
    Tweens::Get()
        .Value(
            o, [&] { return alpha; }, [&](float v) { alpha = v; }, 0, 0.5f)
        .SetDelay(2);
    Run(w, 99);
    EXPECT_EQ(alpha, 1);
    alpha = 0.5f;  // changed during the delay
    Run(w, 1);     // the delay ends at 2 s
    Run(w, 13);
    // The start value is read when the delay ends, so it is 0.5, not 1. Thirteen frames are 0.26 s
    // of the 0.5 s, which leaves 0.5 * 0.48 = 0.24.
    EXPECT_NEAR(alpha, 0.5f * (1 - 0.26f / 0.5f), 1e-4);
    EXPECT_EQ(Tweens::Get().Count(), 1u);
    Run(w, 12);
    EXPECT_EQ(alpha, 0);
    EXPECT_EQ(Tweens::Get().Count(), 0u);
}

TEST_F(CoreTween, ZeroDurationSetsAtOnce) {
    World w;
    SceneObject* o = w.CreateObject("Toast");
    float alpha = 1;
    bool done = false;
    Tweens::Get()
        .Value(
            o, [&] { return alpha; }, [&](float v) { alpha = v; }, 0, 0)
        .SetOnComplete([&] { done = true; });
    w.Frame(0.02f);
    EXPECT_EQ(alpha, 0);
    EXPECT_TRUE(done);
}

TEST_F(CoreTween, CompletionCanChainAnotherTween) {
    World w;
    SceneObject* o = w.CreateObject("Toast");
    float alpha = 0;
    auto get = [&] { return alpha; };
    auto set = [&](float v) { alpha = v; };
    Tweens::Get().Value(o, get, set, 1, 0.5f).SetOnComplete([&] {
        // The callback adds a tween from inside World::Frame, at frame 25. Its delay fills the
        // next 100 frames and its fade 25 more, so alpha reaches 0 on frame 150.
        Tweens::Get().Value(o, get, set, 0, 0.5f).SetDelay(2);
    });
    Run(w, 25);
    EXPECT_EQ(alpha, 1);
    Run(w, 100);
    EXPECT_NEAR(alpha, 1, 1e-4);
    Run(w, 24);
    EXPECT_GT(alpha, 0);
    Run(w, 1);
    EXPECT_EQ(alpha, 0);
}

TEST_F(CoreTween, PingPongGoesThereAndBack) {
    World w;
    SceneObject* endless = w.CreateObject("Platform");
    SceneObject* twice = w.CreateObject("Twice");
    // Without an argument the ping-pong has no end; an argument of 1 means a single trip there and
    // back, 2 s in all, after which the callback runs once.
    Tweens::Get().MoveY(endless, 4, 1).SetPingPong();
    int done = 0;
    Tweens::Get().MoveX(twice, 2, 1).SetPingPong(1).SetOnComplete([&] { ++done; });
    Run(w, 25);
    EXPECT_NEAR(endless->localPosition.y, 2, 1e-4);
    Run(w, 25);
    EXPECT_NEAR(endless->localPosition.y, 4, 1e-4);
    EXPECT_NEAR(twice->localPosition.x, 2, 1e-4);
    Run(w, 25);
    EXPECT_NEAR(endless->localPosition.y, 2, 1e-4);
    Run(w, 25);
    EXPECT_NEAR(endless->localPosition.y, 0, 1e-4);
    EXPECT_NEAR(twice->localPosition.x, 0, 1e-4);
    EXPECT_EQ(done, 1);
    Run(w, 500);
    EXPECT_NEAR(endless->localPosition.y, 0, 1e-3);
    EXPECT_EQ(endless->localPosition.x, 0);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Tweens::Get().IsTweening(endless));
    EXPECT_FALSE(Tweens::Get().IsTweening(twice));
}

TEST_F(CoreTween, FollowsGameTime) {
    World w;
    SceneObject* scaled = w.CreateObject("Scaled");
    SceneObject* unscaled = w.CreateObject("Unscaled");
    Tweens::Get().MoveLocalX(scaled, 1, 1);
    Tweens::Get().MoveLocalX(unscaled, 1, 1).SetIgnoreTimeScale();
    Time::SetTimeScale(0);
    Run(w, 25);
    EXPECT_EQ(scaled->localPosition.x, 0);
    EXPECT_NEAR(unscaled->localPosition.x, 0.5, 1e-4);
    Time::SetTimeScale(0.5f);
    Run(w, 50);
    EXPECT_NEAR(scaled->localPosition.x, 0.5, 1e-4);
}

TEST_F(CoreTween, DestroyedObjectsTweensEnd) {
    World w;
    SceneObject* o = w.CreateObject("Gone");
    bool done = false;
    Tweens::Get().Move(o, {5, 0, 0}, 1).SetOnComplete([&] { done = true; });
    Tweens::Get().Scale(o, {2, 2, 2}, 1);
    Run(w, 10);
    w.Destroy(o);
    // These 1.2 s run well past the planned end of both tweens, so a completion that was merely
    // late would show up too.
    Run(w, 60);
    EXPECT_EQ(Tweens::Get().Count(), 0u);
    EXPECT_FALSE(done);
}

TEST_F(CoreTween, CancelAndKinds) {
    World w;
    SceneObject* parent = w.CreateObject("Parent");
    parent->localPosition = {10, 0, 0};
    SceneObject* o = w.CreateObject("O", parent);
    o->localPosition = {0, 3, 0};
    // Move takes a world position: with the parent at x = 10, the target 12 becomes local x = 2.
    Tweens::Get().Move(o, {12, 0, 0}, 1);
    Run(w, 50);
    EXPECT_NEAR(o->Position().x, 12, 1e-4);
    EXPECT_NEAR(o->localPosition.x, 2, 1e-4);
    EXPECT_NEAR(o->localPosition.y, 0, 1e-4);

    Tweens::Get().RotateAround(o, {0, 0, 1}, 90, 1);
    Tweens::Get().MoveY(o, 5, 1);
    Run(w, 25);
    // Cancelling by object drops both running tweens halfway and leaves the values as they stand,
    // 45 degrees and 2.5, rather than jumping to an end.
    Tweens::Get().Cancel(o);
    Run(w, 25);
    EXPECT_NEAR(o->localRotation.z, 45, 1e-3);
    EXPECT_NEAR(o->Position().y, 2.5, 1e-3);
    EXPECT_NEAR(o->Position().x, 12, 1e-4);  // one axis only
    EXPECT_EQ(Tweens::Get().Count(), 0u);

    auto h = Tweens::Get().MoveLocalY(o, 1, 1);
    Tweens::Get().Cancel(h.Id());
    // Had the tween still been running, this frame would have moved y by 1.5 * 0.02 = 0.03, well
    // beyond the tolerance.
    w.Frame(0.02f);
    EXPECT_NEAR(o->localPosition.y, 2.5, 1e-3);
}

}  // namespace
