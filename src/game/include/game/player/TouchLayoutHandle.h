#pragma once
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"
#include "kit/ui/UiFocusScope.h"

namespace game {

// A button on the layout screen that a finger drags; let go, its place is
// stored for the button of the same name. Keys and pads pick it up by
// pressing it (Enter / pad A), move it with the arrows, d-pad or stick, put
// it down with Enter / A and take it back to where it was with Escape / B.
class TouchLayoutHandle : public engine::Behaviour, public engine::PointerHandler {
public:
    static constexpr float kStep = 8;           // canvas units a press moves it
    static constexpr float kGlideSpeed = 480;   // canvas units a second, once held
    static constexpr double kGlideDelay = 0.3;  // seconds held before it glides

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnFrame() override;
    void OnDisabled() override;
    bool Dragging() const { return finger_ >= 0; }
    bool Carried() const { return carried_; }
    // Carried, or put down this frame: the keys that did it are its own.
    bool TakesKeys() const;

private:
    void DragTo(engine::Vec2 canvas);
    void Drop();
    void PickUp();
    void PutDown(bool keep);
    void Carry();

    int finger_ = -1;
    engine::Vec2 grab_;
    bool carried_ = false;
    engine::Vec2 carriedFrom_;
    double heldSince_ = 0;
    bool scopeHadOwnCursor_ = false;
    engine::Ref<kit::UiFocusScope> scope_;
    engine::Color colour_;
    std::uint64_t putFrame_ = 0, pickFrame_ = 0;
};

}  // namespace game
