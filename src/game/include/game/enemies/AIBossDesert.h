#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "kit/singleton/Singleton.h"

namespace game {

// The desert boss: walks toward the hero for 5 s, then fires volleys of 3, 1
// and 4 fire bullets 1.667 s apart; at health 0 it dies and the level ends 2 s
// later. With a wake distance it waits for the hero to come that close (or
// to hurt it) first, so a boss at the end of a long level does not walk and
// fire off screen.
class AIBossDesert : public kit::Singleton<AIBossDesert> {
public:
    engine::TemplateRef bullet;
    engine::Ref<engine::SceneObject> positionBullet;
    engine::Vec2 dirPlayer;
    engine::Ref<engine::SceneObject> player;
    bool isDead = false;
    engine::SoundName Attack;
    float wakeDistance = 0;  // 0: awake from the start

    static constexpr float kWalk = 5;
    static constexpr float kVolleyGap = 1.667f;
    static constexpr float kFireSpeed = 5;
    static constexpr float kVolleyStep = 2;
    static constexpr float kTilt = 40;
    static constexpr float kFreezeDelay = 0.3f;
    static constexpr float kWinDelay = 2;

    void BossDead();
    void ShootFire(int numberFire);
    void CallWin();
    void DelayAnimDead();
    bool HeroInReach() const;
    engine::Sequence AttackAction();

    // Found in the scene rather than registered when created.
    void OnCreate() override {}
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace game
