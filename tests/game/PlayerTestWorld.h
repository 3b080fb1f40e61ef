#pragma once
// A level built in code for the hero, its controls, pickups, goal, death and
// revive: physics, the real hero components, the kit's managers, the HUD's
// points text, the revive, shop and fail dialogs, a camera and checkpoints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Text.h"
#include "game/player/CheckPointPlus.h"
#include "game/player/DialogRevivePlayer.h"
#include "game/player/PlayerControler.h"
#include "game/state/GameCustomEvent.h"
#include "game/state/GameItemsEvent.h"
#include "game/state/GameManagerCustom.h"
#include "game/state/HudCustom.h"
#include "game/ui/DialogManager.h"
#include "kit/camera/CameraFollow.h"
#include "kit/character/Character.h"
#include "kit/events/EventListener.h"
#include "kit/events/GameEvent.h"
#include "kit/level/Checkpoint.h"
#include "kit/level/LevelManager.h"

namespace playertest {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr int kGroundLayer = 8;
constexpr int kPlayerLayer = 9;
constexpr int kEnemyLayer = 10;
constexpr int kCoinLayer = 11;
constexpr int kTriggerLayer = 12;
constexpr int kBulletLayer = 13;
constexpr float kStep = 0.02f;

// Everything raised on the kit's bus that these Parts raise.
struct EventLog : kit::EventListener<kit::GameEvent>,
                  kit::EventListener<game::GameItemsEvent>,
                  kit::EventListener<game::GameCustomEvent> {
    std::vector<kit::GameEventType> game;
    std::vector<game::GameItemsEvent> items;
    int revives = 0;
    explicit EventLog(engine::World& world);
    void OnEvent(const kit::GameEvent& e) override { game.push_back(e.eventType); }
    void OnEvent(const game::GameItemsEvent& e) override { items.push_back(e); }
    void OnEvent(const game::GameCustomEvent& e) override {
        if (e.EventType == game::GameCustomEventTypes::PlayerRevive) ++revives;
    }
    int Count(kit::GameEventType t) const;
};

struct Dialog {
    SceneObject* object = nullptr;
    game::DialogManager* manager = nullptr;
    bool Open() const { return object && object->ActiveSelf(); }
};

class PlayerWorld : public testing::Test {
protected:
    PlayerWorld();
    ~PlayerWorld() override;

    void Frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    void Seconds(float s, float dt = kStep) { Frames(static_cast<int>(s / dt + 0.5f), dt); }

    SceneObject* Object(const std::string& name, Vec2 pos, int layer = 0, SceneObject* parent = nullptr);
    // A solid box whose top edge is at `top`.
    SceneObject* Ground(float top = 0, float x = 0, float width = 400);
    // The hero standing on y = 0 at x (its centre 0.78 above its feet).
    game::PlayerControler* Hero(float x = 0, float y = kHeroStandY);
    // A trigger box that a template-less test object can carry.
    SceneObject* TriggerBox(const std::string& name, Vec2 pos, Vec2 size, int layer = kTriggerLayer);
    // The managers, HUD, dialogs and camera of a level (call before Hero's first frame).
    void LevelManagers();
    Dialog MakeDialog(const std::string& name);
    SceneObject* Checkpoint(Vec2 pos);
    // Teleports the hero and lets the physics see it there.
    void Place(Vec2 pos);

    static constexpr float kHeroStandY = 0.78f;

    engine::Project savedProject;
    engine::World world;
    engine::PhysicsWorld* physics = nullptr;
    engine::AudioPlayer* audio = nullptr;
    EventLog events{world};

    SceneObject* hero = nullptr;
    game::PlayerControler* controler = nullptr;
    kit::Character* character = nullptr;

    kit::LevelManager* levelManager = nullptr;
    game::GameManagerCustom* gameManager = nullptr;
    game::HudCustom* hud = nullptr;
    engine::Text* pointsText = nullptr;
    SceneObject* camera = nullptr;
    kit::CameraFollow* follow = nullptr;
    Dialog revive, shop, fail;
    game::DialogRevivePlayer* reviveDialog = nullptr;
    engine::Text* priceText = nullptr;
    engine::Text* messageText = nullptr;
    engine::GroupAlpha* videoAlpha = nullptr;
};

}  // namespace playertest
