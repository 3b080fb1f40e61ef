#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace engine {

struct TiledMap;

struct LevelProblem {
    std::string file, object, message;
    int objectId = 0;      // 0 when the problem is the map's
    int line = 0;          // the object's line in a map read from XML
    bool warning = false;  // said, but the level still passes
};

// Which templates make a level playable.
struct LevelRules {
    // A boss ends its level when it dies, so it stands for the goal.
    std::vector<std::string> goals{"VictoryPoint", "Goal", "BossForest", "BossDesert"};
    std::vector<std::string> playerStarts{"Player", "PlayerStart"};
    // Classes the level must place exactly once (LevelCensus derives them).
    std::vector<std::string> required;
    // A level of the build list: a StartHere point left in it is a warning.
    bool shipped = false;
};

// Loads the map and builds it, inactive, into a scratch world: every object
// must name a template, every property a field it can set with a value of
// the field's kind; the level needs exactly one player start and a goal.
std::vector<LevelProblem> CheckLevel(const std::string& mapPath, const LevelRules& rules = {});
// Only the rules of a playable level (one player start, a goal), on a map already read.
std::vector<LevelProblem> CheckLevelRules(const TiledMap& map, const std::string& mapPath,
                                          const LevelRules& rules = {});

// One line per problem, "file: object 'name' (id N): message" (with the
// line after the file for XML maps, "file:12: object ..."), then
// "N levels checked, M problems" (and ", K warnings"). No files: every map
// of the build list. The build list's level positions are checked too, and
// each level against what the other shipped levels all place once.
// 0 when every level is sound (warnings aside), 1 otherwise.
int RunLevelsCheck(const std::vector<std::string>& files, std::ostream& out);

std::string FormatLevelProblem(const LevelProblem& p);

}  // namespace engine
