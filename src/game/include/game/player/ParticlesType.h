/*
 * Tells ParticleManager::SpawnParticles which kind of effect to spawn.
 */
#pragma once

namespace game {

enum class ParticlesType { parPlayer = 0, parCoins = 1, parDead = 2, parWater = 3 };

}  // namespace game
