#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// The radius grows with the larger of the object's two scales.
class CircleCollider : public Collider {
public:
    float radius = 0.5f;

    void SetRadius(float r);

protected:
    ShapeSpec MakeShape(Vec2 center, float angle, Vec2 scale) const override;
    bool ShapeFields(Vec2& out) const override {
        out = {radius, 0};
        return true;
    }
};

}  // namespace engine
