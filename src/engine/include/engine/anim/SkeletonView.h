#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// Stands in for a skeletal animation: a named animation shown as sprite
// frames <skin>_<pose>_<n> on the object's SpriteView (else <skin>_<pose>,
// else the idle pose, else <skin>). The pose is the animation's name in lower
// case unless `poses` maps it ("Attack=tongue"). Switched off, it freezes.
class SkeletonView : public Behaviour {
public:
    std::string skin;
    std::string animationName;
    bool loop = true;
    float timeScale = 1;
    float fps = 8;
    std::vector<std::string> poses;

    // Sets the animation with `loop`; the one already playing changes nothing.
    void AnimationName(const std::string& name);
    void SetAnimation(const std::string& name, bool loop);
    const std::string& CurrentSprite() const;
    float AnimationTime() const { return time_; }
    bool IsComplete() const;

    void OnCreate() override;
    void OnFrame() override;

private:
    void Resolve();
    void Show();

    bool Resolved() const { return resolvedSkin_ == skin && resolvedAnimation_ == animationName; }

    std::string resolvedSkin_, resolvedAnimation_;
    bool resolved_ = false;
    std::vector<std::string> frames_;
    float time_ = 0;
    int frame_ = -1;
};

}  // namespace engine
