/*
 * Turns raw reports about keys, pad, mouse, fingers, actions and axes into state that can be read
 * during a frame. Setters keep a lasting held flag and raise down or up flags that last one frame.
 * BeginFrame clears those flags, so it has to run before the frame's reports arrive. One finger at
 * a time is primary, and it also drives the pointer and mouse button 0.
 */
#include "engine/input/InputState.h"

#include <algorithm>

#include "engine/data/Project.h"

namespace engine {

InputState::InputState() {
    const Project& p = Project::Get();
    pointer_ = {p.referenceWidth * 0.5f, p.referenceHeight * 0.5f};
}

void InputState::BeginFrame() {
    std::fill(std::begin(keyDown_), std::end(keyDown_), false);
    std::fill(std::begin(keyUp_), std::end(keyUp_), false);
    std::fill(std::begin(padDown_), std::end(padDown_), false);
    std::fill(std::begin(mouseDown_), std::end(mouseDown_), false);
    std::fill(std::begin(mouseUp_), std::end(mouseUp_), false);
    for (ActionFlags& a : actions_) a.down = a.up = false;
    // A touch that ended stays listed for the rest of its frame so readers can see the Ended
    // phase.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Input::Touch& t) { return t.phase == Input::Phase::Ended; }),
                   touches_.end());
    for (Input::Touch& t : touches_) t.phase = Input::Phase::Stationary;
}

void InputState::SetPadButton(PadButton b, bool held) {
    int i = PadIndex(b);
    // Repeated held reports raise no second down flag.
    if (held && !padHeld_[i]) padDown_[i] = true;
    padHeld_[i] = held;
}

void InputState::SetKey(Key k, InputSource source, bool held) {
    int i = Index(k);
    // Add and Remove answer whether this source's report counts as a press or release; on false
    // neither flag changes.
    if (held ? keyHolders_[i].Add(source) : keyHolders_[i].Remove(source))
        (held ? keyDown_ : keyUp_)[i] = true;
}

void InputState::SetActionCount(int count) {
    // Every flag is reset, and a negative count gives an empty list.
    actions_.assign(static_cast<size_t>(std::max(count, 0)), ActionFlags{});
}

void InputState::SetAction(ActionId id, bool held) {
    if (!Has(id)) return;
    ActionFlags& a = actions_[static_cast<size_t>(id)];
    if (a.held == held) return;
    a.held = held;
    (held ? a.down : a.up) = true;
}

void InputState::SetAxis(const std::string& name, float value) {
    for (auto& [axis, v] : axes_)
        if (axis == name) {
            v = value;
            return;
        }
    axes_.emplace_back(name, value);
}

float InputState::Axis(const std::string& name) const {
    for (const auto& [axis, v] : axes_)
        if (axis == name) return v;
    // An axis that was never set reads as zero.
    return 0.f;
}

Input::Touch* InputState::Find(int finger) {
    // Ended touches are skipped, so a finger number reused within one frame gets a fresh entry
    // beside the old one.
    for (Input::Touch& t : touches_)
        if (t.finger == finger && t.phase != Input::Phase::Ended) return &t;
    return nullptr;
}

bool InputState::FingerHeld(int finger) const {
    return const_cast<InputState*>(this)->Find(finger) != nullptr;
}

void InputState::FingerDown(int finger, Vec2 position) {
    if (Input::Touch* t = Find(finger)) {
        t->position = position;
        return;
    }
    touches_.push_back(Input::Touch{finger, position, Input::Phase::Began});
    if (finger < kPrimaryLimit && primary_ < 0) {
        primary_ = finger;
        pointer_ = position;
        mouseHeld_[0] = mouseDown_[0] = true;
    }
}

void InputState::FingerMove(int finger, Vec2 position) {
    Input::Touch* t = Find(finger);
    if (!t) return;
    t->position = position;
    // A touch that lands and moves in one frame stays Began, so the landing is not missed.
    if (t->phase != Input::Phase::Began) t->phase = Input::Phase::Moved;
    if (finger == primary_) pointer_ = position;
}

void InputState::FingerUp(int finger, Vec2 position) {
    Input::Touch* t = Find(finger);
    if (!t) return;
    t->position = position;
    t->phase = Input::Phase::Ended;
    if (finger == primary_) {
        pointer_ = position;
        primary_ = -1;
        // mouseDown_ is left alone, so a press and release within one frame show both flags.
        mouseHeld_[0] = false;
        mouseUp_[0] = true;
    }
}

void InputState::DropFinger(int finger) {
    // The touch vanishes without an Ended phase or mouseUp_, so a dropped finger does not read as
    // a release.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [finger](const Input::Touch& t) { return t.finger == finger; }),
                   touches_.end());
    if (finger == primary_) {
        primary_ = -1;
        mouseHeld_[0] = false;
    }
}

void InputState::SetMouseButton(int button, bool held) {
    // Button 0 belongs to the primary finger, so only 1 and 2 are taken here.
    if (button < 1 || button > 2 || mouseHeld_[button] == held) return;
    mouseHeld_[button] = held;
    (held ? mouseDown_ : mouseUp_)[button] = true;
}

}  // namespace engine
