/*
 * Proves that levels can be won by playing each one headless with the input script beside its map
 * and looking for the victory dialog at the end. RunLevelsPlay picks the levels and gives each to
 * RunIsolated, which runs CheckAndPlay in a forked child: first the static rules, then PlayLevel,
 * then the comparison with the recorded trace. The child's text comes back through a pipe and its
 * verdict as the exit code. PlayLevel builds a whole GameApp on a scratch save, so no level sees
 * another's progress.
 */
#include "app/LevelPlayCheck.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/GameApp.h"
#include "app/LevelTraceCheck.h"
#include "app/ScratchDataDir.h"
#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/tiled/LevelCheck.h"
#include "game/player/Assists.h"
#include "game/player/VictoryPoint.h"

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kVictoryDialog = "DialogVictory";

std::string Fixed(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// As the scene loader finds a build list's map.
std::string BuildListMapPath(const std::string& entry) {
    std::error_code ec;
    // A relative entry that exists from the current folder wins over one of the same name in the
    // content folder.
    return fs::path(entry).is_absolute() || fs::exists(entry, ec) ? entry
                                                                  : engine::Resources::ContentPath(entry);
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Compares the files themselves, so two spellings of one path match. If the comparison fails,
    // as with a missing file, the answer is false.
    return fs::equivalent(a, b, ec);
}

// What the run showed of the hero and the goal, frame by frame: a hero that
// falls into a pit leaves the scene, so its last place is kept.
struct HeroWatch {
    std::optional<float> goalX;
    bool seen = false;
    float lastX = 0, lastY = 0, furthestX = 0;

    void Frame(engine::World& world) {
        // Searched for on each frame until found, since the goal need not be in the scene from the
        // first one; after that its x is kept even if the object goes away.
        if (!goalX)
            for (game::VictoryPoint* v : world.FindAll<game::VictoryPoint>())
                if (v->currentPoint == game::TypePoint::Victory) goalX = v->Object()->Position().x;
        engine::SceneObject* hero = world.FindByTag("Player");
        if (!hero) return;
        engine::Vec3 p = hero->Position();
        // The first sighting sets the value outright; measured against the initial 0, a hero who
        // starts at x -20 and reaches -5 would be reported at 0.
        furthestX = seen ? std::max(furthestX, p.x) : p.x;
        lastX = p.x;
        lastY = p.y;
        seen = true;
    }
};

bool DialogOpen(const json& summary, const std::string& name) {
    // On a const object, operator[] requires the key to exist, so the summary must hold
    // openDialogs, even if only as null.
    const json& open = summary["openDialogs"];
    return open.is_array() && std::find(open.begin(), open.end(), name) != open.end();
}

// Explains a lost run in one line, for example "hero at (12.50, 3.00) normal/walking; got to x
// 14.00 of the goal's 90.00; open dialogs: none". The last place seen stands in when the hero has
// left the scene.
std::string HowFar(const json& summary, const HeroWatch& watch) {
    std::string out;
    const json& hero = summary["hero"];
    if (hero.is_object() && hero["position"].is_array()) {
        out = "hero at (" + Fixed(hero["position"][0].get<double>(), 2) + ", " +
              Fixed(hero["position"][1].get<double>(), 2) + ")";
        if (hero.contains("condition"))
            out += " " + hero.value("condition", "") + "/" + hero.value("movement", "");
    } else if (watch.seen) {
        out = "hero gone from the scene, last seen at (" + Fixed(watch.lastX, 2) + ", " +
              Fixed(watch.lastY, 2) + ")";
    } else {
        out = "no hero in the level";
    }
    if (watch.seen) out += "; got to x " + Fixed(watch.furthestX, 2);
    out += watch.goalX ? " of the goal's " + Fixed(*watch.goalX, 2) : "; no goal found";
    std::string dialogs;
    for (const json& d : summary["openDialogs"])
        dialogs += (dialogs.empty() ? "" : ", ") + d.get<std::string>();
    out += "; open dialogs: " + (dialogs.empty() ? std::string("none") : dialogs);
    return out;
}

}  // namespace

std::string InputScriptForMap(const std::string& mapPath) {
    fs::path p(mapPath);
    // Only the last extension is replaced: maps/cave.tmx gives maps/cave.input.json.
    return (p.parent_path() / (p.stem().string() + ".input.json")).string();
}

std::vector<LevelToPlay> ShippedLevelsToPlay() {
    std::vector<LevelToPlay> levels;
    for (const engine::SceneEntry& e : engine::Project::Get().buildList) {
        if (e.map.empty()) continue;
        std::string map = BuildListMapPath(e.map);
        levels.push_back({map, InputScriptForMap(map), e.name});
    }
    return levels;
}

// A map that is also in the build list takes on its scene name, and PlayLevel then loads it by
// that name, as the game would. Any other map keeps an empty scene and is loaded from its file.
LevelToPlay LevelToPlayForMap(const std::string& mapPath) {
    LevelToPlay level{mapPath, InputScriptForMap(mapPath), ""};
    for (const LevelToPlay& shipped : ShippedLevelsToPlay())
        if (SameFile(shipped.map, mapPath)) level.scene = shipped.scene;
    return level;
}

const std::vector<std::string>& AssistNames() {
    static const std::vector<std::string> names{"forgiving-jumps"};
    return names;
}

namespace {

// The save starts with the assists on, as a player would have left them.
void StoreAssists(const std::string& dataDir, const std::vector<std::string>& assists) {
    if (assists.empty()) return;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    engine::Prefs& prefs = engine::Prefs::Global();
    // The same file that GameApp::Setup opens in this folder. The preferences are one global
    // object, so they are closed again below before the run opens them for itself.
    if (!prefs.Open(dataDir + "/hilt.db")) return;
    for (const std::string& a : assists)
        if (a == "forgiving-jumps") game::Assists::SetForgivingJumps(true);
    prefs.Close();
}

}  // namespace

LevelPlayResult PlayLevel(const LevelToPlay& level, const PlaySettings& settings, const std::string& script) {
    std::error_code ec;
    if (!fs::is_regular_file(level.script, ec))
        return {
            false, "no input script '" + level.script + "' beside the map (record one with --record)", {}};
    // Declared ahead of the game and so destroyed after it: the game closes its log and database
    // while the folder's owner still exists.
    ScratchDataDir data("levels-play");
    StoreAssists(data.Path(), settings.assists);
    Options options;
    options.headless = true;
    options.input = script.empty() ? level.script : script;
    // With a data folder set, Setup makes no scratch folder of its own, and the run finds the
    // assists stored above.
    options.dataDir = data.Path();
    if (level.scene.empty())
        options.level = level.map;
    else
        options.scene = level.scene;

    // Also declared before the game, whose frame callback holds a reference to it.
    HeroWatch watch;
    GameApp game(options);
    game.OnFrame([&watch](engine::World& world) { watch.Frame(world); });
    // Only the level's own script without assists is held against its
    // recorded trace; other runs need no trace made frame by frame.
    std::string trace;
    if (script.empty() && settings.assists.empty()) game.CollectTrace(&trace);
    int code = game.Run();
    if (code == 2) return {false, "the input script '" + level.script + "' is malformed", {}};
    json summary = game.Summary();
    // Tested before the exit code, because a headless run with load errors returns 1 as well and
    // the count says more than the code.
    if (summary.value("loadErrors", 0) > 0)
        return {false, "loaded with " + std::to_string(summary.value("loadErrors", 0)) + " errors", trace};
    if (code != 0) return {false, "the run failed (exit code " + std::to_string(code) + ")", trace};
    // Won means that the victory dialog is open when the run ends; reaching the goal's x is not
    // enough.
    if (!DialogOpen(summary, kVictoryDialog))
        return {false, "not won by " + level.script + ": " + HowFar(summary, watch), trace};
    std::string how = "won by " + level.script;
    if (summary["Stars"].is_number()) how += ": " + std::to_string(summary["Stars"].get<int>()) + " stars";
    if (summary["levelPoints"].is_number())
        how += ", " + std::to_string(summary["levelPoints"].get<int>()) + " points";
    return {true, how, trace};
}

namespace {

std::string LevelName(const LevelToPlay& level) {
    return level.scene.empty() ? level.map : level.scene + " (" + level.map + ")";
}

// The static check, then the play: the lines to print for one level.
std::string CheckAndPlay(const LevelToPlay& level, const PlaySettings& settings, bool& won) {
    std::string out;
    std::string name = LevelName(level);
    size_t problems = 0;
    for (const engine::LevelProblem& p : engine::CheckLevel(level.map)) {
        out += engine::FormatLevelProblem(p) + "\n";
        problems += !p.warning;
    }
    if (problems) {
        out += name + ": not played (" + std::to_string(problems) +
               (problems == 1 ? " problem" : " problems") + ")\n";
        won = false;
        return out;
    }
    LevelPlayResult r = PlayLevel(level, settings);
    out += name + ": " + r.verdict + "\n";
    // An assist plays another run than the one recorded.
    if (settings.assists.empty())
        out += CompareWithRecordedTrace(level.map, name, r.won, r.trace, settings.updateTraces);
    won = r.won;
    return out;
}

}  // namespace

// Each run in a process of its own, forked before anything of a level is
// made, so a level plays the same whichever levels were checked before it
// (what a run makes and frees, handle numbers for one, carries over within a
// process). Without fork it runs here.
std::string RunIsolated(const std::function<std::string(bool& won)>& work, const std::string& name,
                        bool& won) {
    int fds[2];
    if (::pipe(fds) != 0) return work(won);
    // Text still waiting in stdio buffers would be copied into the child by the fork and could
    // then be written twice.
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return work(won);
    }
    if (child == 0) {
        ::close(fds[0]);
        bool childWon = false;
        std::string text = work(childWon);
        // A write to a pipe may take only part of the text, so the loop goes on from where the
        // last one stopped.
        for (size_t at = 0; at < text.size();) {
            ssize_t n = ::write(fds[1], text.data() + at, text.size() - at);
            if (n <= 0) break;
            at += static_cast<size_t>(n);
        }
        ::close(fds[1]);
        ::_exit(childWon ? 0 : 1);
    }
    ::close(fds[1]);
    // The parent's own write end has to be closed by now, or read would never report the end. All
    // text is read before waitpid, because a child with more to say than the pipe holds blocks
    // until someone reads.
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    won = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Codes 0 and 1 are the child's two verdicts, won and not won. Any other code, or a signal,
    // means that it never reached one, and the level counts as not won.
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 1))
        text += name + ": the check itself failed (" +
                (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                     : "exit code " + std::to_string(WEXITSTATUS(status))) +
                ")\n";
    return text;
}

int RunLevelsPlay(const std::vector<std::string>& files, std::ostream& out, const PlaySettings& settings) {
    std::vector<LevelToPlay> levels;
    if (files.empty())
        levels = ShippedLevelsToPlay();
    else
        for (const std::string& f : files) levels.push_back(LevelToPlayForMap(f));
    if (levels.empty()) {
        out << "no levels to play: the build list names no maps\n";
        return 1;
    }
    // Jitter runs take over the whole list and its exit code; the plain check below is then
    // skipped.
    if (settings.jitter > 0) return RunLevelsJitter(levels, settings, out);
    size_t won = 0;
    for (const LevelToPlay& level : levels) {
        bool levelWon = false;
        // In the child the lambda's flag is a copy in another process, so the result reaches
        // levelWon only through the exit code. The flush shows each level's lines as soon as it is
        // done.
        out << RunIsolated([&](bool& w) { return CheckAndPlay(level, settings, w); }, LevelName(level),
                           levelWon)
            << std::flush;
        if (levelWon) ++won;
    }
    out << levels.size() << " levels checked, " << won << " won\n";
    // One level not won is enough to fail the whole check.
    return won == levels.size() ? 0 : 1;
}

}  // namespace app
