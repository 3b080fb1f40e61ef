#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/data/Resources.h"
#include "engine/scene/Component.h"

namespace game {

// A panel opened and closed by on-screen buttons, with its own backdrop made
// from "BG/Shadow"; counts the open panels under "NumberTimeShow".
class DialogShowHide : public engine::Behaviour {
public:
    static constexpr const char* NumberTimeShow = "NumberTimeShow";
    static constexpr const char* kShadowResource = "BG/Shadow";
    static constexpr const char* kPauseTag = "Pause";

    void OnCreate() override;
    void OnStart() override;

    void ShowDialog();
    void ExitDialog();
    void SetActive();

    engine::SceneObject* Shadow() const { return shadown.Get(); }
    engine::SceneObject* Content() const { return content.Get(); }

private:
    const engine::Template* shadownPrefabs = nullptr;
    engine::Ref<engine::SceneObject> shadown;
    engine::Ref<engine::SceneObject> content;
};

}  // namespace game
