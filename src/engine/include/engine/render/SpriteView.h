#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/data/Reflect.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteCache.h"
#include "engine/scene/Component.h"

namespace engine {

// A sprite drawn at its object's transform. A negative scale mirrors it.
// An empty sprite name with a size draws a plain rect of the colour.
class SpriteView : public Component {
public:
    SpriteName sprite;  // name in content/sprites/sprites.json
    Color color{1, 1, 1, 1};
    bool flipX = false, flipY = false;
    int sortingOrder = 0;
    bool enabled = true;
    Vec2 size{0, 0};         // world units; {0,0} = from the sprite's pixels-per-unit
    Vec2 pivot{0.5f, 0.5f};  // (0,0) = bottom-left

    void OnActivation(bool active) override {
        motion = {};
        DrawList::Update(this, DrawKind::Sprite, drawSlot, active);
    }

    // The renderer's record of what the last physics step moved it by.
    struct Motion {
        Vec2 mark, step;
        bool known = false;
    };
    Motion motion;
    DrawSlot drawSlot;
    SpriteCache spriteCache;
};

}  // namespace engine
