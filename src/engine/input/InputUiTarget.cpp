/*
 * Fills in the callbacks through which pointer input reaches the UI. Presses, moves, releases and
 * cancels go straight to UiEvents, while two lookups turn a button or object name into a canvas
 * point. A lookup that returns false leaves the caller's point untouched.
 */
#include "engine/input/InputUiTarget.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {
bool Centre(SceneObject* o, Vec2& centre) {
    // A null object and an object without a UiRect fail alike.
    const UiRect* rect = o ? o->Get<UiRect>() : nullptr;
    if (!rect) return false;
    centre = rect->CanvasRect().Center();
    return true;
}

// A named object with a UI rect, else one with an enabled collider, seen
// through the main camera (map icons are colliders).
bool NamedCentre(const std::string& name, Vec2& centre) {
    if (Centre(UiEvents::FindByName(name), centre)) return true;
    World* world = World::CurrentOrNull();
    // Each missing link becomes null, so the one test below covers no world, no such object and no
    // collider.
    SceneObject* o = world ? world->FindByName(name) : nullptr;
    const Collider* collider = o ? o->Get<Collider>() : nullptr;
    const Camera* camera = Camera::Main();
    if (!collider || !collider->Enabled() || !camera) return false;
    centre = camera->WorldToCanvas(o->Position2D() + collider->offset);
    return true;
}
}  // namespace

InputUiTarget InputUiTarget::Ui() {
    InputUiTarget t;
    t.down = &UiEvents::PointerDown;
    t.move = &UiEvents::PointerMove;
    t.up = &UiEvents::PointerUp;
    t.findButton = [](const std::string& button, Vec2& centre) {
        return Centre(UiEvents::FindByInputButton(button), centre);
    };
    t.findNamed = [](const std::string& name, Vec2& centre) { return NamedCentre(name, centre); };
    t.cancelAll = &UiEvents::CancelAll;
    return t;
}

}  // namespace engine
