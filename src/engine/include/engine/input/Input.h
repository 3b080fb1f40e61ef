#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/input/InputDevice.h"

namespace engine {

// This frame's input, as the current world's InputModule collected it. The
// down and up flags last for the frame in which they happened.
class Input {
public:
    // An axis of the project's actions ("Horizontal": -1..1 from "left" and
    // "right" presses that found no on-screen button to press); 0 for others.
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);

    // A project action ("jump") held by any of its keys, pad buttons or a script.
    static bool GetButton(const std::string& action);
    static bool GetButtonDown(const std::string& action);
    static bool GetButtonUp(const std::string& action);

    static bool GetKey(Key k);
    static bool GetKeyDown(Key k);
    static bool GetKeyUp(Key k);
    // A pad button (or the stick pushed to a side) held, or gone down this frame.
    static bool GetPadButton(PadButton b);
    static bool GetPadButtonDown(PadButton b);

    // Button 0 is the first finger down (the mouse's left button is finger 0);
    // 1 and 2 are the mouse's right and middle buttons.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Canvas coordinates (top-left origin, y down) of the mouse or first finger.
    static Vec2 MousePosition();

    enum class Phase { Began, Moved, Stationary, Ended };
    struct Touch {
        int finger = 0;  // 0 mouse, 1.. touch, 99 script taps, 100.. on-screen button presses
        Vec2 position;   // canvas coordinates
        Phase phase = Phase::Began;
    };
    // Fingers down this frame, and those lifted during it.
    static int TouchCount();
    static Touch GetTouch(int index);
};

}  // namespace engine
