/*
 * Learns from the maps of the build list which objects a level is expected to hold, and checks
 * where numbered levels stand in that list. CensusOfBuildList loads the maps, Add stores each
 * map's object counts per template name under its SameFileKey, and RequiredFor compares the counts
 * of the other levels. CheckLevelPositions uses no census: it works from scene names and positions
 * alone.
 */
#include "engine/tiled/LevelCensus.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "engine/data/Project.h"
#include "engine/tiled/LevelPaths.h"
#include "engine/tiled/TiledLoader.h"
#include "engine/tiled/TiledMap.h"

namespace engine {

void LevelCensus::Add(const std::string& path, const TiledMap& map) {
    std::map<std::string, int> counts;
    for (const TiledLayer& layer : map.layers)
        for (const TiledObject& o : layer.objects)
            if (!o.templateName.empty()) ++counts[o.templateName];
    levels_.emplace_back(SameFileKey(path), std::move(counts));
}

// A name is required when all other levels hold it exactly once. If they hold {Door 1, Coin 5} and
// {Door 1, Coin 1}, only Door is returned. The level at path is left out so that its own mistakes
// cannot change the answer.
std::vector<std::string> LevelCensus::RequiredFor(const std::string& path) const {
    const std::string key = SameFileKey(path);
    std::vector<const std::map<std::string, int>*> others;
    for (const auto& [p, counts] : levels_)
        if (p != key) others.push_back(&counts);
    std::vector<std::string> required;
    // One other level would agree with itself, making each of its single objects required.
    if (others.size() < 2) return required;
    // Walking the first level's names is enough, since a required name must occur in every level.
    for (const auto& entry : *others.front()) {
        const std::string& name = entry.first;
        if (entry.second != 1) continue;
        bool everywhere = std::all_of(others.begin(), others.end(), [&](const std::map<std::string, int>* c) {
            auto it = c->find(name);
            return it != c->end() && it->second == 1;
        });
        if (everywhere) required.push_back(name);
    }
    return required;
}

LevelCensus CensusOfBuildList() {
    LevelCensus census;
    for (const SceneEntry& e : Project::Get().buildList) {
        if (e.map.empty()) continue;
        std::string path = BuildListMapPath(e.map), error;
        TiledMap map;
        // A map that fails to load adds no counts, so it has no say in what is required.
        if (LoadTiledMap(path, map, error)) census.Add(path, map);
    }
    return census;
}

std::vector<std::string> CheckLevelPositions(const std::vector<SceneEntry>& buildList) {
    std::vector<std::string> lines;
    std::set<long> seen;
    const std::string prefix = "Level ";
    for (size_t i = 0; i < buildList.size(); ++i) {
        const std::string& name = buildList[i].name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        long n = 0;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        auto [end, ec] = std::from_chars(first, last, n);
        // "Level 3b", "Level " and "Level 0" do not count as numbered levels and go unchecked.
        if (ec != std::errc() || end != last || first == last || n < 1) continue;
        // A repeated number gets this one message only; its position is not judged as well.
        if (!seen.insert(n).second) {
            lines.push_back("build list: '" + name + "' is listed twice");
            continue;
        }
        // "Level 1" belongs at index 4, since i counts from zero.
        if (long(i) != n + 3)
            lines.push_back("build list: '" + name + "' is at position " + std::to_string(i) +
                            ", but level n belongs at position n + 3 (" + std::to_string(n + 3) +
                            "), where its saves, stars and map icon are kept");
    }
    return lines;
}

}  // namespace engine
