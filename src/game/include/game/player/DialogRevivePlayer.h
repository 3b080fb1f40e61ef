#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "kit/singleton/Singleton.h"

namespace engine {
class GroupAlpha;
class Text;
}  // namespace engine

namespace game {

// The revive dialog: back to the last checkpoint for gold (the price grows by
// 50 with each paid revive in the level) or for a rewarded video, or give up.
class DialogRevivePlayer : public kit::Singleton<DialogRevivePlayer> {
public:
    static constexpr int32_t kFirstPrice = 50;
    static constexpr int32_t kPriceStep = 50;
    static constexpr float kVideoReviveDelay = 0.3f;
    static constexpr float kVideoDimmed = 0.45f;

    engine::Ref<engine::Text> textGold;
    // The dialog's own line: it says how much gold is missing when a gold
    // revive falls short, and is restored each time the dialog opens.
    engine::Ref<engine::Text> textMessage;
    // Dimmed while no rewarded video is ready; a press then says so.
    engine::Ref<engine::GroupAlpha> videoButton;

    void ButtonShowVideo();
    void ButtonReviveByGold();
    void ButtonNo();
    void RevivePlayer();

    int32_t Price() const { return Gold; }
    // The whole text as a decimal number, or nothing.
    static std::optional<int32_t> ParseGold(const std::string& text);
    static std::string ShortOfGold(int32_t total, int32_t price);
    // Whether the ad wrapper holds a rewarded video it could show now.
    static bool VideoReady();

    void OnStart() override;
    void OnEnabled() override;
    void OnFrame() override;

private:
    engine::SceneObject* PlayerObject();

    engine::Ref<engine::SceneObject> mainCamera;
    engine::Ref<engine::SceneObject> Player;
    void ShowVideoState();

    int32_t Gold = kFirstPrice;
    std::optional<std::string> message_;  // the scene's own line, kept at the first opening
};

}  // namespace game
