#include "engine/input/InputRecorder.h"

#include <nlohmann/json.hpp>

#include "engine/data/FileWrite.h"

namespace engine {

void InputRecorder::Record(InputScript::Event e, double realTime) {
    e.t = realTime;
    // A negative frame makes ToJson write the time instead.
    e.frame = -1;
    // A finger that goes down and up at one point within a frame is a tap.
    if (e.kind == InputScript::Kind::Up && !events_.empty()) {
        InputScript::Event& last = events_.back();
        // Times are compared exactly, so both events need the same realTime. Finger 0 down and up
        // at [10, 20] at 1.5 becomes one tap.
        if (last.kind == InputScript::Kind::Down && last.t == e.t && last.finger == e.finger &&
            last.point == e.point) {
            last.kind = InputScript::Kind::TapPoint;
            return;
        }
    }
    // Only where the mouse ended up in a frame matters to a reader.
    if (e.kind == InputScript::Kind::Hover && !events_.empty() &&
        events_.back().kind == InputScript::Kind::Hover && events_.back().t == e.t) {
        events_.back().point = e.point;
        return;
    }
    events_.push_back(std::move(e));
}

std::string InputRecorder::ToText() const {
    std::string out = "[\n";
    for (size_t i = 0; i < events_.size(); ++i) {
        out += "  " + InputScript::ToJson(events_[i], actions_).dump();
        out += i + 1 < events_.size() ? ",\n" : "\n";
    }
    return out + "]\n";
}

bool InputRecorder::Save(const std::string& path, std::string& error) const {
    if (!WriteFileReplacing(path, ToText(), error)) {
        error = path + ": cannot save the recording: " + error;
        return false;
    }
    return true;
}

}  // namespace engine
