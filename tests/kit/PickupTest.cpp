/*
 * Walks characters and a crate into a gem and checks who picks it up, in what order the steps of a
 * pick happen and what is left out when sound and effect are empty. The event listener, a probe on
 * the spawned effect and the item's own pick method each append a line to one shared list, and
 * that list is compared as a whole. The list outlives a single test, so the fixture empties it
 * before building anything else.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "KitTestWorld.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "kit/events/EventListener.h"
#include "kit/events/PickedItemEvent.h"
#include "kit/items/Pickup.h"

namespace {

using engine::SceneObject;
using kittest::KitWorld;

std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
}

// Needs its audio pointer set before the first event, since the handler reads the sound count
// through it. The world is kept by reference so the handler can look for the effect at the moment
// the event arrives.
struct PickHeard : kit::EventListener<kit::PickedItemEvent> {
    std::vector<kit::PickedItemEvent> events;
    engine::AudioPlayer* audio = nullptr;
    engine::World& world;
    explicit PickHeard(engine::World& w) : world(w) { kit::ListenTo<kit::PickedItemEvent>(w, this); }
    void OnEvent(const kit::PickedItemEvent& e) override {
        events.push_back(e);
        // The bool becomes 1 or 0 as text, so the line tells whether the sound and the effect were
        // already there.
        Steps().push_back("event sound=" + std::to_string(audio->PlayedEffectCount()) +
                          " effect=" + std::to_string(world.FindByName("Sparkle") != nullptr));
    }
};

// On the pick effect: writes down whether the sound had started when the effect was made.
class KitEffectProbe : public engine::Behaviour {
public:
    void OnCreate() override {
        auto* audio = GetWorld().GetModule<engine::AudioPlayer>();
        Steps().push_back("effect sound=" + std::to_string(audio->PlayedEffectCount()));
    }
};
// The effect template names this type by string, so it has to be registered before the template is
// spawned.
HILT_REGISTER(KitEffectProbe, engine::Behaviour) {}

// Writes down what had happened when its own Pick ran.
class ProbeItem : public kit::Pickup {
public:
    int picks = 0;

protected:
    void Pick() override {
        ++picks;
        // Records the active flag because the gem is switched off by the pick as well: 1 proves
        // that this ran before the deactivation.
        Steps().push_back(std::string("pick active=") + (Object()->ActiveSelf() ? "1" : "0"));
    }
};

class PickupTest : public KitWorld {
protected:
    PickupTest() {
        Steps().clear();
        engine::Resources::AddTemplate(
            "KitTest/Sparkle",
            nlohmann::json::parse(R"({"name": "Sparkle", "components": [{"type": "KitEffectProbe"}]})"));
        heard.audio = audio;
        Ground();
        SceneObject* o = Object("Gem", {4, 0.75f});
        o->localRotation = {0, 0, 45};
        auto* c = o->Add<engine::CircleCollider>();
        c->radius = 0.4f;
        c->isTrigger = true;
        item = o->Add<ProbeItem>();
        item->pickSound = engine::SoundName{{"coin"}};
        item->pickEffect = engine::TemplateRef{"KitTest/Sparkle"};
    }
    // Built after the base class's world, which it needs, and destroyed before it. The constructor
    // body then fills in its audio pointer.
    PickHeard heard{world};
    ProbeItem* item = nullptr;
};

TEST_F(PickupTest, PlayerCharacterPicksWithSoundEffectEventPickThenDeactivation) {
    kit::Character* hero = Hero({1, 0.75f});
    Frames(2);
    hero->FindAbility<kit::WalkAbility>()->walkInput = 1;
    Seconds(1);
    ASSERT_EQ(item->picks, 1);
    // Read together, the lines fix the order: the sound had started when the effect was made, both
    // existed when the event came, and the item's own pick ran last on a still active gem.
    EXPECT_EQ(Steps(),
              (std::vector<std::string>{"effect sound=1", "event sound=1 effect=1", "pick active=1"}));
    EXPECT_FALSE(item->Object()->ActiveSelf());
    ASSERT_EQ(heard.events.size(), 1u);
    EXPECT_EQ(heard.events[0].itemName, "Gem");
    EXPECT_EQ(heard.events[0].picker.Get(), hero->Object());
    ASSERT_FALSE(audio->PlayedEffects().empty());
    EXPECT_EQ(audio->PlayedEffects().back().clip, "coin");
    EXPECT_FLOAT_EQ(audio->PlayedEffects().back().position.x, 4);
    SceneObject* fx = world.FindByName("Sparkle");
    ASSERT_NE(fx, nullptr);
    EXPECT_FLOAT_EQ(fx->Position().x, 4);
    EXPECT_NEAR(fx->RotationZ(), 45, 1e-3);
}

TEST_F(PickupTest, OtherCollidersAreIgnored) {
    kit::Character* enemy = Enemy({1, 0.75f});
    SceneObject* crate = Object("Crate", {7, 0.75f});
    auto* body = crate->Add<engine::Body>();
    body->gravityScale = 0;
    // At -3 for 1.5 s the crate can cover 4.5 units, enough to get from x 7 to the gem at 4, while
    // the enemy walks in from the other side.
    body->velocity = {-3, 0};
    crate->Add<engine::BoxCollider>();
    Frames(2);
    enemy->FindAbility<kit::WalkAbility>()->walkInput = 1;
    Seconds(1.5f);
    EXPECT_EQ(item->picks, 0);
    EXPECT_TRUE(item->Object()->ActiveSelf());
    EXPECT_TRUE(heard.events.empty());
}

TEST_F(PickupTest, EffectsOffStillPicksWithoutSound) {
    item->pickSound = {};
    item->pickEffect = {};
    kit::Character* hero = Hero({1, 0.75f});
    Frames(2);
    hero->FindAbility<kit::WalkAbility>()->walkInput = 1;
    Seconds(1);
    EXPECT_EQ(item->picks, 1);
    EXPECT_EQ(audio->PlayedEffectCount(), 0u);
    EXPECT_EQ(world.FindByName("Sparkle"), nullptr);
}

}  // namespace
