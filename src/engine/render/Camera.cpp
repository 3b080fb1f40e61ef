/*
 * Picks the camera that views a world and converts points between world units and canvas pixels.
 * Both conversions take their scale from HalfHeightFor and the current canvas size, so they undo
 * each other as long as neither the camera nor the canvas changes between the calls.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/ui/UiScreen.h"

namespace engine {

HILT_REGISTER(Camera, Component) {
    t.HILT_FIELD(orthographicSize)
        .HILT_FIELD(minWidth)
        .HILT_FIELD(background)
        .HILT_FIELD(enabled)
        .Positive("orthographicSize");
}

Camera* Camera::Main() {
    World* world = World::CurrentOrNull();
    return world ? First(*world) : nullptr;
}

Camera* Camera::First(const World& world) {
    Camera* best = nullptr;
    for (const DrawList::Entry& e : DrawList::Entries(DrawKind::Camera)) {
        auto* cam = static_cast<Camera*>(e.component);
        if (!cam->enabled || &cam->GetWorld() != &world) continue;
        // The lowest draw slot serial wins, so the choice does not depend on the order of the
        // list.
        if (!best || e.slot->serial < best->drawSlot.serial) best = cam;
    }
    return best;
}

float Camera::HalfHeightFor(float width, float height) const {
    float half = std::max(orthographicSize, 0.01f);
    const float aspect = std::max(width, 1.f) / std::max(height, 1.f);
    // Widens the view when it would show less than minWidth: size 5 on a 900x1800 canvas has
    // aspect 0.5 and shows 5 units across, so a minWidth of 20 raises half to 20.
    if (minWidth > 0 && 2 * half * aspect < minWidth) half = minWidth / (2 * aspect);
    return half;
}

Vec2 Camera::HalfExtents() const {
    Vec2 canvas = UiScreen::CanvasSize();
    float half = HalfHeightFor(canvas.x, canvas.y);
    return {half * canvas.x / std::max(canvas.y, 1.f), half};
}

Vec2 Camera::WorldToCanvas(Vec2 world) const {
    Vec2 canvas = UiScreen::CanvasSize();
    float unit = canvas.y / (2.f * HalfHeightFor(canvas.x, canvas.y));
    Vec2 c = Object()->Position2D();
    // Canvas y grows downwards and world y upwards, hence the minus sign.
    return {canvas.x * 0.5f + (world.x - c.x) * unit, canvas.y * 0.5f - (world.y - c.y) * unit};
}

Vec2 Camera::CanvasToWorld(Vec2 canvas) const {
    Vec2 size = UiScreen::CanvasSize();
    float unit = size.y / (2.f * HalfHeightFor(size.x, size.y));
    Vec2 c = Object()->Position2D();
    return {c.x + (canvas.x - size.x * 0.5f) / unit, c.y - (canvas.y - size.y * 0.5f) / unit};
}

}  // namespace engine
