#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct SceneEntry;
struct TiledMap;

// What a level is made of, read from the shipped levels rather than written
// down: the classes every level of the build list places exactly once (the
// player start, the item manager that ends the magnet). A level is measured
// against the others only, so one that lost such an object is still told.
class LevelCensus {
public:
    void Add(const std::string& path, const TiledMap& map);
    // The classes each other level places once; none from fewer than two others.
    std::vector<std::string> RequiredFor(const std::string& path) const;
    size_t Size() const { return levels_.size(); }

private:
    std::vector<std::pair<std::string, std::map<std::string, int>>> levels_;
};

// The build list's maps that read (the others are reported where they are checked).
LevelCensus CensusOfBuildList();

// "Level n" sits at build position n + 3: one line per entry that does not
// (where it is, where it belongs), and per level number listed twice.
std::vector<std::string> CheckLevelPositions(const std::vector<SceneEntry>& buildList);

}  // namespace engine
