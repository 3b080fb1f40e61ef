#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputDevice.h"

namespace engine {

// Timed input read from JSON: a list of events, each due at "t" (seconds of
// unscaled frame time) or at "frame" (the frame count, 1 on the first frame):
//   {"t": 1.2, "press": "jump"}    {"t": 1.3, "release": "jump"}  (an action by name)
//   {"t": 4, "tap": "ButtonStart"} (a UI object by name: down and up at its centre)
//   {"t": 4, "tap": [640, 360]}    (canvas coordinates)
//   {"t": 5, "key": "Escape"}      (pressed for one frame)
//   {"t": 6, "down": [x, y], "finger": 0}, "move", "up" (one finger's own path)
//   {"t": 6, "hover": [x, y]}      (the mouse moved without a press)
//   {"scene": "Level 2"}           (waits for that scene to start; see below)
//   {"shown": "DialogFail"}        (waits for an active UI object or collider so named,
//                                   from the second frame of a scene on)
// An event is due on the first frame whose time reaches it; events due on
// the same frame run in file order.
//
// A "scene" or "shown" event starts a group: from the moment the group before
// it begins, it waits for the next start of the named scene (or for the named
// object to be shown); then what is left of the group before is dropped, and
// the times and frames of the events after it count from that frame as they
// would in a run that began there (frame 1, and "t" of one frame, on it). So
// scripts recorded one level at a time chain into one session, and a run
// that ends in a dialog at an unknown moment can go on from the dialog.
class InputScript {
public:
    enum class Kind { Press, Release, TapName, TapPoint, Key, Down, Move, Up, Hover, WaitScene, WaitShown };
    struct Event {
        Kind kind = Kind::Press;
        double t = -1;       // < 0: timed by frame
        int64_t frame = -1;  // < 0: timed by t
        ActionId action = kNoAction;
        Key key = Key::Escape;
        std::string name;  // TapName, WaitScene, WaitShown
        Vec2 point;
        int finger = kTapFinger;
    };

    // Button names are looked up in `actions`. Errors name the file and the
    // event's index in the list: "input.json: event 3: unknown button 'jmp'".
    static bool Parse(const std::string& text, const std::string& file, const InputBindings& actions,
                      InputScript& out, std::string& error);
    static bool FromJson(const nlohmann::json& j, const std::string& file, const InputBindings& actions,
                         InputScript& out, std::string& error);
    static bool Load(const std::string& path, const InputBindings& actions, InputScript& out,
                     std::string& error);
    static nlohmann::ordered_json ToJson(const Event& e, const InputBindings& actions);

    const std::vector<Event>& Events() const { return events_; }
    void Add(const Event& e) { events_.push_back(e); }
    bool Empty() const { return events_.empty(); }

private:
    std::vector<Event> events_;
};

}  // namespace engine
