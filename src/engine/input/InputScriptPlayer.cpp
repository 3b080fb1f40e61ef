/*
 * Fires a script's events as the run reaches their times, group by group, with WaitScene events as
 * the borders between groups. Play fires what is due in the current group; SceneStarted with the
 * awaited name opens the next one and restarts its clock. next_ is the first event not yet passed,
 * and fired_ marks those done out of order.
 */
#include "engine/input/InputScriptPlayer.h"

#include "engine/log/Log.h"

namespace engine {

void InputScriptPlayer::SetScript(InputScript script) {
    script_ = std::move(script);
    fired_.assign(script_.Events().size(), false);
    next_ = 0;
    baseTime_ = 0;
    baseFrame_ = 0;
    waitSince_ = -1;
}

bool InputScriptPlayer::AtWait() const {
    return next_ < script_.Events().size() && script_.Events()[next_].kind == InputScript::Kind::WaitScene;
}

const std::string& InputScriptPlayer::Awaiting() const {
    static const std::string none;
    return AtWait() ? script_.Events()[next_].name : none;
}

void InputScriptPlayer::SceneStarted(const std::string& name, double realTime, double frameSeconds,
                                     int64_t frame) {
    if (!AtWait() || script_.Events()[next_].name != name) return;
    fired_[next_++] = true;
    // The bases lie one frame back: a start at frame 100 sets 99, so a Play in that same frame
    // counts as frame 1 with frameSeconds elapsed.
    baseTime_ = realTime - frameSeconds;
    baseFrame_ = frame - 1;
    waitSince_ = -1;
}

void InputScriptPlayer::Play(double realTime, int64_t frame,
                             const std::function<void(const InputScript::Event&)>& fire) {
    const auto& events = script_.Events();
    const double t = realTime - baseTime_;
    const int64_t f = frame - baseFrame_;
    // Events may be out of time order in the file: a later one can be due
    // first, but never one past the group's end.
    for (size_t i = next_; i < events.size(); ++i) {
        const InputScript::Event& e = events[i];
        if (e.kind == InputScript::Kind::WaitScene) break;
        if (fired_[i]) continue;
        bool due = e.frame >= 0 ? f >= e.frame : t + 1e-9 >= e.t;
        if (!due) continue;
        fired_[i] = true;
        fire(e);
    }
    while (next_ < events.size() && fired_[next_]) ++next_;
    if (!AtWait()) return;
    // The wait is timed from when the events before it have all fired, as next_ cannot reach it
    // sooner.
    if (waitSince_ < 0) waitSince_ = realTime;
    if (realTime - waitSince_ > kLongestSceneWait) {
        Log::Error("input script: scene '", events[next_].name, "' did not start within ",
                   static_cast<int>(kLongestSceneWait), " s; the rest of the script is dropped");
        next_ = events.size();
    }
}

}  // namespace engine
