#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/locale/FillIn.h"
#include "engine/scene/Component.h"

namespace game {

// The level briefing on the world map: the level's title and earned stars,
// and the start button that loads the level through the loading scene.
class DialogQuest : public engine::Behaviour {
public:
    static inline engine::Ref<DialogQuest> Instance;  // the map's; gone with it

    static constexpr const char* kComingSoon = engine::UiText("Coming Soon !");

    engine::Ref<engine::SceneObject> levelText;
    std::vector<engine::Ref<engine::SceneObject>> listStars;
    // The level's bests; empty until it is won.
    engine::Ref<engine::SceneObject> recordText;

    void OnCreate() override;

    void ShowQuest(int l);
    void ButtonStart();

    int ShownLevel() const { return level; }

private:
    int level = 0;
};

}  // namespace game
