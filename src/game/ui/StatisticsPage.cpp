/*
 * Counts a player's won levels, stars, deaths and time played, and writes them into four text
 * fields. Refresh takes one PlayStatistics snapshot, read afresh from the level profiles and two
 * stored counters, so later changes show only after another Refresh.
 */
#include "game/ui/StatisticsPage.h"

#include <cstdio>
#include <string>

#include "engine/data/Reflect.h"
#include "engine/prefs/Prefs.h"
#include "game/state/LevelKeys.h"
#include "game/state/LevelRecords.h"
#include "services/levelselect/LevelProfile.h"

namespace game {

HILT_REGISTER(StatisticsPage, OptionsSubPage) {
    t.HILT_FIELD(levelsText).HILT_FIELD(starsText).HILT_FIELD(deathsText).HILT_FIELD(timeText);
}

PlayStatistics PlayStatistics::Read(engine::Prefs& prefs) {
    PlayStatistics s;
    for (int l = 1; l <= kMapLevels; ++l) {
        const std::string entry = LevelKeys::ProfileEntry(l);
        if (services::LevelProfile::IsCompleted(entry)) ++s.levelsWon;
        // Stars are counted whether or not the level is marked completed.
        for (int k = 1; k <= 3; ++k)
            if (services::LevelProfile::GetBool(entry, "star_" + std::to_string(k))) ++s.stars;
    }
    s.deaths = std::max(prefs.GetInt(LevelRecords::STAT_DEATHS), 0);
    s.framesPlayed = std::max(prefs.GetInt(LevelRecords::STAT_FRAMES), 0);
    return s;
}

std::string PlayStatistics::FormatPlayed(int32_t frames) {
    // Leftover frames are dropped. 3725 seconds become 1 hour, 62 % 60 = 2 minutes and 5 seconds,
    // "1:02:05"; hours run on past 24.
    const int64_t seconds = std::max<int64_t>(frames, 0) / LevelRecords::kFramesPerSecond;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buf;
}

void StatisticsPage::Refresh() {
    const PlayStatistics s = PlayStatistics::Read(engine::Prefs::Global());
    // Each label is optional: an empty reference is skipped and the others still fill.
    if (engine::Text* t = levelsText.Get()) t->SetText(std::to_string(s.levelsWon));
    if (engine::Text* t = starsText.Get()) t->SetText(std::to_string(s.stars));
    if (engine::Text* t = deathsText.Get()) t->SetText(std::to_string(s.deaths));
    if (engine::Text* t = timeText.Get()) t->SetText(PlayStatistics::FormatPlayed(s.framesPlayed));
}

}  // namespace game
