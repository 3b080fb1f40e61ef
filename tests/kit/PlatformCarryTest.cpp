// A character standing on a platform that a tween moves up and down: frames
// at 60 per second, physics at 50, so some frames have no physics step.
#include <gtest/gtest.h>

#include <cmath>

#include "KitTestWorld.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::SceneObject;
using kittest::KitWorld;

constexpr float kFrame = 1.f / 60;
constexpr float kPlatformHalfHeight = 0.25f;
constexpr float kHeroHalfHeight = 0.75f;

class PlatformCarryTest : public KitWorld {
protected:
    SceneObject* Platform(float y) {
        SceneObject* p = Object("Platform", {0, y}, kittest::kGroundLayer);
        auto* body = p->Add<engine::Body>();
        body->bodyType = engine::BodyType::Kinematic;
        p->Add<engine::BoxCollider>()->size = {3, 2 * kPlatformHalfHeight};
        return p;
    }
    // Feet minus the platform's top: 0 is standing on it, below 0 sunk in.
    float Gap(const SceneObject* hero, const SceneObject* platform) const {
        return (hero->Position().y - kHeroHalfHeight) - (platform->Position().y + kPlatformHalfHeight);
    }
    struct Ride {
        float lowestGap = 1e9f, highestGap = -1e9f, largestJump = 0;
        int airborneFrames = 0;
    };
    // Rides for `seconds`, leaving out the frames around each turn of the tween.
    Ride RideFor(kit::Character* hero, SceneObject* platform, float seconds, float legSeconds) {
        Ride r;
        auto* ctrl = hero->Object()->Get<kit::CharacterController>();
        float previous = Gap(hero->Object(), platform);
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        const int legFrames = static_cast<int>(legSeconds / kFrame + 0.5f);
        for (int i = 1; i <= frames; ++i) {
            world.Frame(kFrame);
            float gap = Gap(hero->Object(), platform);
            if (!ctrl->Grounded()) ++r.airborneFrames;
            int fromTurn = i % legFrames;
            bool nearTurn = fromTurn <= 2 || fromTurn >= legFrames - 2;
            if (!nearTurn) r.largestJump = std::max(r.largestJump, std::abs(gap - previous));
            r.lowestGap = std::min(r.lowestGap, gap);
            r.highestGap = std::max(r.highestGap, gap);
            previous = gap;
        }
        return r;
    }
};

TEST_F(PlatformCarryTest, RidesARisingAndSinkingPlatformWithoutSinkingOrJitter) {
    struct Case {
        float travel, legSeconds;
    };
    for (Case c : {Case{4, 2}, Case{2, 0.5f}, Case{-3, 1.5f}}) {
        SCOPED_TRACE(testing::Message() << "travel " << c.travel << " in " << c.legSeconds << " s");
        SceneObject* platform = Platform(c.travel < 0 ? 6.f : 1.f);
        kit::Character* hero = Hero({0, platform->Position().y + kPlatformHalfHeight + kHeroHalfHeight});
        for (int i = 0; i < 30; ++i) world.Frame(kFrame);  // settles on the platform
        const float rest = Gap(hero->Object(), platform);  // Box2D's contact skin
        ASSERT_NEAR(rest, 0, 0.02f);
        engine::Tweens::Get()
            .MoveY(platform, platform->Position().y + c.travel, c.legSeconds)
            .SetEase(engine::Ease::Linear)
            .SetPingPong(-1);
        const float perFrame = std::abs(c.travel) / c.legSeconds * kFrame;
        Ride r = RideFor(hero, platform, 4 * c.legSeconds, c.legSeconds);
        EXPECT_EQ(r.airborneFrames, 0);
        // Drawn a frame behind the tween at most: never deeper or higher than one frame's travel.
        EXPECT_GT(r.lowestGap - rest, -perFrame - 0.006f);
        EXPECT_LT(r.highestGap - rest, perFrame + 0.006f);
        // Between turns the gap holds still from frame to frame.
        EXPECT_LT(r.largestJump, 0.006f);
        world.Destroy(platform);
        world.Destroy(hero->Object());
        world.Frame(kFrame);
    }
}

TEST_F(PlatformCarryTest, AFrozenOrUncarriedCharacterIsLeftBehind) {
    for (bool frozen : {true, false}) {
        SCOPED_TRACE(frozen ? "frozen" : "not carried");
        SceneObject* platform = Platform(1);
        kit::Character* hero = Hero({0, 1 + kPlatformHalfHeight + kHeroHalfHeight});
        for (int i = 0; i < 30; ++i) world.Frame(kFrame);
        auto* ctrl = hero->Object()->Get<kit::CharacterController>();
        if (frozen)
            ctrl->SetFrozen(true);
        else
            ctrl->carriedByPlatforms = false;
        float x0 = hero->Object()->Position().x;
        engine::Tweens::Get().MoveX(platform, 1, 0.5f).SetEase(engine::Ease::Linear);
        for (int i = 0; i < 30; ++i) world.Frame(kFrame);
        EXPECT_NEAR(hero->Object()->Position().x, x0, 0.05f);
        world.Destroy(platform);
        world.Destroy(hero->Object());
        world.Frame(kFrame);
    }
}

}  // namespace
