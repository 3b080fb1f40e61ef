#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace game {

// A start panel that slides in, and its button that starts the level.
class Test : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> StartDialog;

    void ShowStart();
    void StartButton();
};

}  // namespace game
