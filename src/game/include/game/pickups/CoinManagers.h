#pragma once
#include "engine/core/Handle.h"
#include "engine/data/Resources.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace game {

// A coin that goes on contact with the hero and leaves a pooled sparkle.
class CoinManagers : public engine::Behaviour {
public:
    static constexpr const char* kItemTag = "Item";
    static constexpr int kCoinLayer = 11;

    engine::TemplateRef effectCoins;

    void MoveCoinByMargnet() {}
    void ActivedAnim() {}

    void OnStart() override;
    void OnTriggerEntered(engine::Collider& other) override;

private:
    engine::Ref<engine::Animator> anim;
};

}  // namespace game
