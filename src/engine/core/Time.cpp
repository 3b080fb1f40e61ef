/*
 * Static accessors to the clock of the current World, so a World must exist before they are
 * called.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

float Time::DeltaTime() {
    // Inside a physics step this is the fixed step, so the same movement code works in
    // OnPhysicsStep and in OnFrame.
    const TimeState& t = World::Current().GetTime();
    return t.inPhysicsStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return World::Current().GetTime().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return World::Current().GetTime().fixedDeltaTime;
}
double Time::GameTime() {
    return World::Current().GetTime().gameTime;
}
double Time::RealTime() {
    return World::Current().GetTime().realTime;
}
float Time::TimeScale() {
    return World::Current().GetTime().timeScale;
}
void Time::SetTimeScale(float scale) {
    World::Current().GetTime().timeScale = scale > 0 ? scale : 0;  // NaN and negatives stop time
}
uint64_t Time::FrameCount() {
    return World::Current().GetTime().frameCount;
}

}  // namespace engine
