#pragma once
#include "engine/core/Math.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

// The level's outer rectangle in world units, for whatever must stay inside it
// (the camera, mostly). One per level: the world knows it as soon as it is active.
class LevelBounds : public Component {
public:
    static constexpr bool kOnePerLevel = true;
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    Vec2 Size() const { return max - min; }
    Vec2 Centre() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }

    void OnActivation(bool active) override;
};

}  // namespace engine
