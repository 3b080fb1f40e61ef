#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/data/Reflect.h"
#include "engine/locale/FillIn.h"
#include "engine/sched/Sequence.h"
#include "kit/singleton/Singleton.h"

namespace engine {
class Text;
}

namespace game {

// The level-end dialog: once open, shows the level's stars one after another,
// then brings in its two buttons.
class DialogVictory : public kit::Singleton<DialogVictory> {
public:
    std::vector<engine::Ref<engine::SceneObject>> listStars;
    std::vector<engine::Ref<engine::SceneObject>> listButtons;
    engine::SoundName starFX;
    // A flat-reward level reveals no star: its empty slots would read as zero
    // stars, so they are hidden and the line names the gold instead.
    engine::Ref<engine::SceneObject> starSlots;
    engine::Ref<engine::Text> textMessage;
    // The run's time beside the level's best.
    engine::Ref<engine::Text> timeText;

    static constexpr float kOpenWait = 0.5f;
    static constexpr float kGrowSeconds = 0.3f;
    static std::string FlatRewardLine(int32_t gold) {
        return engine::FillIn("+{0} gold!", {std::to_string(gold)});
    }

    void OnEnabled() override;

    int32_t RevealedStars() const { return i; }

private:
    void ShowFlatReward();
    void ShowTime();
    engine::Sequence ShowEffectStars();
    void EffectStars();
    void EffectStars1();
    void EffectButton();
    void RevealButtons();
    void Grow(engine::SceneObject* object, bool thenNext);

    int32_t i = 0;
};

}  // namespace game
