#pragma once
#include <string>

namespace game {

// Names built from a level number: profile entries and star keys carry no
// space ("Level7", "StarLevel7"), scene names carry one ("Level 7").
class LevelKeys {
public:
    static constexpr int kFirstLevelBuildIndex = 3;
    static constexpr int kWorldMapBuildIndex = 2;

    static std::string ProfileEntry(int level);
    static std::string StarKey(int level);
    static std::string SceneName(int level);
    static int LevelFromBuildIndex(int buildIndex) { return buildIndex - kFirstLevelBuildIndex; }
};

}  // namespace game
