#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// Press, release and click bound in the scene to registered operations.
// Several fingers may hold it: it is pressed from the first down to the last up.
class Button : public Component, public PointerHandler {
public:
    std::vector<OpBinding> onPress, onRelease, onClick;
    bool interactable = true;
    Color pressedTint{0.7f, 0.7f, 0.7f, 1.f};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.6f};

    bool IsPressed() const { return fingers_ > 0; }
    // The tint its Image is drawn with now.
    Color Tint() const;
    // Scene op: press, release and click at once.
    void Press();

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void OnActivation(bool active) override;

private:
    int fingers_ = 0;
};

}  // namespace engine
