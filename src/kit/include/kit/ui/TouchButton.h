#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace kit {

// An on-screen button that acts only while enabled: switching it off is how a
// HUD makes a button unpressable. Press and release (each finger counted)
// and click are bound in the scene.
class TouchButton : public engine::Behaviour, public engine::PointerHandler {
public:
    std::vector<engine::OpBinding> onPress, onRelease, onClick;
    // A finger slides between buttons of a group (engine::PointerHandler::SlideGroup).
    std::string slideGroup;

    bool IsPressed() const { return pressCount_ > 0; }

    void OnPointerDown(const engine::PointerEvent&) override;
    void OnPointerUp(const engine::PointerEvent&) override;
    void OnPointerClick(const engine::PointerEvent&) override;
    std::string_view SlideGroup() const override { return slideGroup; }
    // A button switched off while held lets go.
    void OnDisabled() override;

private:
    int pressCount_ = 0;
};

}  // namespace kit
