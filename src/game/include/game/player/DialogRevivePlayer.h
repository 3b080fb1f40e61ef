#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "kit/singleton/Singleton.h"

namespace engine {
class Text;
}

namespace game {

// The revive dialog: back to the last checkpoint for gold (the price grows by
// 50 with each paid revive in the level) or for a rewarded video, or give up.
class DialogRevivePlayer : public kit::Singleton<DialogRevivePlayer> {
public:
    static constexpr int32_t kFirstPrice = 50;
    static constexpr int32_t kPriceStep = 50;
    static constexpr float kVideoReviveDelay = 0.3f;

    engine::Ref<engine::Text> textGold;

    void ButtonShowVideo();
    void ButtonReviveByGold();
    void ButtonNo();
    void RevivePlayer();

    int32_t Price() const { return Gold; }
    // The whole text as a decimal number, or nothing.
    static std::optional<int32_t> ParseGold(const std::string& text);

    void OnStart() override;
    void OnEnabled() override;

private:
    engine::SceneObject* PlayerObject();

    engine::Ref<engine::SceneObject> mainCamera;
    engine::Ref<engine::SceneObject> Player;
    int32_t Gold = kFirstPrice;
};

}  // namespace game
