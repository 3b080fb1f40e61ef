#include "engine/input/InputScriptPlayer.h"

namespace engine {

void InputScriptPlayer::SetScript(InputScript script) {
    script_ = std::move(script);
    fired_.assign(script_.Events().size(), false);
    next_ = 0;
}

void InputScriptPlayer::Play(double realTime, int64_t frame,
                             const std::function<void(const InputScript::Event&)>& fire) {
    const auto& events = script_.Events();
    // Events may be out of time order in the file: a later one can be due first.
    for (size_t i = next_; i < events.size(); ++i) {
        const InputScript::Event& e = events[i];
        if (fired_[i]) continue;
        bool due = e.frame >= 0 ? frame >= e.frame : realTime + 1e-9 >= e.t;
        if (!due) continue;
        fired_[i] = true;
        fire(e);
    }
    while (next_ < events.size() && fired_[next_]) ++next_;
}

}  // namespace engine
