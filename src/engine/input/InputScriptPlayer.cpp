#include "engine/input/InputScriptPlayer.h"

#include "engine/log/Log.h"

namespace engine {

void InputScriptPlayer::SetScript(InputScript script) {
    script_ = std::move(script);
    fired_.assign(Events().size(), false);
    group_ = 0;
    baseTime_ = 0;
    baseFrame_ = 0;
    sceneStartFrame_ = -1;
    Rescan();
}

bool InputScriptPlayer::IsWait(size_t i) const {
    using K = InputScript::Kind;
    return i < Events().size() && (Events()[i].kind == K::WaitScene || Events()[i].kind == K::WaitShown);
}

void InputScriptPlayer::Rescan() {
    wait_ = group_;
    while (wait_ < Events().size() && !IsWait(wait_)) ++wait_;
    playedOutAt_ = -1;
}

void InputScriptPlayer::BeginGroupAfterWait(double realTime, double frameSeconds, int64_t frame) {
    group_ = wait_ + 1;
    baseTime_ = realTime - frameSeconds;
    baseFrame_ = frame - 1;
    Rescan();
    if (onNewGroup_) onNewGroup_();
}

void InputScriptPlayer::SceneStarted(const std::string& name, double realTime, double frameSeconds,
                                     int64_t frame) {
    sceneStartFrame_ = frame;
    if (IsWait(wait_) && Events()[wait_].kind == InputScript::Kind::WaitScene && Events()[wait_].name == name)
        BeginGroupAfterWait(realTime, frameSeconds, frame);
}

void InputScriptPlayer::Play(double realTime, double frameSeconds, int64_t frame, const Fire& fire,
                             const Shown& shown) {
    const auto& events = Events();
    for (;;) {
        const double t = realTime - baseTime_;
        const int64_t f = frame - baseFrame_;
        bool pending = false;
        // Events may be out of time order in the file: a later one can be due first.
        for (size_t i = group_; i < wait_; ++i) {
            const InputScript::Event& e = events[i];
            if (fired_[i]) continue;
            bool due = e.frame >= 0 ? f >= e.frame : t + 1e-9 >= e.t;
            if (!due) {
                pending = true;
                continue;
            }
            fired_[i] = true;
            fire(e);
        }
        if (!IsWait(wait_)) {
            if (!pending) group_ = events.size();
            return;
        }
        // On a scene's first frame its objects have not started: a dialog that
        // hides itself as it starts is still up.
        if (events[wait_].kind == InputScript::Kind::WaitShown && frame != sceneStartFrame_ && shown &&
            shown(events[wait_].name)) {
            BeginGroupAfterWait(realTime, frameSeconds, frame);
            continue;  // the new group's first events may be due on this frame
        }
        if (pending) return;
        if (playedOutAt_ < 0) playedOutAt_ = realTime;
        if (realTime - playedOutAt_ > kLongestWait) {
            Log::Error("input script: waited ", static_cast<int>(kLongestWait), " s for '",
                       events[wait_].name, "'; the rest of the script is dropped");
            group_ = wait_ = events.size();
        }
        return;
    }
}

}  // namespace engine
