#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Reflect.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteCache.h"
#include "engine/scene/Component.h"

namespace engine {

// A one-shot spray of particles from where the object is when it plays
// (hits, coins, dust, deaths). Particles move on their own in world space
// and follow a closed-form path in game time, so nothing steps them.
class ParticleBurst : public Component {
public:
    SpriteName sprite;  // empty: small squares of the colour
    int count = 12;
    float speed = 3.f;      // world units per second (each particle gets 50..100 %)
    float lifetime = 0.6f;  // seconds (each particle gets 60..100 %)
    Color color{1, 1, 1, 1};
    float gravity = 0.f;   // world units per second squared, pulling down
    float size = 0.15f;    // world units
    float spread = 360.f;  // degrees, centred on straight up
    int sortingOrder = 10;
    bool playOnEnable = true;
    bool enabled = true;

    void Play();
    void Stop();
    bool IsPlaying() const;

    struct Particle {
        Vec2 velocity;
        float lifetime = 0;
        float spin = 0;
    };
    const std::vector<Particle>& Particles() const { return particles_; }
    Vec2 Origin() const { return origin_; }
    // Seconds since it started playing.
    float Age() const;
    // Where a particle is `age` seconds after the start.
    Vec2 PositionOf(const Particle& p, float age) const {
        return origin_ + p.velocity * age + Vec2{0, -0.5f * gravity * age * age};
    }
    // Effects draw from their own random stream (so they never shift the
    // game's); runs that replay a seed reseed it too.
    static void SeedEffects(uint64_t seed);

    void OnActivation(bool active) override;

    DrawSlot drawSlot;
    SpriteCache spriteCache;

private:
    std::vector<Particle> particles_;
    Vec2 origin_;
    double startTime_ = 0;
    float longest_ = 0;
    bool playing_ = false;
};

}  // namespace engine
