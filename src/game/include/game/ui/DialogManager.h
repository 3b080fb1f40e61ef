#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "kit/singleton/Singleton.h"

namespace game {

// Opens and closes the dialog on its object: a dimming backdrop and a content
// panel that springs from nothing to full size.
class DialogManager : public kit::Singleton<DialogManager> {
public:
    engine::Ref<engine::SceneObject> shadown;
    engine::Ref<engine::SceneObject> root;

    static constexpr float kOpenSeconds = 0.5f;

    void OnCreate() override;
    void OnStart() override;

    void ShowDialog();
    void ExitDialog();

    // The presenter beside the scene's instance of dialog type D, or null
    // when the scene has no such dialog.
    template <class D>
    static DialogManager* Of() {
        D* dialog = D::InstanceIfAny();
        return dialog ? dialog->Object()->template Get<DialogManager>() : nullptr;
    }
};

}  // namespace game
