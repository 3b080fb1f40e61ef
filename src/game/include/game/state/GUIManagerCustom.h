#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "kit/singleton/Singleton.h"

namespace engine {
class Text;
}

namespace game {

// The level HUD: the knife counter and button, and the star slots. Redrawn by
// the game manager when a count changes.
class GUIManagerCustom : public kit::Singleton<GUIManagerCustom> {
public:
    engine::Ref<engine::Text> swordText;
    engine::Ref<engine::SceneObject> buttonShotKnife;
    std::vector<engine::Ref<engine::SceneObject>> listStars;

    static constexpr float kStarGrowSeconds = 0.5f;

    void OnStart() override;

    virtual void RefreshSwordsItem();
    virtual void RefreshStarsItem();
};

}  // namespace game
