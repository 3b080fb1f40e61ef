#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class InputModule;

// Turns SDL's events into the input module's device events: keys by
// scancode, the mouse as finger 0 (touch-made mouse events are dropped),
// touch fingers as 1, 2, ... and game controllers as pads.
class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Does nothing until SDL's video is up (a window exists).
    void Poll(InputModule& module);

private:
    struct TouchFinger {
        int64_t device = 0, id = 0;
        int finger = 0;
    };
    void Handle(const SDL_Event& e, InputModule& module);
    int FingerFor(int64_t device, int64_t id, bool create);
    void ReleaseFinger(int finger);

    bool started_ = false;
    bool startedPads_ = false;
    std::vector<_SDL_GameController*> pads_;
    int32_t lastPad_ = -1;  // the joystick instance last played with
    std::vector<TouchFinger> fingers_;
};

}  // namespace engine
