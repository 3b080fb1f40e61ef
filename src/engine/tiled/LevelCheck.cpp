/*
 * Checks level maps without playing them and prints what is wrong. RunLevelsCheck picks the maps,
 * derives the rules for each from the build list, and passes them to CheckLevel, which loads the
 * map, builds it in a throwaway world and then runs CheckLevelRules on the parsed data. Findings
 * from all three stages become LevelProblem records, which FormatLevelProblem turns into lines of
 * text. Warnings travel the same path but do not fail the run.
 */
#include "engine/tiled/LevelCheck.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/tiled/LevelCensus.h"
#include "engine/tiled/LevelPaths.h"
#include "engine/tiled/TiledLevelBuilder.h"
#include "engine/tiled/TiledLoader.h"

namespace engine {

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Gives "A", "A or B" or "A, B or C", and an empty string for no names.
std::string Either(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return out;
}

}  // namespace

// A map that cannot be loaded yields a single problem and ends the check, as there is nothing to
// build or to test against the rules. Otherwise build errors come first, then build warnings, then
// broken rules.
std::vector<LevelProblem> CheckLevel(const std::string& mapPath, const LevelRules& rules) {
    std::vector<LevelProblem> problems;
    auto map = std::make_shared<TiledMap>();
    std::string error;
    if (!LoadTiledMap(mapPath, *map, error)) {
        // "map: what" or, from XML, "map:12: what".
        int line = 0;
        if (error.compare(0, mapPath.size(), mapPath) == 0) {
            size_t at = mapPath.size();
            if (at < error.size() && error[at] == ':') {
                size_t digits = at + 1;
                while (digits < error.size() && std::isdigit(static_cast<unsigned char>(error[digits])))
                    ++digits;
                if (digits > at + 1 && digits < error.size() && error[digits] == ':') {
                    line = std::stoi(error.substr(at + 1, digits - at - 1));
                    at = digits;
                }
                if (error.compare(at, 2, ": ") == 0) error.erase(0, at + 2);
            }
        }
        problems.push_back({mapPath, "", error, 0, line});
        return problems;
    }

    {
        // The world and everything built in it end with this block; only the copied messages live
        // on in problems.
        World scratch;
        LoadReport report;
        TiledLevelBuilder builder(scratch, report);
        // The builder gets its own share of the map, since CheckLevelRules still reads it below.
        // Passing false switches the level's root off before activation.
        builder.Build(map, false);
        for (const auto& e : builder.Errors())
            problems.push_back({mapPath, e.objectName, e.message, e.objectId, e.line});
        for (const auto& w : builder.Warnings())
            problems.push_back({mapPath, w.objectName, w.message, w.objectId, w.line, true});
    }

    for (LevelProblem& p : CheckLevelRules(*map, mapPath, rules)) problems.push_back(std::move(p));
    return problems;
}

// Needs only the parsed map, and compares template names without looking at what the templates
// contain.
std::vector<LevelProblem> CheckLevelRules(const TiledMap& level, const std::string& mapPath,
                                          const LevelRules& rules) {
    std::vector<LevelProblem> problems;
    const TiledMap* map = &level;
    // Points at the first start found. Each later one is reported against it, so three starts give
    // two problems.
    const TiledObject* start = nullptr;
    bool goal = false;
    for (const TiledLayer& layer : map->layers)
        for (const TiledObject& o : layer.objects) {
            // One goal is enough and more are allowed, unlike player starts.
            goal = goal || Contains(rules.goals, o.templateName);
            if (!Contains(rules.playerStarts, o.templateName)) continue;
            if (start)
                problems.push_back({mapPath, o.name.empty() ? o.templateName : o.name,
                                    "a second player start (the first is object " +
                                        std::to_string(start->id) + "); a level has exactly one",
                                    o.id, o.line});
            else
                start = &o;
        }
    if (!start)
        problems.push_back(
            {mapPath, "", "no player start: place one object of class " + Either(rules.playerStarts)});
    if (!goal) problems.push_back({mapPath, "", "no goal: place an object of class " + Either(rules.goals)});
    for (const std::string& needed : rules.required) {
        // Starts and goals have their own checks above; testing them here too would report the
        // same lack twice.
        if (Contains(rules.playerStarts, needed) || Contains(rules.goals, needed)) continue;
        int placed = 0;
        for (const TiledLayer& layer : map->layers)
            for (const TiledObject& o : layer.objects) placed += o.templateName == needed;
        // With none placed the text begins "no Door: place one"; with three it begins "3 objects
        // of class Door, where a level has one".
        if (placed != 1)
            problems.push_back({mapPath, "",
                                (placed == 0 ? "no " : std::to_string(placed) + " objects of class ") +
                                    needed + (placed == 0 ? ": place one" : ", where a level has one") +
                                    " (every level of the build list places exactly one)"});
    }
    // Only levels in the build list are held to this, so a map still being worked on may keep its
    // marker. The final true makes it a warning.
    if (rules.shipped)
        for (const TiledLayer& layer : map->layers)
            for (const TiledObject& o : layer.objects)
                if (o.templateName == kStartHereClass)
                    problems.push_back({mapPath, o.name.empty() ? o.templateName : o.name,
                                        "a " + std::string(kStartHereClass) +
                                            " point is still in a shipped level (the game ignores it; remove "
                                            "it once play-tested)",
                                        o.id, o.line, true});
    return problems;
}

std::string FormatLevelProblem(const LevelProblem& p) {
    std::string line = p.file + (p.line ? ":" + std::to_string(p.line) : "") + ": ";
    if (p.warning) line += "warning: ";
    if (p.objectId != 0 || !p.object.empty()) {
        line += "object ";
        if (!p.object.empty()) line += "'" + p.object + "' ";
        line += "(id " + std::to_string(p.objectId) + "): ";
    }
    return line + p.message;
}

// Returns 0 when no problem was found and 1 otherwise, so it can serve as an exit code; an empty
// set of maps also gives 1. Files named by the caller replace the build list's maps, but the
// positions in the build list are checked and counted either way.
int RunLevelsCheck(const std::vector<std::string>& files, std::ostream& out) {
    const std::vector<SceneEntry>& buildList = Project::Get().buildList;
    std::vector<std::string> maps = files;
    if (maps.empty()) {
        for (const SceneEntry& e : buildList)
            if (!e.map.empty()) maps.push_back(BuildListMapPath(e.map));
        if (maps.empty()) {
            out << "no levels to check: the build list names no maps\n";
            return 1;
        }
    }
    size_t count = 0, warnings = 0;
    for (const std::string& line : CheckLevelPositions(buildList)) {
        out << Resources::ContentPath("project.json") << ": " << line << "\n";
        ++count;
    }
    // Keys rather than raw paths, so that a file given under another spelling is still recognised
    // as shipped.
    std::set<std::string> shipped;
    for (const SceneEntry& e : buildList)
        if (!e.map.empty()) shipped.insert(SameFileKey(BuildListMapPath(e.map)));
    // Built once for all files, as it loads every map of the build list; RequiredFor leaves out
    // the file in question by itself.
    const LevelCensus census = CensusOfBuildList();
    for (const std::string& file : maps) {
        LevelRules rules;
        rules.required = census.RequiredFor(file);
        rules.shipped = shipped.count(SameFileKey(file)) != 0;
        for (const LevelProblem& p : CheckLevel(file, rules)) {
            out << FormatLevelProblem(p) << "\n";
            // The conditional picks which of the two counters goes up.
            ++(p.warning ? warnings : count);
        }
    }
    out << maps.size() << " levels checked, " << count << " problems";
    if (warnings) out << ", " << warnings << (warnings == 1 ? " warning" : " warnings");
    out << "\n";
    return count == 0 ? 0 : 1;
}

}  // namespace engine
