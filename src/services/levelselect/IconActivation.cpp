/*
 * Picking an unlocked icon records its entry name as the current level; a locked icon leaves that
 * name unchanged.
 */
#include "services/levelselect/IconActivation.h"

#include "engine/data/Reflect.h"
#include "services/levelselect/LevelIcon.h"
#include "services/levelselect/LevelProfile.h"

namespace services {

void IconActivation::DefaultStep(LevelIcon& icon) {
    if (!icon.IsLocked()) LevelProfile::SetCurrentLevelName(icon.Entry());
}

HILT_REGISTER(IconActivation, engine::Behaviour) {}

}  // namespace services
