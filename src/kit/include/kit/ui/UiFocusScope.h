#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace kit {

// Marks a dialog for the UiNavigator: while it is the topmost open one, keys
// and pads move only among its buttons.
class UiFocusScope : public engine::Component {
public:
    engine::Ref<engine::SceneObject> first;  // focused when it opens; else the first in reading order
    engine::Ref<engine::SceneObject> back;   // pressed by Escape / pad B / Back, if set
    bool ownCursor = false;                  // it moves a cursor of its own: the navigator rests

    engine::Ref<engine::SceneObject> lastFocus;  // where the focus was when another dialog covered it

    // Keeps the world's list of active scopes, which the navigator reads
    // instead of walking the UI while none or one is open.
    void OnActivation(bool active) override;
};

}  // namespace kit
