/*
 * Keeps one step of history beside the current state, so a change can be undone once.
 */
#pragma once

namespace kit {

// A current and a previous state of an enumeration.
template <class E>
class StateMachine {
public:
    StateMachine() = default;
    explicit StateMachine(E initial) : current_(initial), previous_(initial) {}

    E CurrentState() const { return current_; }
    E PreviousState() const { return previous_; }

    void ChangeState(E next) {
        // Without this, setting Walking twice after Idle would lose Idle as the previous state.
        if (next == current_) return;
        previous_ = current_;
        current_ = next;
    }
    // Swaps the two states, so a second call undoes the first.
    void RestorePreviousState() {
        E was = current_;
        current_ = previous_;
        previous_ = was;
    }

private:
    E current_{};
    E previous_{};
};

}  // namespace kit
