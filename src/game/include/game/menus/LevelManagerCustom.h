#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace game {

// Stops the map's dragging while a dialog is open.
class LevelManagerCustom : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> DraggableLevelMap;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void HandleLevelMap(bool state);
};

}  // namespace game
