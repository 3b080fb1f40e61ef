#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// A mark that tells a thing apart by shape, not colour alone (a tick on an
// earned star): shown only when the player chose shape marks.
class ShapeMark : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> mark;

    void OnStart() override;
};

}  // namespace game
