#pragma once
#include "engine/core/World.h"
#include "engine/scene/SceneObject.h"

namespace kit {

// Puts `ring` (a UI element) around `target`, `margin` wider on every side,
// while keys or pads are in use; hides it with no target or under touch.
void ShowFocusRing(engine::World& world, engine::SceneObject& ring, engine::SceneObject* target,
                   float margin);

}  // namespace kit
