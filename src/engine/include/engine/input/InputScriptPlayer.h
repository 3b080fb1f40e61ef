#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace engine {

// Hands out an input script's events as they fall due: each once, on the
// first frame whose time or count reaches it, in file order within a frame.
// "scene" and "shown" events split the script into groups (InputScript).
class InputScriptPlayer {
public:
    // A wait gives up this long after its group has played out, so a script
    // waiting for something that never comes still ends.
    static constexpr double kLongestWait = 120;

    using Fire = std::function<void(const InputScript::Event&)>;
    using Shown = std::function<bool(const std::string& name)>;

    void SetScript(InputScript script);
    // Called as a group after a wait begins, before any of its events fire.
    void SetOnNewGroup(std::function<void()> call) { onNewGroup_ = std::move(call); }
    bool HasScript() const { return !script_.Empty(); }
    bool Finished() const { return group_ >= Events().size(); }

    // Before Play on the first frame of a scene.
    void SceneStarted(const std::string& name, double realTime, double frameSeconds, int64_t frame);
    // Calls `fire` for each event due on this frame; `shown` answers "shown" waits.
    void Play(double realTime, double frameSeconds, int64_t frame, const Fire& fire, const Shown& shown);

private:
    const std::vector<InputScript::Event>& Events() const { return script_.Events(); }
    bool IsWait(size_t i) const;
    void BeginGroupAfterWait(double realTime, double frameSeconds, int64_t frame);
    void Rescan();

    InputScript script_;
    std::vector<bool> fired_;
    size_t group_ = 0;  // the current group's first event; past the end when done
    size_t wait_ = 0;   // the wait that ends the group, or the end of the list
    double baseTime_ = 0;
    int64_t baseFrame_ = 0;
    double playedOutAt_ = -1;  // real time the group's last event fired
    int64_t sceneStartFrame_ = -1;
    std::function<void()> onNewGroup_;
};

}  // namespace engine
