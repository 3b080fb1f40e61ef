// The shipped Level 1 built in-process (the shared level content plus its
// Tiled map), played through the real HUD buttons and templates.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/input/InputModule.h"
#include "engine/log/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Scenes.h"
#include "engine/tiled/TiledLevelBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"
#include "game/pickups/Coin.h"
#include "game/pickups/ItemManager.h"
#include "game/pickups/MargnetItem.h"
#include "game/pickups/StarItem.h"
#include "game/pickups/SwordItem.h"
#include "game/player/CheckPointPlus.h"
#include "game/player/PlayerControler.h"
#include "game/player/VictoryPoint.h"
#include "game/state/GameManagerCustom.h"
#include "kit/health/ContactDamage.h"
#include "kit/health/Health.h"
#include "kit/level/LevelManager.h"
#include "kit/ui/TouchButton.h"
#include "services/levelselect/LevelProfile.h"

namespace {

using engine::SceneObject;

// Plays whole levels from the project's own content, in frames of 1/60 s. Load builds a scene and
// finds the hero; Down, Up and Press then send touches to the centre of a HUD button, so an order
// travels through the UI to the player's components as it does in play. Results are read from the
// game manager, the knife pool, the dialogs and the hero. The project, the prefs and the magnet
// flag are global, so SetUp and TearDown put them back around each test.
class ShippedLevelTest : public testing::Test {
protected:
    void SetUp() override {
        // A copy of the global project, which Load below overwrites and TearDown restores.
        saved = engine::Project::Get();
        engine::Log::SetQuiet(true);
        engine::Prefs::Global().DeleteAll();
        ClearProfile();
        engine::LoadReport report;
        // A fatal failure here skips the test's body, but TearDown still runs and restores the
        // globals.
        ASSERT_TRUE(engine::Project::Get().Load(engine::Resources::ContentPath("project.json"), report));
        // Has to be in place before Load, because the levels get their road from a Tiled map.
        engine::InstallTiledLevelLoader();
        world.AddModule(std::make_unique<engine::PhysicsWorld>());
        world.AddModule(std::make_unique<engine::AudioPlayer>());
        engine::AnimatorSystem::For(world);
    }
    void TearDown() override {
        // Drops any finger a test left pressed, as the pointer state is reached through static
        // calls and would carry over into the next test.
        engine::UiEvents::CancelAll();
        ClearProfile();
        engine::Prefs::Global().DeleteAll();
        // The flag is static and outlives the world, so a magnet picked up in one test would
        // otherwise still pull in the next.
        game::MargnetItem::isHit = false;
        engine::Project::Get() = saved;
        engine::Log::SetQuiet(false);
    }
    static void ClearProfile() {
        auto& prefs = engine::Prefs::Global();
        for (auto& [key, value] : prefs.Records(services::LevelProfile::kTable))
            prefs.DeleteRecord(services::LevelProfile::kTable, key);
    }
    void Load(const std::string& scene) {
        engine::LoadReport report;
        bool ok = world.GetScenes().LoadNow(scene, &report);
        // Each load error is reported as its own failure before the assert, so the log shows what
        // went wrong and not only that loading failed. An error also fails the test when the scene
        // did load.
        for (const auto& e : report.errors) ADD_FAILURE() << e;
        ASSERT_TRUE(ok);
        // Every test therefore starts two frames into the level, and these count towards the knife
        // button's first 0.2 s.
        Frames(2);
        hero = world.FindByTag("Player");
        ASSERT_NE(hero, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.f / 60);
    }
    // Rounds to the nearest frame, so a product that lands just under a whole number loses none:
    // 0.3 s is 18 frames, 0.25 s is 15.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    SceneObject* Button(const std::string& name) {
        SceneObject* b = world.FindByPath("Canvas/HUD/" + name);
        if (!b) ADD_FAILURE() << "no button " << name;
        return b;
    }
    void Down(const std::string& name, int finger) {
        // The finger number ties a press to its release, which lets two buttons be held at the
        // same time.
        engine::UiEvents::PointerDown(finger, Button(name)->Get<engine::UiRect>()->CanvasRect().Center());
    }
    void Up(const std::string& name, int finger) {
        engine::UiEvents::PointerUp(finger, Button(name)->Get<engine::UiRect>()->CanvasRect().Center());
    }
    void Press(const std::string& name, int finger = 1) {
        Down(name, finger);
        Up(name, finger);
    }
    template <class T>
    int Count() {
        return static_cast<int>(world.FindAll<T>().size());
    }
    size_t KnivesOut() {
        engine::ObjectPool* p = engine::Pools::Find("Bullet");
        return p ? p->SpawnedCount() : 0;
    }
    bool DialogOpen(const std::string& name) const {
        // Dialogs are looked up under each root in turn. The first match decides, and a dialog
        // that isn't there counts as closed.
        for (SceneObject* r : world.Roots())
            if (SceneObject* d = r->Find(name)) return d->ActiveSelf();
        return false;
    }
    game::GameManagerCustom* Gm() { return game::GameManagerCustom::Instances.Get(); }
    SceneObject* FirstSnail() {
        for (SceneObject* o : world.FindAllByTag("Enemy")) return o;
        return nullptr;
    }
    void PutHero(float x) {
        hero->SetPosition({x, 3.8f, 0});
        // Clears the speed as well, so that a run or fall from before the move does not carry the
        // hero off the new spot.
        if (auto* b = hero->Get<engine::Body>()) b->SetVelocity({0, 0});
    }

    engine::Project saved;
    engine::World world;
    SceneObject* hero = nullptr;
};

TEST_F(ShippedLevelTest, EachLevelHoldsEveryPieceOfTheRoad) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        Load("Level " + std::to_string(level));
        EXPECT_EQ(Gm()->currentLevel, level);
        EXPECT_NE(hero->Get<game::PlayerControler>(), nullptr);
        EXPECT_GE(Count<game::Coin>(), 20);
        EXPECT_GE(Count<game::StarItem>(), 3);
        EXPECT_GE(Count<game::SwordItem>(), 1);
        EXPECT_GE(Count<game::MargnetItem>(), 1);
        EXPECT_GE(Count<game::CheckPointPlus>(), 1);
        EXPECT_EQ(Count<game::ItemManager>(), 1);
        int goals = 0, pits = 0;
        // Goals and pits share one component and differ only in currentPoint; whatever is not a
        // Victory point counts as a pit.
        for (auto* v : world.FindAll<game::VictoryPoint>())
            (v->currentPoint == game::TypePoint::Victory ? goals : pits)++;
        EXPECT_EQ(goals, 1);
        EXPECT_GE(pits, 1);
        SceneObject* snail = FirstSnail();
        ASSERT_NE(snail, nullptr);
        EXPECT_NE(snail->Get<kit::ContactDamage>(), nullptr);
    }
}

TEST_F(ShippedLevelTest, TwoFingersRunAndJumpAtOnce) {
    Load("Level 1");
    float x0 = hero->Position().x;
    Down("ButtonRight", 1);
    Seconds(0.3f);
    Down("ButtonJump", 2);
    Up("ButtonJump", 2);
    Seconds(0.2f);
    EXPECT_GT(hero->Position().y, 4.5f);
    // Half a second at 6 units per second is about 3 units, so 2.5 shows that the run went on
    // while the second finger tapped jump.
    EXPECT_GT(hero->Position().x, x0 + 2.5f);
    Up("ButtonRight", 1);
}

TEST_F(ShippedLevelTest, KnifeButtonSpendsOneKnifeAndThrowsOneUntilNoneIsLeft) {
    Load("Level 1");
    // Waits out the button's first 0.2 s, in which it refuses to spend.
    Seconds(0.3f);
    SceneObject* knifeButton = Button("ButtonShotKnife");
    // Starts with three knives: after the first press 2 are left and 1 is out, after the third 0
    // are left and 3 are out. The three presses take under a second, so the first knife is still
    // flying when the last is counted.
    for (int left = 2; left >= 0; --left) {
        Press("ButtonShotKnife");
        Frames(1);
        EXPECT_EQ(Gm()->Swords, left);
        EXPECT_EQ(KnivesOut(), size_t(3 - left));
        // Long enough for the button's cooldown to pass before the next press.
        Seconds(0.25f);
    }
    EXPECT_FALSE(knifeButton->Get<kit::TouchButton>()->Enabled());
    EXPECT_EQ(knifeButton->Get<engine::Image>()->color, (engine::Color{0, 0, 0, 1}));
    Seconds(2.1f);  // the thrown knives are back in the pool
    // With the pool empty again, a knife thrown by the next press could not hide among the earlier
    // ones.
    ASSERT_EQ(KnivesOut(), 0u);
    Press("ButtonShotKnife");
    Frames(1);
    EXPECT_EQ(Gm()->Swords, 0);
    EXPECT_EQ(KnivesOut(), 0u);
    // A sword pickup gives the button back.
    game::SwordItem* sword = world.FindFirst<game::SwordItem>();
    ASSERT_NE(sword, nullptr);
    // Only the x of the pickup is used; PutHero sets its own height.
    PutHero(sword->Object()->Position().x);
    Frames(2);
    EXPECT_EQ(Gm()->Swords, 1);
    EXPECT_TRUE(knifeButton->Get<kit::TouchButton>()->Enabled());
    EXPECT_EQ(knifeButton->Get<engine::Image>()->color, (engine::Color{1, 1, 1, 1}));
    Press("ButtonShotKnife");
    Frames(1);
    EXPECT_EQ(Gm()->Swords, 0);
    EXPECT_EQ(KnivesOut(), 1u);
}

TEST_F(ShippedLevelTest, KnifeButtonThrowsNothingWhileItRefusesToSpend) {
    Load("Level 1");
    // With the two frames from Load this is about 0.07 s. The press must then do nothing at all: a
    // knife thrown but not counted, or counted but not thrown, fails one of the two checks.
    Frames(2);  // inside the button's first 0.2 s
    Press("ButtonShotKnife");
    Frames(1);
    EXPECT_EQ(Gm()->Swords, 3);
    EXPECT_EQ(KnivesOut(), 0u);
    Seconds(0.3f);
    Press("ButtonShotKnife");
    Frames(1);
    Press("ButtonShotKnife");  // within the cooldown of the first
    Frames(1);
    // One of the two presses was accepted, and the count and the pool agree on it.
    EXPECT_EQ(Gm()->Swords, 2);
    EXPECT_EQ(KnivesOut(), 1u);
}

TEST_F(ShippedLevelTest, KnifeButtonSpendsNothingWhileTheHeroIsDead) {
    Load("Level 1");
    Seconds(0.3f);
    // Far more damage than is needed, so that the hero is dead when the button is pressed.
    hero->Get<kit::Health>()->Damage(1000, nullptr, 0);
    Frames(1);
    Press("ButtonShotKnife");
    Frames(1);
    EXPECT_EQ(Gm()->Swords, 3);
    EXPECT_EQ(KnivesOut(), 0u);
}

TEST_F(ShippedLevelTest, SwordStrikeKillsASnail) {
    Load("Level 1");
    SceneObject* snail = FirstSnail();
    ASSERT_NE(snail, nullptr);
    // The snail may be destroyed or only switched off, so the check goes through a Ref and accepts
    // either.
    engine::Ref<SceneObject> ref(snail);
    // Left of the snail, since the hero faces right at the start. At 1.3 units the sword reaches
    // it while the bodies stay apart; the contact test below uses 0.5.
    PutHero(snail->Position().x - 1.3f);
    Frames(1);
    Press("ButtonAttack");
    Seconds(0.3f);
    EXPECT_FALSE(ref && ref->ActiveInHierarchy());
    EXPECT_FALSE(hero->Get<kit::Health>()->IsDead());
}

TEST_F(ShippedLevelTest, SnailContactKillsTheHeroThroughTheLevelManager) {
    Load("Level 1");
    SceneObject* snail = FirstSnail();
    ASSERT_NE(snail, nullptr);
    PutHero(snail->Position().x - 0.5f);
    Seconds(0.2f);
    EXPECT_TRUE(hero->Get<kit::Health>()->IsDead());
    // The dialog follows the death after a delay, so it is looked for only about 1.8 s after the
    // hero was put beside the snail.
    Seconds(1.6f);
    EXPECT_TRUE(DialogOpen("DialogFail"));  // no checkpoint reached yet
    EXPECT_FALSE(DialogOpen("DialogRevivePlayer"));
}

// Keys and the pad press the same on-screen buttons a finger does.
TEST_F(ShippedLevelTest, KeyboardAndGamepadDriveTheHeroThroughTheButtons) {
    auto* input = world.AddModule(std::make_unique<engine::InputModule>());
    // Leaves the queued events as the only input, so a real keyboard or pad on the machine can't
    // disturb the run.
    input->SetPollSdl(false);
    Load("Level 1");
    Seconds(0.3f);
    float x0 = hero->Position().x;
    input->QueueKey(engine::Key::D, true);
    Seconds(0.5f);
    input->QueueKey(engine::Key::D, false);
    Frames(2);
    // Half a second at 6 units per second gives 3. The tolerance covers a frame or two at the
    // start and the release, each worth 0.1 units.
    EXPECT_NEAR(hero->Position().x - x0, 3.f, 0.25f);
    input->QueueKey(engine::Key::Space, true);
    Frames(1);
    input->QueueKey(engine::Key::Space, false);
    Seconds(0.2f);
    EXPECT_GT(hero->Position().y, 5.f);
    Seconds(1.f);
    input->QueueKey(engine::Key::K, true);
    Frames(1);
    input->QueueKey(engine::Key::K, false);
    Frames(1);
    // K reached the knife button: one of the three knives is spent and one is in the air.
    EXPECT_EQ(Gm()->Swords, 2);
    EXPECT_EQ(KnivesOut(), 1u);
    // Measured afresh, because the pad now takes the hero back to the left and the distance is
    // counted from here.
    float x1 = hero->Position().x;
    input->QueuePadButton(engine::PadButton::DpadLeft, true);
    Seconds(0.5f);
    input->QueuePadButton(engine::PadButton::DpadLeft, false);
    Frames(2);
    EXPECT_NEAR(x1 - hero->Position().x, 3.f, 0.25f);
    EXPECT_TRUE(hero->Get<engine::SpriteView>()->flipX);
    input->QueuePadButton(engine::PadButton::A, true);
    Frames(1);
    input->QueuePadButton(engine::PadButton::A, false);
    Seconds(0.2f);
    EXPECT_GT(hero->Position().y, 5.f);
}

}  // namespace
