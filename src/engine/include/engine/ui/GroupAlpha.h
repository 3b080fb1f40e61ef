#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Multiplies the alpha of its rect and everything below it.
class GroupAlpha : public Component {
public:
    float alpha = 1.f;
    bool blocksRaycasts = true;  // false: nothing at or below it takes pointers

    void SetAlpha(float a) { alpha = a; }
};

}  // namespace engine
