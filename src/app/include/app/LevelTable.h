#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/LevelTableJitter.h"

namespace engine {
struct TiledMap;
}

namespace app {

// One row of the levels table: what a level's map places and how long its
// input script plays.
struct LevelSummaryRow {
    std::string level;  // the build-list name
    std::string theme;
    std::string idea;    // the map property `idea`; empty where absent
    double seconds = 0;  // the script's last event; negative when it has none
    std::map<std::string, int> enemies, mechanics, pickups;  // template name -> count
    int stars = 0;
};

// How a placed template counts: an enemy (tagged "Enemy"), a star, a pickup,
// a mechanic or trap, or nothing (the hero, the goal, helpers without a
// collider).
enum class PlacedKind { None, Enemy, Star, Pickup, Mechanic };
PlacedKind KindOfTemplate(const std::string& templateName);

LevelSummaryRow SummariseLevel(const std::string& level, const engine::TiledMap& map, double scriptSeconds);

// The jitter thresholds whose recorded win rates the table shows.
inline constexpr double kTableJitterSeconds[] = {0.08, 0.12};

// The markdown table, one row per level, between the markers below; the win
// rates come from `jitter` (as `levels check --play --jitter S --record`
// wrote it), "–" where a level has none.
std::string LevelTableMarkdown(const std::vector<LevelSummaryRow>& rows, const JitterRecord& jitter = {});
inline constexpr const char* kTableBegin = "<!-- levels table: written by `hilt levels table` -->";
inline constexpr const char* kTableEnd = "<!-- end of levels table -->";

// `text` with the part between the markers replaced by `table`; false when
// the markers are missing or out of order.
bool ReplaceLevelTable(std::string& text, const std::string& table);

}  // namespace app
