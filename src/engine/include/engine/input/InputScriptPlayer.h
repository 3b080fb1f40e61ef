#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/InputScript.h"

namespace engine {

// Hands out an input script's events as they fall due: each once, on the
// first frame whose time or count reaches it, in file order within a frame.
class InputScriptPlayer {
public:
    void SetScript(InputScript script);
    bool HasScript() const { return !script_.Empty(); }
    bool Finished() const { return next_ >= script_.Events().size(); }

    // Calls `fire` for each event due at `realTime` seconds on frame `frame`.
    void Play(double realTime, int64_t frame, const std::function<void(const InputScript::Event&)>& fire);

private:
    InputScript script_;
    std::vector<bool> fired_;
    size_t next_ = 0;  // every event before it has fired
};

}  // namespace engine
