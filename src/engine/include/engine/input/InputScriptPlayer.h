#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace engine {

// Hands out an input script's events as they fall due: each once, on the
// first frame whose time or count reaches it, in file order within a frame.
// A "scene" event holds back everything after it until that scene starts,
// and the group after it is timed from that start.
class InputScriptPlayer {
public:
    // A scene wait gives up after this long, so a script that waits for a
    // scene that never comes still ends.
    static constexpr double kLongestSceneWait = 120;

    void SetScript(InputScript script);
    bool HasScript() const { return !script_.Empty(); }
    bool Finished() const { return next_ >= script_.Events().size(); }
    // The scene the script waits for, or empty.
    const std::string& Awaiting() const;

    // Before Play on the first frame of a scene: `realTime` and `frame` are
    // this frame's, `frameSeconds` its length.
    void SceneStarted(const std::string& name, double realTime, double frameSeconds, int64_t frame);
    // Calls `fire` for each event due at `realTime` seconds on frame `frame`.
    void Play(double realTime, int64_t frame, const std::function<void(const InputScript::Event&)>& fire);

private:
    bool AtWait() const;

    InputScript script_;
    std::vector<bool> fired_;
    size_t next_ = 0;  // every event before it has fired
    double baseTime_ = 0;
    int64_t baseFrame_ = 0;
    double waitSince_ = -1;  // real time the current wait began
};

}  // namespace engine
