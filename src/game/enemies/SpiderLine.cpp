/*
 * Draws a line from the place where the object started to where it is now, updating both ends
 * every frame.
 */
#include "game/enemies/SpiderLine.h"

#include "engine/data/Reflect.h"
#include "engine/render/LineView.h"
#include "engine/scene/SceneObject.h"

namespace game {

HILT_REGISTER(SpiderLine, engine::Behaviour) {}

void SpiderLine::OnStart() {
    orginPosition = Object()->Position();
    lineRenderer = Object()->Get<engine::LineView>();
    // Both ends are world positions, so the line must not be drawn relative to the moving object.
    if (engine::LineView* line = lineRenderer.Get()) line->worldSpace = true;
    OnFrame();
}

void SpiderLine::OnFrame() {
    engine::LineView* line = lineRenderer.Get();
    if (!line) return;
    line->start = orginPosition.xy();
    line->end = Object()->Position2D();
}

}  // namespace game
