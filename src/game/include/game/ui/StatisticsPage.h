#pragma once
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/ui/OptionsSubPage.h"

namespace engine {
class Prefs;
}

namespace game {

// The player's totals, read from the save each time the page opens.
struct PlayStatistics {
    int32_t levelsWon = 0;
    int32_t stars = 0;  // the best of each level, as the map shows them
    int32_t deaths = 0;
    int32_t framesPlayed = 0;

    static constexpr int kMapLevels = 60;
    static PlayStatistics Read(engine::Prefs& prefs);
    // "2:05:09": hours, minutes and seconds of play.
    static std::string FormatPlayed(int32_t frames);
};

// The options' statistics page: levels won, stars, deaths, time played.
class StatisticsPage : public OptionsSubPage {
public:
    engine::Ref<engine::Text> levelsText;
    engine::Ref<engine::Text> starsText;
    engine::Ref<engine::Text> deathsText;
    engine::Ref<engine::Text> timeText;

protected:
    void Refresh() override;
};

}  // namespace game
