/*
 * Sizes the sprite to cover the camera view plus its parallax drift while keeping the picture's
 * aspect.
 */
#include "game/ui/CoverCamera.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiScreen.h"

namespace game {

HILT_REGISTER(CoverCamera, engine::Behaviour) {
    t.HILT_FIELD(aspect).HILT_FIELD(parallax);
}

// With half view 8 by 4.5, screen 1000 by 600, parallax 0.01 and aspect 2, the drift is 6 by 4,
// the area 28 by 17 and the result 34 by 17.
engine::Vec2 CoverCamera::CoverSize(engine::Vec2 halfView, engine::Vec2 screenPixels, float aspect,
                                    float parallax) {
    // Keeps the division by the aspect below from meeting zero.
    const float a = aspect > 0 ? aspect : 1.f;
    engine::Vec2 drift{parallax * screenPixels.x / 2 + 1, parallax * screenPixels.y / 2 + 1};
    float w = 2 * (halfView.x + drift.x), h = 2 * (halfView.y + drift.y);
    return w / h > a ? engine::Vec2{w, w / a} : engine::Vec2{h * a, h};
}

void CoverCamera::Fit() {
    auto* view = Object()->Get<engine::SpriteView>();
    const engine::Camera* camera = engine::Camera::Main();
    if (!view || !camera) return;
    view->size = CoverSize(camera->HalfExtents(), engine::UiScreen::PixelSize(), aspect, parallax);
}

}  // namespace game
