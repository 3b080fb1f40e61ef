#pragma once
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace engine {

// Writes down what real devices did, as an input script: virtual-button
// presses and releases, unmapped key presses and each finger's path, with
// the frame time at which the input module applied them. Replaying the file
// with --input makes the same run.
class InputRecorder {
public:
    void Record(InputScript::Event e, double realTime);
    const std::vector<InputScript::Event>& Events() const { return events_; }
    std::string ToText() const;
    // False with the reason in `error` when the file cannot be written.
    bool Save(const std::string& path, std::string& error) const;
    void Clear() { events_.clear(); }

private:
    std::vector<InputScript::Event> events_;
};

}  // namespace engine
