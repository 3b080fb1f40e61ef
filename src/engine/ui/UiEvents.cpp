/*
 * Turns raw finger positions into enter, exit, down, up and click calls on UI handlers. A position
 * is hit-tested to an element, HandlerFor climbs to the nearest object with an enabled handler,
 * and Send delivers the event there. Per-finger state lives in one static State shared by the
 * calls. Handlers may re-enter this code or destroy objects, so state is updated before events go
 * out and fingers are looked up again afterwards.
 */
#include "engine/ui/UiEvents.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {

struct Finger {
    int id = 0;
    bool down = false;
    Ref<SceneObject> pressed;  // the handler object that got the down (or was slid onto last)
    Ref<SceneObject> hovered;
    bool slides = false;
    std::vector<Ref<SceneObject>> held;  // a sliding finger's presses, `pressed` among them
};

struct State {
    World* world = nullptr;
    std::vector<Finger> fingers;
};

// The finger list is emptied as soon as the current world differs from the remembered one, so
// references into it may not survive a call that runs handlers.
State& GetState() {
    static State state;
    World* w = World::CurrentOrNull();
    if (state.world != w) {  // a finger never outlives its world
        state.world = w;
        state.fingers.clear();
    }
    return state;
}

// Adds an idle finger when the id is new. That push can move the vector's storage, so a reference
// from an earlier call must not be kept across another lookup.
Finger& FingerFor(int id) {
    State& s = GetState();
    for (Finger& f : s.fingers)
        if (f.id == id) return f;
    Finger f;
    f.id = id;
    s.fingers.push_back(f);
    return s.fingers.back();
}

// A disabled Behaviour does not count as a handler; a handler that is not a Behaviour has no such
// switch and counts as it is.
bool IsHandler(Component* c) {
    if (!dynamic_cast<PointerHandler*>(c)) return false;
    auto* b = c->IsBehaviour() ? static_cast<Behaviour*>(c) : nullptr;
    return !b || b->Enabled();
}

bool HasHandler(const SceneObject* o) {
    for (auto& c : o->Components())
        if (IsHandler(c.get())) return true;
    return false;
}

// The object that takes a pointer hitting `hit`: itself, or its nearest ancestor with a handler.
SceneObject* HandlerFor(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->Parent())
        if (HasHandler(o)) return o;
    return nullptr;
}

// Elements a pointer can hit: an image or something that listens. Texts are
// not targets of their own, so a label never steals a tap from what is under it.
bool Hittable(const UiNode& n) {
    if (!n.raycasts || n.rect.w <= 0 || n.rect.h <= 0) return false;
    const UiRect* r = n.object->Get<UiRect>();
    if (!r || !r->raycastTarget) return false;
    if (const Image* img = n.object->Get<Image>(); img && img->enabled) return true;
    return HasHandler(n.object);
}

// The handlers are collected as Refs first, because a call may change the component list being
// walked. Each is then checked again just before its turn: an earlier handler may have destroyed
// or disabled it, or deactivated its object.
template <class Call>
void Send(SceneObject* target, Call&& call) {
    if (!target || !target->ActiveInHierarchy()) return;
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->Components())
        if (IsHandler(c.get())) handlers.emplace_back(c.get());
    for (const Ref<Component>& h : handlers) {
        Component* c = h.Get();
        if (!c || !IsHandler(c) || !c->Object()->ActiveInHierarchy()) continue;
        call(*dynamic_cast<PointerHandler*>(c));
    }
}

// The first non-empty group among the enabled handlers decides. An empty result means the object
// takes no part in sliding.
std::string_view SlideGroupOf(const SceneObject* o) {
    if (!o) return {};
    for (auto& c : o->Components())
        if (IsHandler(c.get()))
            if (std::string_view g = dynamic_cast<PointerHandler*>(c.get())->SlideGroup(); !g.empty())
                return g;
    return {};
}

void Hover(Finger& finger, SceneObject* target, const PointerEvent& e) {
    SceneObject* old = finger.hovered.Get();
    if (old == target) return;
    // Stored before the events go out, so a handler that re-enters sees the new target and the
    // same change is not announced twice.
    finger.hovered = target;
    Send(old, [&](PointerHandler& h) { h.OnPointerExit(e); });
    Send(target, [&](PointerHandler& h) { h.OnPointerEnter(e); });
}

}  // namespace

SceneObject* UiEvents::HitTest(Vec2 canvasPos) {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    SceneObject* top = nullptr;
    UiTree::Visit(*world, [&](const UiNode& n) {
        // Each later hit replaces the earlier one, so the last element visited wins.
        if (n.rect.Contains(canvasPos) && Hittable(n)) top = n.object;
    });
    return top;
}

SceneObject* UiEvents::PressTarget(Vec2 canvasPos) {
    return HandlerFor(HitTest(canvasPos));
}

// Prefers the last matching element that is hittable; if none is, it falls back to the last match
// of any kind. An empty button name finds nothing.
SceneObject* UiEvents::FindByInputButton(const std::string& button) {
    World* world = World::CurrentOrNull();
    if (!world || button.empty()) return nullptr;
    SceneObject* any = nullptr;
    SceneObject* reachable = nullptr;  // one a finger at its centre would actually press
    UiTree::Visit(*world, [&](const UiNode& n) {
        const UiRect* r = n.object->Get<UiRect>();
        if (!r || !r->AnswersTo(button)) return;
        any = n.object;
        if (Hittable(n)) reachable = n.object;
    });
    return reachable ? reachable : any;
}

SceneObject* UiEvents::FindByName(const std::string& name) {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    SceneObject* found = nullptr;
    UiTree::Visit(*world, [&](const UiNode& n) {
        if (n.object->name == name) found = n.object;
    });
    return found;
}

void UiEvents::PointerDown(int finger, Vec2 canvasPos) {
    // A second down without an up in between first ends the old press, so the objects it held
    // still get their OnPointerUp.
    if (FingerFor(finger).down) PointerUp(finger, canvasPos);
    SceneObject* target = HandlerFor(HitTest(canvasPos));
    PointerEvent e{finger, canvasPos};
    {
        Finger& f = FingerFor(finger);
        f.down = true;
        f.pressed = target;
        // Whether the finger slides is settled here for the whole press: one that starts outside a
        // slide group does not press anything by moving later.
        f.slides = !SlideGroupOf(target).empty();
        f.held.clear();
        if (f.slides) f.held.emplace_back(target);
        Hover(f, target, e);
    }
    Send(target, [&](PointerHandler& h) { h.OnPointerDown(e); });
}

void UiEvents::PointerMove(int finger, Vec2 canvasPos) {
    SceneObject* target = HandlerFor(HitTest(canvasPos));
    PointerEvent e{finger, canvasPos};
    Hover(FingerFor(finger), target, e);
    // Looked up again because the hover handlers may have cleared or grown the finger list.
    Finger& f = FingerFor(finger);
    if (!f.down || !f.slides) return;
    const std::string_view group = SlideGroupOf(target);
    // Moving within an object that is already held changes nothing; without this check each move
    // would release and press it again.
    if (!group.empty() && std::any_of(f.held.begin(), f.held.end(),
                                      [&](const Ref<SceneObject>& h) { return h.Get() == target; }))
        return;
    // What this finger lets go of: everything when it left them all, else
    // what it held of the group it slid into.
    std::vector<Ref<SceneObject>> release;
    // Example: a finger holding a button of group "a" slides onto one of group "b" and then holds
    // both. Sliding on to another "b" releases only the first "b"; sliding off to something
    // without a group releases all of them. Objects that no longer exist are dropped without an
    // event.
    for (auto it = f.held.begin(); it != f.held.end();) {
        SceneObject* h = it->Get();
        if (!h || group.empty() || SlideGroupOf(h) == group) {
            if (h) release.push_back(*it);
            it = f.held.erase(it);
        } else {
            ++it;
        }
    }
    if (!group.empty()) {
        f.held.emplace_back(target);
        f.pressed = target;
    } else {
        f.pressed.Reset();
    }
    // The finger's state is complete by now, so the handlers below can change it freely. The new
    // target is kept as a Ref because a release handler may destroy it before its down is sent.
    Ref<SceneObject> press = group.empty() ? Ref<SceneObject>() : Ref<SceneObject>(target);
    for (const Ref<SceneObject>& r : release) Send(r.Get(), [&](PointerHandler& h) { h.OnPointerUp(e); });
    Send(press.Get(), [&](PointerHandler& h) { h.OnPointerDown(e); });
}

void UiEvents::PointerUp(int finger, Vec2 canvasPos) {
    Finger& f = FingerFor(finger);
    if (!f.down) return;
    SceneObject* pressed = f.pressed.Get();
    // The press is taken out and the finger reset before any handler runs, so a nested PointerUp
    // for it returns at the `down` check instead of releasing twice.
    std::vector<Ref<SceneObject>> held = std::move(f.held);
    const bool slides = f.slides;
    f.down = false;
    f.slides = false;
    f.held.clear();
    f.pressed.Reset();
    PointerEvent e{finger, canvasPos};
    // Decided before the up events, since their handlers may move or hide elements. A click needs
    // the release to resolve to the same handler object as the press; for a sliding finger that is
    // the one it slid onto last.
    bool click = pressed && HandlerFor(HitTest(canvasPos)) == pressed;
    if (slides) {
        // The other held objects are released first; `pressed` is left out here because it gets
        // its own up below.
        for (const Ref<SceneObject>& r : held)
            if (r.Get() != pressed) Send(r.Get(), [&](PointerHandler& h) { h.OnPointerUp(e); });
    }
    Send(pressed, [&](PointerHandler& h) { h.OnPointerUp(e); });
    if (click) Send(pressed, [&](PointerHandler& h) { h.OnPointerClick(e); });
    // The handlers may have cancelled every finger or switched worlds.
    Finger& again = FingerFor(finger);
    // A lifted finger hovers over nothing. If a handler has pressed it again meanwhile, the new
    // hover must stay.
    if (!again.down) Hover(again, nullptr, e);
}

void UiEvents::CancelAll() {
    // Works on a copy with the shared list already empty, so handlers that touch fingers cannot
    // disturb the loop. Held objects get an up and hovered ones an exit, but no click is sent.
    std::vector<Finger> fingers = GetState().fingers;
    GetState().fingers.clear();
    for (const Finger& f : fingers) {
        PointerEvent e{f.id, {}};
        if (f.down)
            for (const Ref<SceneObject>& r : f.held)
                if (r.Get() != f.pressed.Get()) Send(r.Get(), [&](PointerHandler& h) { h.OnPointerUp(e); });
        if (f.down) Send(f.pressed.Get(), [&](PointerHandler& h) { h.OnPointerUp(e); });
        Send(f.hovered.Get(), [&](PointerHandler& h) { h.OnPointerExit(e); });
    }
}

}  // namespace engine
