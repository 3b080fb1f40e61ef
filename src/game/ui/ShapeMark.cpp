/*
 * Shows or hides its mark once, at start, so a later change of the setting is not followed here.
 */
#include "game/ui/ShapeMark.h"

#include "engine/data/Reflect.h"
#include "game/ui/SightSettings.h"

namespace game {

HILT_REGISTER(ShapeMark, engine::Behaviour) {
    t.HILT_FIELD(mark);
}

void ShapeMark::OnStart() {
    if (engine::SceneObject* m = mark.Get()) m->SetActive(SightSettings::ShapeMarks());
}

}  // namespace game
