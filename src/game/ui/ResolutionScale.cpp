/*
 * On Android, sets its object's scale once at the start to one of two values, chosen by screen
 * width.
 */
#include "game/ui/ResolutionScale.h"

#include "engine/app/AppServices.h"
#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"

namespace game {

HILT_REGISTER(ResolutionScale, engine::Behaviour) {
    t.HILT_FIELD(resolutionSmall).HILT_FIELD(resolutionLarge);
}

void ResolutionScale::OnStart() {
    Apply(engine::AppServices::PlatformName(), engine::AppServices::ScreenWidth());
}

void ResolutionScale::Apply(const std::string& platform, int screenWidth) {
    if (platform != "Android") return;
    // Only a width of exactly 1920 takes resolutionSmall; 1280 and 2560 both take resolutionLarge.
    float s = screenWidth == 1920 ? resolutionSmall : resolutionLarge;
    Object()->localScale = {s, s, s};
}

}  // namespace game
