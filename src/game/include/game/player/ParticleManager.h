#pragma once
#include "engine/core/Math.h"
#include "engine/data/Resources.h"
#include "game/player/ParticlesType.h"
#include "game/state/SceneSingleton.h"

namespace engine {
class SceneObject;
}

namespace game {

// Spawns the level's water and death effects from the "Particles" pool by kind.
class ParticleManager : public SceneSingleton<ParticleManager> {
public:
    static constexpr const char* particlePoolName = "Particles";
    engine::TemplateRef objParWater;
    engine::TemplateRef objParDead;

    // At pos's position, unrotated; kinds without a template spawn nothing.
    void SpawnParticles(ParticlesType par, const engine::SceneObject& pos);
    void SpawnParticles(ParticlesType par, engine::Vec3 at);
};

}  // namespace game
