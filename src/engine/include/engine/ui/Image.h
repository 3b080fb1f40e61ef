#pragma once
#include "engine/core/Math.h"
#include "engine/data/Reflect.h"
#include "engine/render/SpriteCache.h"
#include "engine/scene/Component.h"

namespace engine {

// A sprite stretched over its rect (or fitted inside it); no sprite fills the rect with the colour.
class Image : public Component {
public:
    SpriteName sprite;
    Color color{1, 1, 1, 1};
    bool preserveAspect = false;
    bool enabled = true;

    void SetColor(const Color& c) { color = c; }
    SpriteCache spriteCache;
};

}  // namespace engine
