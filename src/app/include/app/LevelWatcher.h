#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

// `hilt --level FILE --watch`: between frames, looks at the map and every
// tileset and template it read; once one has changed, checks the map as
// `levels check` would and, when it is sound, loads it again with the hero
// put back where he stood (or at the nearest checkpoint, if that spot is now
// inside the ground). A map that does not check keeps the last good level
// playing; its problems go to the log and to the screen.
class LevelWatcher {
public:
    explicit LevelWatcher(std::string mapPath);

    // Notes the files of the map as it was loaded.
    void Watch();
    // Call between frames. True when the level was loaded again.
    bool Poll(engine::World& world);

    int Reloads() const { return reloads_; }
    int Refusals() const { return refusals_; }
    // The last refused save's problems, one a line; empty once a save loads.
    const std::string& LastProblems() const { return lastProblems_; }

private:
    struct Stamp {
        std::string path;
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool exists = false;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const std::string& path);
    bool Reload(engine::World& world);

    std::string map_;
    std::vector<Stamp> stamps_;
    int reloads_ = 0, refusals_ = 0;
    std::string lastProblems_;
};

}  // namespace app
