#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// A click flips isOn; the checkmark object shows while it is on, the off mark while off.
class Toggle : public Component, public PointerHandler {
public:
    bool isOn = false;
    // Each gets the new value, unless the binding names its own argument.
    std::vector<OpBinding> onValueChanged;
    Ref<SceneObject> checkmark;
    Ref<SceneObject> offMark;  // shows while it is off (a crossed-out icon)
    bool interactable = true;

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent&) override;
    void OnCreate() override;

private:
    void ShowCheckmark();
};

}  // namespace engine
