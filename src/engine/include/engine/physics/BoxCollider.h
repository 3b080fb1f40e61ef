/*
 * Supplies a box's geometry to Collider, which keeps the fixture and decides when to rebuild it.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec2 size{1, 1};

    void SetSize(Vec2 s);

protected:
    ShapeSpec MakeShape(Vec2 center, float angle, Vec2 scale) const override;
    // True because size is the only field this shape adds.
    bool ShapeFields(Vec2& out) const override {
        out = size;
        return true;
    }
};

}  // namespace engine
