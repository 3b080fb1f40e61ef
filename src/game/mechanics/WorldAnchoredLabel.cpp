/*
 * Keeps a UI rect over its object's place in the world, worked out again from the main camera
 * every frame.
 */
#include "game/mechanics/WorldAnchoredLabel.h"

#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace game {

HILT_REGISTER(WorldAnchoredLabel, engine::Behaviour) {
    t.HILT_FIELD(rect).HILT_FIELD(offset);
}

void WorldAnchoredLabel::OnStart() {
    OnFrame();
}

void WorldAnchoredLabel::OnFrame() {
    engine::UiRect* r = rect.Get();
    const engine::Camera* cam = engine::Camera::Main();
    if (!r || !cam) return;
    // With both anchors on one point, the position below counts from there, whatever anchors the
    // scene gave.
    r->anchorMin = r->anchorMax = {0, 0};
    r->anchoredPosition = cam->WorldToCanvas(Object()->Position2D()) + offset;
}

}  // namespace game
