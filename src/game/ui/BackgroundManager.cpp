/*
 * Picks a random background at start and gives it to the sprite view and the UI image on the same
 * object, whichever exist.
 */
#include "game/ui/BackgroundManager.h"

#include "engine/app/Random.h"
#include "engine/core/World.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace game {

HILT_REGISTER(BackgroundManager, engine::Behaviour) {
    t.HILT_FIELD(backgrounds);
}

void BackgroundManager::OnStart() {
    if (backgrounds.empty()) return;
    // The index relies on Range leaving out its upper bound.
    int i = GetWorld().GetRandom().Range(0, static_cast<int>(backgrounds.size()));
    const engine::SpriteName& picked = backgrounds[i];
    if (auto* view = Object()->Get<engine::SpriteView>()) view->sprite = picked;
    if (auto* image = Object()->Get<engine::Image>()) image->sprite = picked;
}

}  // namespace game
