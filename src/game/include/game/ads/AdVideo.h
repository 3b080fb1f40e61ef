#pragma once
#include "engine/locale/FillIn.h"
#include "kit/singleton/Singleton.h"

namespace game {

// The older revive-for-video flow for a scene button: shows the video when
// one is ready, says so when not or when it was cancelled, and revives the
// player once the video watched to its reward has closed.
class AdVideo : public kit::Singleton<AdVideo> {
public:
    static constexpr const char* kNotReady = engine::UiText("Video not ready!");
    static constexpr const char* kCanceled = engine::UiText("Video was canceled!");

    void ShowVideo();
    void RequestVideo();

    void OnCreate() override;

private:
    void OnRewarded();
    void OnClosed();

    bool isRecievedReward = false;
};

}  // namespace game
