#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/WorldModule.h"

namespace engine {

class Animator;
class World;

// Steps every active animator once per frame, after the frame steps, the
// scheduler and tweens (in OnEndOfFrame), with the frame's scaled duration.
class AnimatorSystem : public WorldModule {
public:
    // The world's system; added when missing, unless the world is inside a
    // frame (then modules may be running and null is returned).
    static AnimatorSystem* For(World& world);

    void Add(Animator* animator);
    void OnEndOfFrame() override;
    size_t Count() const { return animators_.size(); }

private:
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animator>> stepping_;
};

}  // namespace engine
