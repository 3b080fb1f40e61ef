/*
 * Shifts its object slightly with the pointer, measured from the screen centre. With reduced
 * motion on, the object is put back at its start position each frame.
 */
#include "game/ui/CameraMove.h"

#include "engine/app/AppServices.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiScreen.h"
#include "game/ui/SightSettings.h"

namespace game {

HILT_REGISTER(CameraMove, engine::Behaviour) {}

void CameraMove::OnStart() {
    startPos = Object()->Position();
}

void CameraMove::OnFrame() {
    if (SightSettings::ReducedMotion()) {
        Object()->SetPosition(startPos);
        return;
    }
    engine::Vec2 pointer = engine::UiScreen::CanvasToPixel(engine::Input::MousePosition());
    engine::Vec2 screen = engine::UiScreen::PixelSize();
    Follow(pointer, static_cast<int>(screen.x), static_cast<int>(screen.y));
}

// The offset is taken from startPos, not from the current position, so it does not build up over
// frames. A pointer 100 pixels right of and 50 below the centre moves the object by 1 and -0.5.
void CameraMove::Follow(engine::Vec2 pointer, int screenWidth, int screenHeight) {
    engine::Vec2 centre{static_cast<float>(screenWidth / 2), static_cast<float>(screenHeight / 2)};
    engine::Vec2 d = pointer - centre;
    // Screen pixels grow downwards; the world's y grows upwards.
    Object()->SetPosition(startPos + engine::Vec3{0.01f * d.x, -0.01f * d.y, 0});
}

}  // namespace game
