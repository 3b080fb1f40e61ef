#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

// A tortoise that pushes its spikes out for 2 s of every 3.1 s, its hit box
// growing with them.
class TortoiseThorn : public engine::Behaviour {
public:
    static constexpr engine::Vec2 kOutOffset{-0.08103037f, 0.8610401f};
    static constexpr engine::Vec2 kOutSize{5.387431f, 4.052551f};
    static constexpr engine::Vec2 kInOffset{0.05264676f, -0.2529369f};
    static constexpr engine::Vec2 kInSize{2.684177f, 1.824597f};

    engine::Sequence AttackAction();
    void OnStart() override;
};

}  // namespace game
