#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputSources.h"

namespace engine {

// Keys, actions, fingers and axes of one world, as Input reads them. A key
// can be held by several sources at once (the keyboard and the "back"
// action); it is down when the first takes it and up when the last lets go.
class InputState {
public:
    static constexpr int kPrimaryLimit = 100;  // fingers from here on are on-screen button presses

    InputState();

    // Forgets this frame's down and up flags and the fingers lifted last frame.
    void BeginFrame();

    void SetKey(Key k, InputSource source, bool held);
    bool KeyHeld(Key k) const { return keyHolders_[Index(k)].Held(); }
    bool KeyDown(Key k) const { return keyDown_[Index(k)]; }
    bool KeyUp(Key k) const { return keyUp_[Index(k)]; }

    // Whether each action is pressed, as the input module's sources decide.
    void SetActionCount(int count);
    void SetAction(ActionId id, bool held);
    bool ActionHeld(ActionId id) const { return Has(id) && actions_[static_cast<size_t>(id)].held; }
    bool ActionDown(ActionId id) const { return Has(id) && actions_[static_cast<size_t>(id)].down; }
    bool ActionUp(ActionId id) const { return Has(id) && actions_[static_cast<size_t>(id)].up; }

    void FingerDown(int finger, Vec2 position);
    void FingerMove(int finger, Vec2 position);
    void FingerUp(int finger, Vec2 position);
    bool FingerHeld(int finger) const;
    void DropFinger(int finger);  // gone without an up (scene change)
    const std::vector<Input::Touch>& Touches() const { return touches_; }

    void SetPointer(Vec2 position) { pointer_ = position; }  // the mouse without a press
    Vec2 Pointer() const { return pointer_; }

    // Pad buttons as pressed, whatever actions they are bound to (rebinding listens here).
    void SetPadButton(PadButton b, bool held);
    bool PadHeld(PadButton b) const { return padHeld_[PadIndex(b)]; }
    bool PadDown(PadButton b) const { return padDown_[PadIndex(b)]; }

    void SetMouseButton(int button, bool held);  // 1 right, 2 middle
    bool MouseHeld(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
    bool MouseDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
    bool MouseUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }

    void SetAxis(const std::string& name, float value);
    float Axis(const std::string& name) const;  // 0 for an axis nothing drives

private:
    struct ActionFlags {
        bool held = false, down = false, up = false;
    };
    static int Index(Key k) {
        int i = static_cast<int>(k);
        return i >= 0 && i < kKeyCount ? i : 0;
    }
    static int PadIndex(PadButton b) {
        int i = static_cast<int>(b);
        return i >= 0 && i < kPadButtonCount ? i : 0;
    }
    bool Has(ActionId id) const { return id >= 0 && static_cast<size_t>(id) < actions_.size(); }
    Input::Touch* Find(int finger);

    InputSourceSet keyHolders_[kKeyCount];
    bool keyDown_[kKeyCount] = {};
    bool keyUp_[kKeyCount] = {};
    bool padHeld_[kPadButtonCount] = {};
    bool padDown_[kPadButtonCount] = {};
    std::vector<ActionFlags> actions_;
    std::vector<std::pair<std::string, float>> axes_;
    std::vector<Input::Touch> touches_;
    int primary_ = -1;
    Vec2 pointer_;
    bool mouseHeld_[3] = {}, mouseDown_[3] = {}, mouseUp_[3] = {};
};

}  // namespace engine
