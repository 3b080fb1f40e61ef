#pragma once
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "kit/singleton/Singleton.h"

namespace game {

// The forest boss: walks for 5 s, then stops for a 2.5 s attack whose shot
// leaves 1 s in; at health 0 it dies and the level ends 2.5 s later.
class AIBossForest : public kit::Singleton<AIBossForest> {
public:
    engine::TemplateRef Bullet;
    bool isDead = false;
    engine::SoundName Attack;
    engine::SoundName winFX;

    static constexpr float kWalk = 5;
    static constexpr float kAttack = 2.5f;
    static constexpr float kShotDelay = 1;
    static constexpr float kWalkSpeed = 2;
    static constexpr engine::Vec2 kShotOffset{5, -1.8f};
    static constexpr float kWinDelay = 2.5f;

    void BossDead();
    void Shoot();
    void CallWin();
    engine::Sequence AttackAction();

    void OnStart() override;
};

}  // namespace game
