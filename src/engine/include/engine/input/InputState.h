#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

// Keys, fingers and the axis of one world, as Input reads them. A key can be
// held by several sources at once (the keyboard and the "back" button); it is
// down when the first takes it and up when the last lets go.
class InputState {
public:
    static constexpr int kKeys = static_cast<int>(Key::Count);
    static constexpr int kPrimaryLimit = 100;  // fingers from here on are on-screen button presses

    InputState();

    // Forgets this frame's down and up flags and the fingers lifted last frame.
    void BeginFrame();

    void SetKey(Key k, uint32_t source, bool held);
    bool KeyHeld(Key k) const { return keyHolders_[Index(k)] != 0; }
    bool KeyDown(Key k) const { return keyDown_[Index(k)]; }
    bool KeyUp(Key k) const { return keyUp_[Index(k)]; }

    void FingerDown(int finger, Vec2 position);
    void FingerMove(int finger, Vec2 position);
    void FingerUp(int finger, Vec2 position);
    bool FingerHeld(int finger) const;
    void DropFinger(int finger);  // gone without an up (scene change)
    const std::vector<Input::Touch>& Touches() const { return touches_; }

    void SetPointer(Vec2 position) { pointer_ = position; }  // the mouse without a press
    Vec2 Pointer() const { return pointer_; }

    void SetMouseButton(int button, bool held);  // 1 right, 2 middle
    bool MouseHeld(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
    bool MouseDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
    bool MouseUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }

    void SetHorizontal(float value) { horizontal_ = value; }
    float Horizontal() const { return horizontal_; }

private:
    static int Index(Key k) {
        int i = static_cast<int>(k);
        return i >= 0 && i < kKeys ? i : 0;
    }
    Input::Touch* Find(int finger);

    uint32_t keyHolders_[kKeys] = {};
    bool keyDown_[kKeys] = {};
    bool keyUp_[kKeys] = {};
    std::vector<Input::Touch> touches_;
    int primary_ = -1;
    Vec2 pointer_;
    bool mouseHeld_[3] = {}, mouseDown_[3] = {}, mouseUp_[3] = {};
    float horizontal_ = 0;
};

}  // namespace engine
