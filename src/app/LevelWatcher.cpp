/*
 * Reloads a level in the running world when its map, or a file the map draws on, changes on disk.
 * Watch gathers the stamps that Poll later compares, so it has to run first. When a stamp differs,
 * Poll has Reload check and load the map, and then calls Watch again because the new map may name
 * other files. A map with errors is refused before the world is touched, and the reason is kept in
 * lastProblems_.
 */
#include "app/LevelWatcher.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "app/Modules.h"
#include "app/PlayStart.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/tiled/LevelCheck.h"
#include "engine/tiled/TiledLoader.h"
#include "game/ui/Toast.h"
#include "kit/level/Checkpoint.h"

namespace app {

namespace fs = std::filesystem;

LevelWatcher::LevelWatcher(std::string mapPath) : map_(std::move(mapPath)) {}

LevelWatcher::Stamp LevelWatcher::StampOf(const std::string& path) {
    Stamp s;
    s.path = path;
    std::error_code ec;
    s.time = fs::last_write_time(path, ec);
    // A file that cannot be looked at still gets a stamp. Its disappearance therefore shows as a
    // change, while a file that stays missing gives equal stamps and causes no further reloads.
    if (ec) return s;
    s.size = fs::file_size(path, ec);
    s.exists = !ec;
    return s;
}

void LevelWatcher::Watch() {
    std::vector<std::string> files{map_};
    engine::TiledMap map;
    std::string error;
    fs::path dir = fs::path(map_).parent_path();
    // Source files are named relative to the map's folder. Normalising the joined path gives one
    // file one spelling, which the comparisons by path below depend on.
    if (engine::LoadTiledMap(map_, map, error))
        for (const std::string& f : map.sourceFiles) files.push_back((dir / f).lexically_normal().string());
    // A file that broke the map is still watched until a good save names others.
    for (const Stamp& s : stamps_)
        if (std::find(files.begin(), files.end(), s.path) == files.end()) files.push_back(s.path);
    std::vector<Stamp> stamps;
    for (const std::string& f : files) {
        // Those known keep the stamp taken before the map was read, so a save
        // that lands while it is read is seen at the next look.
        auto known =
            std::find_if(stamps_.begin(), stamps_.end(), [&](const Stamp& s) { return s.path == f; });
        stamps.push_back(known != stamps_.end() ? *known : StampOf(f));
    }
    stamps_ = std::move(stamps);
}

bool LevelWatcher::Poll(engine::World& world) {
    std::vector<Stamp> now;
    for (const Stamp& s : stamps_) now.push_back(StampOf(s.path));
    if (now == stamps_) return false;
    // The new stamps are stored before the reload. A refused map is then not tried again until
    // another save, and a save made during the reload still differs at the next Poll.
    stamps_ = std::move(now);
    bool reloaded = Reload(world);
    Watch();
    return reloaded;
}

bool LevelWatcher::Reload(engine::World& world) {
    const auto start = std::chrono::steady_clock::now();
    std::string problems;
    size_t count = 0;
    for (const engine::LevelProblem& p : engine::CheckLevel(map_)) {
        // Warnings neither stop a reload nor count in the total.
        if (p.warning) continue;
        problems += engine::FormatLevelProblem(p) + "\n";
        ++count;
    }
    if (count > 0) {
        ++refusals_;
        lastProblems_ = problems;
        engine::Log::Error("not reloaded, the last good level plays on: " + std::to_string(count) +
                           (count == 1 ? " problem" : " problems"));
        // Each problem was added with a line end, so the search finds one every time and the loop
        // stops just past the last.
        for (size_t at = 0, end; at < problems.size(); at = end + 1) {
            end = problems.find('\n', at);
            engine::Log::Error(problems.substr(at, end - at));
        }
        if (game::Toast* toast = game::Toast::InstanceIfAny(world))
            toast->ShowText("Not reloaded: " + problems.substr(0, problems.find('\n')));
        return false;
    }

    engine::SceneObject* hero = world.FindByTag("Player");
    std::optional<engine::Vec3> was;
    // The position is copied before the load, since the load may replace the hero and leave the
    // pointer dangling.
    if (hero) was = hero->Position();
    engine::LoadReport report;
    if (!world.GetScenes().LoadMapAsScene(LevelSceneNameForMap(map_), "LevelCommon", map_, &report)) {
        ++refusals_;
        lastProblems_ = report.errors.empty() ? map_ + ": did not load\n" : report.errors.front() + "\n";
        engine::Log::Error(lastProblems_.substr(0, lastProblems_.size() - 1));
        return false;
    }
    lastProblems_.clear();
    ++reloads_;
    if (was) {
        engine::Vec3 at = *was;
        if (HeroWouldBeInsideGround(world, at)) {
            // Where he stood is now inside something: the nearest checkpoint, else the level's start.
            float best = std::numeric_limits<float>::max();
            std::optional<engine::Vec3> spawn;
            for (kit::Checkpoint* c : world.FindAll<kit::Checkpoint>()) {
                engine::Vec3 p = c->SpawnPosition();
                // Distance is measured in x and y only, from where he stood before the load. On a
                // tie the checkpoint found first is kept.
                float d = (p.xy() - was->xy()).Length();
                if (d < best) best = d, spawn = p;
            }
            // With no checkpoint in the level, he stays where the load put him.
            if (spawn) MoveHero(world, *spawn);
        } else {
            MoveHero(world, at);
        }
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    engine::Log::Info("reloaded " + map_ + " in " + std::to_string(int(ms + 0.5)) + " ms");
    return true;
}

}  // namespace app
