/*
 * Mixes two kinds of names: the first five are writable std::string objects defined elsewhere, so
 * another static initialiser must not rely on them being ready, while the rest are compile-time
 * constants.
 */
#pragma once
#include <string>

namespace game {

// Stored keys and pool names, spelled once.
class UtilsLocal {
public:
    static std::string nameParticles;
    static std::string nameBullet;
    static std::string SUM_COINS;
    static std::string LEVELCURRENT;
    static std::string LEVELSELECT;

    static constexpr const char* LINKSTORE = "LinkStore";
    static constexpr const char* LINKNEWGAME1 = "LinkNewGame1";
    static constexpr const char* LINKNEWGAME2 = "LinkNewGame2";
    static constexpr const char* APPID = "AppID";
    static constexpr const char* BANNER = "Banner";
    static constexpr const char* POPUP = "Popup";
    static constexpr const char* REWARD = "Reward";
    // Matches the start of star keys such as "StarLevel7".
    static constexpr const char* STARLEVEL = "StarLevel";
};

}  // namespace game
