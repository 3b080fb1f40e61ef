/*
 * Defines strings shared across the game, such as SUM_COINS, the preference key of the coin total.
 */
#include "game/state/UtilsLocal.h"

namespace game {

std::string UtilsLocal::nameParticles = "Particles";
std::string UtilsLocal::nameBullet = "Bullet";
std::string UtilsLocal::SUM_COINS = "SumCoins";
std::string UtilsLocal::LEVELCURRENT = "LevelCurrent";
std::string UtilsLocal::LEVELSELECT = "LevelSelect";

}  // namespace game
