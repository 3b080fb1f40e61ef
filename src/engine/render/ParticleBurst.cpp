/*
 * Holds a particle burst as launch data only. Play draws a velocity, lifetime and spin for each
 * particle and notes the origin and start time; Age then gives the game time elapsed since. No
 * particle is advanced frame by frame here.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Random.h"
#include "engine/core/World.h"

namespace engine {

HILT_REGISTER(ParticleBurst, Component) {
    t.HILT_FIELD(sprite)
        .HILT_FIELD(count)
        .HILT_FIELD(speed)
        .HILT_FIELD(lifetime)
        .HILT_FIELD(color)
        .HILT_FIELD(gravity)
        .HILT_FIELD(size)
        .HILT_FIELD(spread)
        .HILT_FIELD(sortingOrder)
        .HILT_FIELD(playOnEnable)
        .HILT_FIELD(enabled)
        .HILT_OP(Play)
        .HILT_OP(Stop);
}

namespace {
Random& EffectsRandom() {
    // With a fixed seed, the same sequence of Play calls gives the same bursts in each run.
    static Random random(0x5eed);
    return random;
}
}  // namespace

void ParticleBurst::SeedEffects(uint64_t seed) {
    EffectsRandom().Seed(seed);
}

void ParticleBurst::OnActivation(bool active) {
    DrawList::Update(this, DrawKind::Particles, drawSlot, active);
    if (active && playOnEnable) Play();
    if (!active) playing_ = false;
}

void ParticleBurst::Play() {
    if (!Object()) return;
    Random& rnd = EffectsRandom();
    particles_.resize(static_cast<size_t>(std::clamp(count, 0, 1000)));
    longest_ = 0;
    float halfSpread = std::clamp(spread, 0.f, 360.f) * 0.5f;
    for (Particle& p : particles_) {
        // 90 degrees points straight up, so a spread of 60 gives angles from 60 to 120.
        float angle = (90.f + rnd.Range(-halfSpread, halfSpread)) * kPi / 180.f;
        float v = speed * rnd.Range(0.5f, 1.f);
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        p.lifetime = std::max(0.01f, lifetime * rnd.Range(0.6f, 1.f));
        p.spin = rnd.Range(-360.f, 360.f);
        // The burst counts as playing until its longest-lived particle has expired.
        longest_ = std::max(longest_, p.lifetime);
    }
    origin_ = Object()->Position2D();
    startTime_ = GetWorld().GetTime().gameTime;
    // A count of zero or less leaves no particles, so nothing starts.
    playing_ = !particles_.empty();
}

void ParticleBurst::Stop() {
    playing_ = false;
}

float ParticleBurst::Age() const {
    return Object() ? static_cast<float>(GetWorld().GetTime().gameTime - startTime_) : 0.f;
}

bool ParticleBurst::IsPlaying() const {
    return playing_ && Age() < longest_;
}

}  // namespace engine
