#pragma once
#include <string>
#include <vector>

#include "kit/singleton/Singleton.h"

namespace engine {
class GroupAlpha;
}

namespace game {

// A short line of text that fades in, stays two seconds and fades out.
class Toast : public kit::Singleton<Toast> {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kHoldSeconds = 2.f;

    void OnStart() override;

    void ShowText(std::string content);
    void FadeAlpha();

    float Alpha() const;
    // Every text shown in this run, for the run summary.
    static std::vector<std::string>& ShownTexts();

private:
    engine::GroupAlpha* Group();
    void TweenAlpha(float to, float duration, float delay, bool fadeOutAfter);
};

}  // namespace game
