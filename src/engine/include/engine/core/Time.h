#pragma once
#include <cstdint>

namespace engine {

struct TimeState {
    double gameTime = 0;
    double realTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    double accumulator = 0;
    uint64_t frameCount = 0;
    uint64_t physicsSteps = 0;
    int maxStepsPerFrame = 5;
    bool inPhysicsStep = false;
    // The game is covered by something of the platform's (a full-screen ad),
    // as a phone stops an app behind it: game time stands, whatever the time
    // scale, and the game's actions read as released.
    bool suspended = false;
    // The player's own choice of game speed, on top of the time scale.
    float playerSpeed = 1;
    float EffectiveScale() const { return suspended ? 0.f : timeScale * playerSpeed; }
};

// The current world's clock. Inside a physics step DeltaTime is the fixed step.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static double GameTime();
    static double RealTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
};

}  // namespace engine
