/*
 * Learns by running the executable how each of the 50 levels is won and lost, then joins those
 * runs into one input script for a whole session. LearnLevels comes first: it plays every level
 * alone, with the shipped events and with spoiled copies of them, and keeps what each run showed.
 * CampaignScript strings the kept events together with the taps and keys between levels, and adds
 * up in `expect` the gold, revives and button presses the session should end with. Times in a
 * script start again after each wait for a scene or dialog, so recorded events can be appended
 * unchanged.
 */
#include "CampaignPlan.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "ShellRun.h"
#include "engine/prefs/Prefs.h"

namespace e2e {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Numbers have two digits in the file names: 7 gives level-07 and 12 gives level-12. The extension
// is left to the caller, as map and input share the stem.
std::string Base(int n) {
    return std::string(HILT_SOURCE_DIR) + "/content/levels/level-" + (n < 10 ? "0" : "") + std::to_string(n);
}

// Accepts both shapes of input file, a bare array or an object with the array under "events".
// Parsing does not throw; a file that cannot be read gives a discarded value.
json ShippedEvents(int n) {
    std::ifstream in(Base(n) + ".input.json");
    json j = json::parse(in, nullptr, false);
    return j.is_object() && j.contains("events") ? j["events"] : j;
}

// A run of level n alone by `events`: its summary, or null.
json RunAlone(int n, const json& events, const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "input.json") << events.dump();
    const std::string cmd = HiltCommand("--headless --summary --data-dir " + dir.string() + " --level " +
                                        Base(n) + ".tmj --input " + (dir / "input.json").string()) +
                            " 2>/dev/null";
    Ran r = Shell(cmd, false);
    json s = json::parse(r.out, nullptr, false);
    // A failed exit and unreadable output both become null, so callers need only test is_object().
    return r.exitCode == 0 && s.is_object() ? s : json();
}

// What a gold revive banks from a losing run: a save with gold to spare, the
// revive paid in the dialog, the gold the save holds then.
int BankedByGoldRevive(int n, const json& losing, const fs::path& dir) {
    constexpr int kSpare = 1000;
    fs::create_directories(dir);
    {
        // The save must be closed before RunAlone starts the process that reads it.
        engine::Prefs save;
        if (!save.Open((dir / "hilt.db").string())) return -1;
        save.SetInt("SumCoins", kSpare);
        save.Close();
    }
    json events = losing;
    events.push_back({{"shown", "DialogRevivePlayer"}});
    events.push_back({{"t", 1.0}, {"tap", "ButtonGold"}});
    json s = RunAlone(n, events, dir);
    // The save then holds 1000 plus the banked points minus the revive's price of 50, so 970 means
    // 20 were banked. A negative result tells CampaignScript not to plan a gold revive here.
    return s.is_object() ? s.value("savedGold", 0) - kSpare + 50 : -1;
}

bool Open(const json& s, const char* dialog) {
    const json& open = s["openDialogs"];
    return open.is_array() && std::find(open.begin(), open.end(), dialog) != open.end();
}

// The shipped script with its k-th jump (the press and the release after it) left out.
json WithoutJump(const json& events, int k) {
    json out = json::array();
    int jumps = -1;
    bool dropRelease = false;
    for (const json& e : events) {
        // The counter moves on jump presses only, because && stops at other events. It starts at
        // -1, so k counts from 0: with k = 1 the first jump stays and the second goes, along with
        // the next release, which would otherwise have no press.
        if (e.value("press", "") == "jump" && ++jumps == k) {
            dropRelease = true;
            continue;
        }
        if (dropRelease && e.value("release", "") == "jump") {
            dropRelease = false;
            continue;
        }
        out.push_back(e);
    }
    return out;
}

// The shipped script without any of these actions' presses and releases.
json Without(const json& events, std::initializer_list<const char*> actions) {
    json out = json::array();
    for (const json& e : events) {
        bool drop = false;
        // Events with neither a press nor a release, such as taps, compare as empty strings and
        // stay.
        for (const char* a : actions) drop = drop || e.value("press", "") == a || e.value("release", "") == a;
        if (!drop) out.push_back(e);
    }
    return out;
}

// The shipped script started late by `seconds`.
json Late(const json& events, double seconds) {
    json out = events;
    // Events without a time are waits and have nothing to shift.
    for (json& e : out)
        if (e.contains("t")) e["t"] = e["t"].get<double>() + seconds;
    return out;
}

// Plays the winning run first, then tries spoiled ones until it has a death that offers a revive
// and one that goes straight to the fail dialog. Either may stay null if no try produces it.
CampaignLevel Learn(int n, const fs::path& scratch) {
    CampaignLevel level;
    level.number = n;
    level.win = ShippedEvents(n);
    json won = RunAlone(n, level.win, scratch / ("win-" + std::to_string(n)));
    // Without a victory the points and stars keep their defaults, by which a caller can tell that
    // the script does not win.
    if (won.is_object() && Open(won, "DialogVictory")) {
        level.winPoints = won.value("levelPoints", 0);
        level.winStars = won.value("Stars", 0);
        level.peakKiB = won["memory"].value("peakKiB", 0L);
    }
    const int jumps = static_cast<int>(std::count_if(
        level.win.begin(), level.win.end(), [](const json& e) { return e.value("press", "") == "jump"; }));
    std::vector<json> tries;
    // Each try is a full run, so single jumps are capped at 16; with the five broader changes
    // below, a level costs at most 21 tries.
    for (int k = 0; k < std::min(jumps, 16); ++k) tries.push_back(WithoutJump(level.win, k));
    tries.push_back(Without(level.win, {"jump"}));
    tries.push_back(Without(level.win, {"attack", "knife", "throw"}));
    for (double late : {0.5, 1.0, 2.0}) tries.push_back(Late(level.win, late));
    for (size_t k = 0; k < tries.size() && (level.failDeath.is_null() || level.reviveDeath.is_null()); ++k) {
        const json& events = tries[k];
        json lost = RunAlone(n, events, scratch / ("lose-" + std::to_string(n) + "-" + std::to_string(k)));
        // Leaving out a jump or starting late may not matter; a try that still wins, or does not
        // run properly, is no use as a loss.
        if (!lost.is_object() || Open(lost, "DialogVictory")) continue;
        // Exactly one of the two dialogs must be open for the kind of death to be clear. The first
        // try of each kind is kept.
        if (Open(lost, "DialogRevivePlayer") && !Open(lost, "DialogFail") && level.reviveDeath.is_null()) {
            level.reviveDeath = events;
            level.reviveDeathPoints = BankedByGoldRevive(
                n, events, scratch / ("gold-" + std::to_string(n) + "-" + std::to_string(k)));
        } else if (Open(lost, "DialogFail") && !Open(lost, "DialogRevivePlayer") &&
                   level.failDeath.is_null()) {
            level.failDeath = events;
        }
    }
    return level;
}

json At(double t, const char* what, const json& value) {
    return {{"t", t}, {what, value}};
}
json Wait(const char* what, const std::string& name) {
    return {{what, name}};
}
std::string SceneOf(int n) {
    return "Level " + std::to_string(n);
}

// Moves `t` on by slightly more than two frames at 60 a second (0.0333 s), so successive keys
// never share a frame.
void Key(json& out, double& t, const char* key) {
    out.push_back(At(t, "key", key));
    t += 0.034;
}

// From the map's first frame: the marker to level n by keys, its briefing, its start.
void MapInto(json& out, int n) {
    out.push_back(Wait("scene", "WorldMap"));
    double t = 1.5;
    // 55 presses outnumber the 50 levels, so the marker reaches the first one wherever it stood.
    // From there n - 1 steps right lead to level n: two for Level 3.
    for (int i = 0; i < 55; ++i) Key(out, t, "Left");
    for (int i = 1; i < n; ++i) Key(out, t, "Right");
    Key(out, t, "Enter");
    out.push_back(Wait("shown", "ButtonStart"));
    out.push_back(At(1.0, "tap", "ButtonStart"));
    out.push_back(Wait("scene", SceneOf(n)));
}

void Append(json& out, const json& events) {
    for (const json& e : events) out.push_back(e);
}

}  // namespace

std::vector<CampaignLevel> LearnLevels(const std::string& scratchDir) {
    // Sized in full beforehand: each task writes its own element and the vector never grows, so no
    // lock is needed.
    std::vector<CampaignLevel> levels(50);
    // hardware_concurrency may return 0 when the count is unknown; the lower bound still gives two
    // workers.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2u, 6u);
    std::vector<std::future<void>> running;
    for (int n = 1; n <= 50; ++n) {
        running.push_back(std::async(std::launch::async, [&levels, n, scratchDir] {
            levels[static_cast<size_t>(n - 1)] = Learn(n, scratchDir);
        }));
        if (running.size() >= workers) {
            // Waits for the oldest task, even if a later one is done sooner. get() also passes on
            // an exception thrown in the task.
            running.front().get();
            running.erase(running.begin());
        }
    }
    // Tasks hold a reference to `levels`, so all must finish before it is returned.
    for (auto& r : running) r.get();
    return levels;
}

// `levels` must be in number order from Level 1, as LearnLevels returns it, and each level played
// needs at least one kind of death. `expect` is reset here, so nothing carries over from an
// earlier script.
json CampaignScript(const std::vector<CampaignLevel>& levels, const std::vector<CampaignStep>& steps,
                    int startGold, CampaignExpect& expect) {
    expect = {};
    expect.gold = startGold;
    json out = json::array({At(0.5, "tap", "ButtonPlay")});
    if (steps.empty()) return out;
    MapInto(out, steps.front().level);
    for (size_t i = 0; i < steps.size(); ++i) {
        const CampaignStep& step = steps[i];
        const CampaignLevel& level = levels[static_cast<size_t>(step.level - 1)];
        Answer answer = step.answer;
        if (level.reviveDeath.is_null()) answer = Answer::GiveUp;
        // The losing run's points count towards the price: 30 gold and 15 points make 45, short of
        // 50, so the video is used instead.
        if (answer == Answer::GoldRevive &&
            (level.reviveDeathPoints < 0 || expect.gold + level.reviveDeathPoints < 50))
            answer = Answer::VideoRevive;
        // A level that only ever offers a revive can still be given up: its revivable death is
        // played and the offer declined with ButtonNo.
        const bool revivable = answer != Answer::GiveUp || level.failDeath.is_null();
        Append(out, revivable ? level.reviveDeath : level.failDeath);
        out.push_back(Wait("shown", revivable ? "DialogRevivePlayer" : "DialogFail"));
        switch (revivable ? answer : Answer::GiveUp) {
            case Answer::GiveUp:
                if (revivable) {
                    out.push_back(At(1.0, "tap", "ButtonNo"));
                    out.push_back(Wait("shown", "DialogFail"));
                }
                out.push_back(At(1.0, "tap", "ButtonReplay"));
                break;
            case Answer::GoldRevive:
                out.push_back(At(1.0, "tap", "ButtonGold"));
                // The revived hero is back in play, so the level is restarted from the pause menu
                // for the winning events to begin at its start.
                out.push_back(At(2.5, "tap", "ButtonPause"));
                out.push_back(At(3.5, "tap", "ButtonReplay"));
                // The run's points come in and the price goes out: 60 gold with 15 points leaves
                // 25.
                expect.gold += level.reviveDeathPoints - 50;
                ++expect.goldRevives;
                break;
            case Answer::VideoRevive:
                out.push_back(At(1.0, "tap", "ButtonVideo"));
                out.push_back(At(3.0, "tap", "ButtonPause"));
                out.push_back(At(4.0, "tap", "ButtonReplay"));
                ++expect.videoRevives;
                break;
        }
        ++expect.levelButtonPresses;
        out.push_back(Wait("scene", SceneOf(step.level)));
        if (step.pauseAndOptions) {
            // Pauses twice: the first visit changes an option and resumes, the second replays, so
            // the winning events again meet a fresh level.
            for (json e :
                 {At(0.5, "tap", "ButtonPause"), At(1.5, "tap", "ButtonOptions"),
                  At(2.5, "tap", json::array({330, 178})),  // the music slider's track, near its start
                  At(3.5, "tap", json::array({1188, 88})),  // the panel's close button
                  At(4.5, "tap", "ButtonResume"), At(5.5, "tap", "ButtonPause"),
                  At(6.5, "tap", "ButtonReplay"), Wait("scene", SceneOf(step.level))})
                out.push_back(e);
            ++expect.levelButtonPresses;
        }
        Append(out, level.win);
        out.push_back(Wait("shown", "DialogVictory"));
        // Level 20 pays a flat 500, whatever points were picked up on the way.
        expect.gold += step.level == 20 ? 500 : level.winPoints;
        const bool last = i + 1 == steps.size();
        // Next can only lead to the following number. After Level 7, a step to Level 12 goes by
        // the map even if Next was asked for, and so does the last step.
        const bool next = !last && step.onward == Onward::Next && steps[i + 1].level == step.level + 1;
        out.push_back(At(3.0, "tap", next ? "ButtonNext" : "ButtonMap"));
        ++expect.levelButtonPresses;
        if (last)
            out.push_back(Wait("scene", "WorldMap"));
        else if (next)
            out.push_back(Wait("scene", SceneOf(steps[i + 1].level)));
        else
            MapInto(out, steps[i + 1].level);
    }
    // Ends on a hover, a second after the map appears, which presses nothing and so leaves the map
    // as the final scene.
    out.push_back(At(1.0, "hover", json::array({640, 360})));
    return out;
}

}  // namespace e2e
