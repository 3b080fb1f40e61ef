#pragma once
#include "engine/core/Math.h"

namespace engine {

class SpriteView;
class World;
struct TimeState;

// Sprites are drawn between the places of the last two physics steps, so
// what the steps move glides at the frame rate instead of standing still in
// the frames that run no step. Only the drawing changes: each sprite keeps
// what the last step moved it by and is drawn short of its place by the
// part of that step still to come. Moves made outside the steps (frame
// steps, tweens) are drawn as they are; a jump further than a body could
// move in one step is a teleport and is drawn at once.
class MotionSmoothing {
public:
    static constexpr float kTeleport = 2.f;  // world units in one step

    // After each physics step, once bodies have written their places back.
    void StepEnded(const World& world);
    // After each frame: the places the next step's moves are measured from.
    void FrameEnded(const World& world);
    // The share of the next physics step that game time has already run.
    static float StepShare(const TimeState& time);
    // Where the sprite is drawn, in world units.
    static Vec2 DrawnAt(const SpriteView& view, float stepShare);
};

}  // namespace engine
