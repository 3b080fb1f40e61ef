/*
 * Moves a focus over on-screen controls with keys or a pad, and presses the focused one by sending
 * pointer events at its centre, so a key press takes the same route as a finger. Each frame
 * OnFrame finds the top open scope, swaps the saved focus if that scope changed, handles input and
 * then places the highlight. Open scopes list themselves in a context of their world, which
 * TopScope reads. Targets gathers what can be pressed now, Refocus repairs the focus against that
 * list, and FocusSearch picks the neighbour for a move.
 */
#include "kit/ui/UiNavigator.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTree.h"
#include "kit/ui/FocusRing.h"
#include "kit/ui/MenuKeys.h"
#include "kit/ui/Slider.h"
#include "kit/ui/UiFocusScope.h"

namespace kit {

HILT_REGISTER(UiFocusScope, engine::Component) {
    t.HILT_FIELD(first).HILT_FIELD(back).HILT_FIELD(ownCursor);
}

HILT_REGISTER(UiNavigator, engine::Behaviour) {
    t.HILT_FIELD(highlight).HILT_FIELD(first).HILT_FIELD(needsDialog).HILT_FIELD(margin);
}

namespace {

using engine::Input;
using engine::Key;
using engine::PadButton;
using engine::SceneObject;
using Direction = FocusSearch::Direction;

// The root counts as within itself; a null object is within nothing.
bool Within(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->Parent())
        if (o == root) return true;
    return false;
}

// The first of the three components found decides, so a disabled button rules out its object even
// if that also has a slider.
bool Interactable(const SceneObject& o) {
    if (const auto* b = o.Get<engine::Button>()) return b->interactable;
    if (const auto* t = o.Get<engine::Toggle>()) return t->interactable;
    if (const auto* s = o.Get<Slider>()) return s->interactable;
    return false;
}

}  // namespace

namespace {
struct ActiveScopes {
    std::vector<UiFocusScope*> list;  // each leaves it as its object goes inactive or away
};
}  // namespace

// The list is in order of activation, which says nothing about which dialog lies on top; with
// several open, TopScope has to walk the tree.
void UiFocusScope::OnActivation(bool active) {
    std::vector<UiFocusScope*>& list = GetWorld().Context<ActiveScopes>().list;
    if (active)
        list.push_back(this);
    else
        std::erase(list, this);
}

UiFocusScope* UiNavigator::TopScope() const {
    // With no dialog open, or one, the UI need not be walked.
    const ActiveScopes* scopes = GetWorld().FindContext<ActiveScopes>();
    if (!scopes || scopes->list.empty()) return nullptr;
    if (scopes->list.size() == 1) {
        UiFocusScope* only = scopes->list.front();
        // A lone scope still counts only if the UI tree reaches it, as in the walk below.
        return engine::UiTree::Reaches(GetWorld(), *only->Object()) ? only : nullptr;
    }
    // The last scope visited wins, so this relies on Visit going from back to front.
    UiFocusScope* top = nullptr;
    engine::UiTree::Visit(GetWorld(), [&](const engine::UiNode& n) {
        if (auto* s = n.object->Get<UiFocusScope>()) top = s;
    });
    return top;
}

// Buttons a finger at their centre would press now: open, shown, on screen
// and not covered by anything.
std::vector<UiNavigator::Target> UiNavigator::Targets() const {
    std::vector<Target> out;
    const SceneObject* region = scope_.Get();
    const engine::Vec2 screen = engine::UiScreen::CanvasSize();
    engine::UiTree::Visit(GetWorld(), [&](const engine::UiNode& n) {
        // The cheap tests come first; the hit test at the end runs only for nodes that pass them
        // all.
        if (!n.raycasts || n.alpha <= 0.01f || n.rect.w <= 0 || n.rect.h <= 0) return;
        if (region && !Within(n.object, region)) return;
        if (!Interactable(*n.object)) return;
        const engine::Vec2 c = n.rect.Center();
        // The far edges are outside: on a canvas 800 wide, a centre at x 800 is refused while 799
        // can pass.
        if (c.x < 0 || c.y < 0 || c.x >= screen.x || c.y >= screen.y) return;
        // A control is judged by its centre alone, since that is where Click presses. One with
        // just its centre covered is left out.
        if (engine::UiEvents::PressTarget(c) != n.object) return;
        out.push_back({n.object, c, {n.rect.w / 2, n.rect.h / 2}});
    });
    return out;
}

// Keeps a focus that is still among the targets. Otherwise it takes the scope's first control, or
// the navigator's own outside a scope, and if that cannot be pressed either, the one FocusSearch
// picks. A negative answer from the search clears the focus.
void UiNavigator::Refocus(const std::vector<Target>& targets) {
    auto has = [&](const SceneObject* o) {
        return o &&
               std::any_of(targets.begin(), targets.end(), [&](const Target& t) { return t.object == o; });
    };
    if (has(focus_.Get())) return;
    const UiFocusScope* scope = scope_ ? scope_->Get<UiFocusScope>() : nullptr;
    SceneObject* preferred = scope ? scope->first.Get() : first.Get();
    if (has(preferred)) {
        focus_ = preferred;
        return;
    }
    std::vector<engine::Vec2> centres;
    for (const Target& t : targets) centres.push_back(t.centre);
    const int i = FocusSearch::First(centres);
    focus_ = i >= 0 ? targets[static_cast<size_t>(i)].object : nullptr;
}

void UiNavigator::Move(Direction d) {
    std::vector<Target> targets = Targets();
    Refocus(targets);
    // Both lists run parallel to targets, so an index from the search names a target too. from
    // stays -1 when nothing has the focus.
    std::vector<engine::Vec2> centres, halves;
    int from = -1;
    for (const Target& t : targets) {
        if (t.object == focus_.Get()) from = static_cast<int>(centres.size());
        centres.push_back(t.centre);
        halves.push_back(t.half);
    }
    const int to = FocusSearch::Next(centres, from, d, &halves);
    // A negative answer leaves the focus where it is.
    if (to >= 0) focus_ = targets[static_cast<size_t>(to)].object;
}

void UiNavigator::Click() {
    // The screen may have changed since the focus was set. If the focused control can no longer be
    // pressed, the press goes to the one Refocus picks.
    Refocus(Targets());
    SceneObject* o = focus_.Get();
    auto* r = o ? o->Get<engine::UiRect>() : nullptr;
    if (!r) return;
    const engine::Vec2 c = r->CanvasRect().Center();
    engine::UiEvents::PointerDown(kFinger, c);
    engine::UiEvents::PointerUp(kFinger, c);
}

void UiNavigator::Back() {
    const UiFocusScope* scope = scope_ ? scope_->Get<UiFocusScope>() : nullptr;
    SceneObject* back = scope ? scope->back.Get() : nullptr;
    // Outside a scope, or with an inactive back control, nothing happens. Unlike Click, this does
    // not check for a cover first; the pointer events go to whatever lies at that point.
    auto* r = back && back->ActiveInHierarchy() ? back->Get<engine::UiRect>() : nullptr;
    if (!r) return;
    focus_ = back;
    const engine::Vec2 c = r->CanvasRect().Center();
    engine::UiEvents::PointerDown(kFinger, c);
    engine::UiEvents::PointerUp(kFinger, c);
}

// One of these actions already presses an on-screen button here.
bool UiNavigator::PressesAButton(const std::vector<engine::ActionId>& actions) const {
    const engine::InputModule* input = GetWorld().GetModule<engine::InputModule>();
    if (!input) return false;
    for (engine::ActionId a : actions) {
        SceneObject* e = engine::UiEvents::FindByInputButton(input->Bindings().Action(a).name);
        auto* r = e ? e->Get<engine::UiRect>() : nullptr;
        // Only a button that a finger could press now counts, so a covered one leaves the key to
        // the navigator.
        if (r && engine::UiEvents::PressTarget(r->CanvasRect().Center()) == e) return true;
    }
    return false;
}

// Keeps one key press from doing two things: a key whose action already presses an on-screen
// button is left out of confirm and back. Without an input module no key counts as taken.
bool UiNavigator::KeyTaken(Key k) const {
    const engine::InputModule* input = GetWorld().GetModule<engine::InputModule>();
    return input && PressesAButton(input->Bindings().ActionsOfKey(k));
}

bool UiNavigator::PadTaken(PadButton b) const {
    const engine::InputModule* input = GetWorld().GetModule<engine::InputModule>();
    return input && PressesAButton(input->Bindings().ActionsOfPad(b));
}

void UiNavigator::OnFrame() {
    UiFocusScope* scope = TopScope();
    // A scope with its own cursor switches the navigator off. With no scope open, it works unless
    // needsDialog is set.
    const bool active = scope ? !scope->ownCursor : !needsDialog;
    SceneObject* region = scope ? scope->Object() : nullptr;
    // While inactive this is true every frame, so changedAt_ keeps moving and the settling time
    // runs from the frame the navigator wakes.
    const bool changed = !active_ || region != scope_.Get();
    if (changed) {
        // Each dialog keeps its own focus, so closing the one above returns to it.
        if (auto* old = scope_ ? scope_->Get<UiFocusScope>() : nullptr)
            old->lastFocus = focus_;
        else if (active_)
            canvasFocus_ = focus_;
        // Must come after the save above, which still needs the old scope_ and focus_.
        scope_ = region;
        focus_ = scope ? scope->lastFocus : canvasFocus_;
        changedAt_ = engine::Time::RealTime();
    }
    active_ = active;
    if (active) {
        // Finding the pressable buttons hit-tests each one; while the focus
        // rests on one that is still there, keys alone make it look again.
        SceneObject* f = focus_.Get();
        // A focus that has merely been covered passes this test, which is why Move and Click call
        // Refocus again before they act.
        if (changed || !f || !f->ActiveInHierarchy() || !Interactable(*f)) Refocus(Targets());
        // Keys that opened this dialog (or closed the one above) are not its keys yet.
        if (!changed) {
            auto key = [](Key k) { return Input::GetKeyDown(k); };
            auto pad = [](PadButton b) { return Input::GetPadButtonDown(b); };
            const MenuKeys ways = MenuKeys::Pressed();
            // Left and right change a focused slider's value rather than leave it.
            Slider* slider = focus_ ? focus_->Get<Slider>() : nullptr;
            if (ways.left) slider ? slider->Step(-1) : Move(Direction::Left);
            if (ways.right) slider ? slider->Step(1) : Move(Direction::Right);
            if (ways.up) Move(Direction::Up);
            if (ways.down) Move(Direction::Down);
            const bool confirm = (key(Key::Enter) && !KeyTaken(Key::Enter)) ||
                                 (key(Key::Space) && !KeyTaken(Key::Space)) ||
                                 (pad(PadButton::A) && !PadTaken(PadButton::A));
            const bool back = (key(Key::Escape) && !KeyTaken(Key::Escape)) ||
                              (pad(PadButton::Back) && !PadTaken(PadButton::Back)) ||
                              (pad(PadButton::B) && !PadTaken(PadButton::B));
            // In a dialog, confirm and back wait until kSettleSeconds after it opened or came back
            // to the top. Directions work from the next frame, and outside a dialog there is no
            // wait.
            const bool settled = !scope || engine::Time::RealTime() - changedAt_ >= kSettleSeconds;
            if (confirm && settled)
                Click();
            else if (back && settled)
                Back();
        }
    }
    // Runs while inactive too, because passing a null target is what hides the ring.
    PlaceHighlight();
}

void UiNavigator::PlaceHighlight() {
    if (SceneObject* mark = highlight.Get())
        ShowFocusRing(GetWorld(), *mark, active_ ? focus_.Get() : nullptr, margin);
}

}  // namespace kit
