#pragma once
#include <string>
#include <vector>

#include "engine/input/InputBindings.h"
#include "engine/input/InputScript.h"

namespace engine {

// Writes down what real devices did, as an input script: action presses and
// releases, presses of keys bound to no action and each finger's path, with
// the frame time at which the input module applied them. Replaying the file
// with --input makes the same run.
class InputRecorder {
public:
    explicit InputRecorder(InputBindings actions) : actions_(std::move(actions)) {}

    void Record(InputScript::Event e, double realTime);
    const std::vector<InputScript::Event>& Events() const { return events_; }
    std::string ToText() const;
    // False with the reason in `error` when the file cannot be written.
    bool Save(const std::string& path, std::string& error) const;
    void Clear() { events_.clear(); }

private:
    InputBindings actions_;  // the names events are written with
    std::vector<InputScript::Event> events_;
};

}  // namespace engine
