#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "KitTestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/tiled/LevelBounds.h"
#include "kit/character/Ability.h"

namespace {

using engine::SceneObject;
using kittest::KitWorld;

// Registers one parameter that the test's state machine has, one it lacks
// and one it has with another kind.
class ProbeAbility : public kit::Ability {
public:
    void InitializeAnimatorParameters() override {
        RegisterAnimatorParameter("Deading", kit::AnimatorParameterType::Bool);
        RegisterAnimatorParameter("Missing", kit::AnimatorParameterType::Bool);
        RegisterAnimatorParameter("Speed", kit::AnimatorParameterType::Bool);
    }
    void Write(bool v) {
        SetAnimatorBool("Deading", v);
        SetAnimatorBool("Speed", v);
    }
};

class CharacterTest : public KitWorld {
protected:
    CharacterTest() {
        engine::AnimatorController::Add("KitTestHero", nlohmann::json::parse(R"({
            "parameters": [{"name": "Deading", "type": "bool"}, {"name": "Speed", "type": "float"},
                           {"name": "Walking", "type": "bool"}, {"name": "Grounded", "type": "bool"}],
            "states": [{"name": "Idle", "frames": ["idle"]}]})"));
        Ground();
    }
};

TEST_F(CharacterTest, WalkMovesAtInputTimesSpeedAndTurnsTheCharacter) {
    kit::Character* enemy = Enemy({0, 0.75f});
    auto* walk = enemy->FindAbility<kit::WalkAbility>();
    walk->movementSpeed = 2;
    Frames(5);
    walk->SetWalkInput(-1);
    Seconds(1);
    EXPECT_NEAR(enemy->Object()->Position().x, -2, 0.1);
    EXPECT_GT(enemy->Object()->localScale.x, 0);  // art faces left: positive scale looks left
    EXPECT_FALSE(enemy->IsFacingRight());
    EXPECT_EQ(enemy->movementState.CurrentState(), kit::MovementStates::Walking);

    walk->SetMovementSpeed(-2);  // a negative speed walks against the input
    Seconds(1);
    EXPECT_NEAR(enemy->Object()->Position().x, 0, 0.15);
    EXPECT_LT(enemy->Object()->localScale.x, 0);

    walk->SetWalkInput(0);
    Seconds(0.2f);
    EXPECT_EQ(enemy->movementState.CurrentState(), kit::MovementStates::Idle);
    EXPECT_LT(enemy->Object()->localScale.x, 0);  // no input keeps the facing
}

TEST_F(CharacterTest, SwitchedOffCharacterRunsNoAbilities) {
    kit::Character* enemy = Enemy({0, 0.75f});
    Frames(5);
    enemy->FindAbility<kit::WalkAbility>()->SetWalkInput(-1);
    enemy->SetEnabled(false);
    enemy->Controller()->SetEnabled(false);
    Seconds(0.5f);
    EXPECT_NEAR(enemy->Object()->Position().x, 0, 0.05);
}

// An idle character must be able to sleep: its walk ability writes the
// velocity the body already has every step, which must not keep it awake,
// and while it sleeps it keeps the ground it stands on.
TEST_F(CharacterTest, AnIdleCharacterFallsAsleepOnItsGroundAndWakesToWalk) {
    kit::Character* enemy = Enemy({0, 0.75f});
    Seconds(2);
    engine::Body* body = enemy->Controller()->GetBody();
    EXPECT_FALSE(body->IsAwake());
    EXPECT_TRUE(enemy->Controller()->Grounded());
    ASSERT_NE(enemy->Controller()->GroundObject(), nullptr);
    EXPECT_EQ(enemy->Controller()->GroundObject()->name, "Ground");
    Seconds(0.5f);
    EXPECT_TRUE(enemy->Controller()->Grounded());
    enemy->FindAbility<kit::WalkAbility>()->SetWalkInput(1);
    Seconds(0.5f);
    EXPECT_TRUE(body->IsAwake());
    EXPECT_GT(enemy->Object()->Position().x, 1);
}

TEST_F(CharacterTest, AReplacedControllerIsFoundAgain) {
    kit::Character* hero = Hero();
    Frames(2);
    kit::CharacterController* first = hero->Controller();
    ASSERT_NE(first, nullptr);
    world.DestroyComponent(first);
    Frames(1);
    auto* second = hero->Object()->Add<kit::CharacterController>();
    EXPECT_EQ(hero->Controller(), second);
}

TEST_F(CharacterTest, FallsWhenAirborneAndLandsIdle) {
    kit::Character* hero = Hero({0, 4});
    Seconds(0.3f);
    EXPECT_FALSE(hero->Controller()->Grounded());
    EXPECT_EQ(hero->movementState.CurrentState(), kit::MovementStates::Falling);
    Seconds(1.5f);
    EXPECT_TRUE(hero->Controller()->Grounded());
    EXPECT_EQ(hero->movementState.CurrentState(), kit::MovementStates::Idle);
    EXPECT_NEAR(hero->Object()->Position().y, 0.75f, 0.05f);
}

TEST_F(CharacterTest, AnimatorParametersAreKeptOnlyWhenTheMachineHasThem) {
    SceneObject* o = world.CreateDetached("Player");
    o->localPosition = {0, 0.75f, 0};
    o->Add<engine::Body>();
    o->Add<engine::BoxCollider>()->size = {1, 1.5f};
    auto* character = o->Add<kit::Character>();
    character->characterType = kit::CharacterTypes::Player;
    o->Add<kit::CharacterController>();
    auto* animator = o->Add<engine::Animator>();
    animator->controller = "KitTestHero";
    auto* probe = o->Add<ProbeAbility>();
    o->Add<kit::WalkAbility>();
    world.ActivateTree(o, nullptr);
    Frames(2);

    EXPECT_TRUE(character->IsAnimatorParameterRegistered("Deading"));
    EXPECT_FALSE(character->IsAnimatorParameterRegistered("Missing"));
    EXPECT_FALSE(character->IsAnimatorParameterRegistered("Speed"));  // a float, asked for as a bool
    EXPECT_TRUE(character->IsAnimatorParameterRegistered("Walking"));
    EXPECT_TRUE(character->IsAnimatorParameterRegistered("Grounded"));
    EXPECT_FALSE(character->IsAnimatorParameterRegistered("Alive"));

    animator->SetFloat("Speed", 0.5f);
    probe->Write(true);
    EXPECT_TRUE(animator->GetBool("Deading"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
}

TEST_F(CharacterTest, FreezeKeepsItStillAndDeathCannotBeFrozen) {
    kit::Character* hero = Hero({0, 0.75f});
    Frames(5);
    hero->FindAbility<kit::WalkAbility>()->SetWalkInput(1);
    hero->Freeze();
    Seconds(0.5f);
    EXPECT_NEAR(hero->Object()->Position().x, 0, 1e-3);
    hero->UnFreeze();
    hero->OnDeath();
    hero->Freeze();
    EXPECT_EQ(hero->conditionState.CurrentState(), kit::CharacterConditions::Dead);
}

}  // namespace

namespace {

// A character that slips past every kill area still dies once it is far below
// the level, so the level never waits for a death that does not come.
TEST_F(CharacterTest, ACharacterFallingFarBelowTheLevelDies) {
    auto* bounds = Object("Bounds", {0, 0})->Add<engine::LevelBounds>();
    bounds->min = {-50, 0};
    bounds->max = {150, 20};
    kit::Character* faller = Enemy({120, 5});  // past the end of the ground
    kit::Character* stander = Enemy({0, 0.75f});
    engine::Ref<engine::SceneObject> fell(faller->Object());
    auto* health = faller->Object()->Get<kit::Health>();
    Seconds(1);
    ASSERT_LT(faller->Object()->Position().y, 0);
    EXPECT_FALSE(health->IsDead());  // below the ground but not yet far below
    Seconds(3);
    EXPECT_TRUE(!fell || health->IsDead());
    EXPECT_FALSE(stander->Object()->Get<kit::Health>()->IsDead());
}

}  // namespace
