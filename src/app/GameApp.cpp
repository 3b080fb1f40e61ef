/*
 * Runs the game from its options to an exit code: load the project, set up the data folder, log,
 * saves and modules, load the first scene, then step the world frame by frame until a limit or a
 * quit request. Time inside the game is counted in frames of fixed length, while the steady clock
 * serves only for pacing and for the frame figures. Each step relies on the one before, so Run
 * keeps them in order and stops at the first that fails. Summary reads the live world, which lasts
 * until Shutdown or the destructor frees it.
 */
#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/AdsSetup.h"
#include "app/Modules.h"
#include "app/PlayStart.h"
#include "app/RunTrace.h"
#include "app/ScratchDataDir.h"
#include "app/SummaryReport.h"
#include "engine/app/AppServices.h"
#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/tiled/LevelCheck.h"
#include "engine/tiled/TiledLoader.h"
#include "game/state/UtilsLocal.h"
#include "services/net/HttpModule.h"

namespace {
// Stamped before the other static initialisers (the type registrations) run.
std::chrono::steady_clock::time_point gProcessStart;
// Constructors with a priority run before those without one, and numbers up to 100 are reserved,
// so 101 is the earliest a program may use. The time point's default constructor is constexpr, so
// no later initialiser of gProcessStart overwrites the stamp.
[[gnu::constructor(101)]] void StampProcessStart() {
    gProcessStart = std::chrono::steady_clock::now();
}
double SecondsSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - gProcessStart).count();
}
}  // namespace

namespace app {

namespace fs = std::filesystem;

GameApp::GameApp(Options options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    Shutdown();
}

bool GameApp::LoadProject(std::string& error) {
    engine::LoadReport report;
    std::string projectPath = engine::Resources::ContentPath("project.json");
    if (engine::Project::Get().Load(projectPath, report)) {
        std::vector<std::string>& hosts = engine::Project::Get().configHosts;
        // Hosts given as options replace the project's. Taking front and back always yields two
        // entries: a single host fills both.
        if (!options_.configHosts.empty())
            hosts = {options_.configHosts.front(), options_.configHosts.back()};
        return true;
    }
    error = report.errors.empty() ? projectPath + ": cannot load the project" : report.errors.front();
    return false;
}

// Must follow LoadProject, as the fixed step comes from the project. The data folder is settled
// first because the log and the save database are both opened inside it.
bool GameApp::Setup(std::string& error) {
    std::error_code ec;
    if (options_.dataDir.empty() && !options_.level.empty() && !IsBuildListMap(options_.level)) {
        // A designer's map must never touch the player's stars and gold.
        scratch_ = std::make_unique<ScratchDataDir>("level");
        options_.dataDir = scratch_->Path();
        engine::Log::Info(options_.level, " is not in the build list: playing in a scratch save (",
                          options_.dataDir, "); give --data-dir to keep its progress");
    }
    dataDir_ = options_.dataDir.empty() ? engine::Prefs::DefaultDataDir() : options_.dataDir;
    fs::create_directories(dataDir_, ec);
    // This check decides, not the result of create_directories: a folder that already existed is
    // fine, and a plain file at that path is refused.
    if (!fs::is_directory(dataDir_, ec)) {
        error = "cannot use data folder '" + dataDir_ + "'";
        return false;
    }
    engine::Log::OpenFile(dataDir_ + "/hilt.log");
    engine::ParticleBurst::SeedEffects(options_.seed);
    engine::AppServices::SetHeadless(options_.headless);

    std::string prefsError;
    // The game's own bounds: gold is never below 0, a level has at most three stars.
    engine::Prefs::Global().SetIntRanges({{game::UtilsLocal::SUM_COINS, 0, INT32_MAX},
                                          {std::string(game::UtilsLocal::STARLEVEL) + "*", 0, 3}});
    // A refusal is logged once by Open; the run goes on without saving.
    engine::Prefs::Global().Open(dataDir_ + "/hilt.db", &prefsError);
    world_ = std::make_unique<engine::World>();
    world_->SeedRandom(options_.seed);
    world_->GetTime().fixedDeltaTime = engine::Project::Get().fixedStep;
    window_ = !options_.headless;
    // Read once, in Run; the input module takes it over.
    if (script_) {
        // The length and the waits are noted now because the script itself is gone after Setup,
        // and ShouldStop still needs both to know when a headless run is over.
        scriptSeconds_ = ScriptDuration(*script_, kFrameSeconds);
        for (const auto& e : script_->Events())
            scriptWaits_ = scriptWaits_ || e.kind == engine::InputScript::Kind::WaitScene ||
                           e.kind == engine::InputScript::Kind::WaitShown;
    }
    if (!InstallModules(*world_, options_, window_, error, script_ ? &*script_ : nullptr)) return false;
    InstallAds(*world_, ads_, dataDir_);
    // InstallModules was given a pointer into script_, so this reset has to come after it, and
    // nothing may keep that pointer beyond this line.
    script_.reset();
    return true;
}

bool GameApp::LoadFirstScene(std::string& error) {
    engine::LoadReport report;
    std::error_code ec;
    bool ok;
    if (!options_.level.empty()) {
        ok = world_->GetScenes().LoadMapAsScene(LevelSceneNameForMap(options_.level), "LevelCommon",
                                                options_.level, &report);
        // A half-made level still plays in a window; what levels check would
        // say of it is said here, and a headless run fails on it.
        engine::TiledMap map;
        std::string mapError;
        // The scene load hands back no map, so the file is read again as plain data, for the level
        // rules and for the point where the hero should start.
        if (ok && engine::LoadTiledMap(options_.level, map, mapError)) {
            for (const engine::LevelProblem& p : engine::CheckLevelRules(map, options_.level)) {
                engine::Log::Warn(engine::FormatLevelProblem(p));
                // Only real problems count as load errors; warnings are logged and leave the exit
                // code alone.
                if (!p.warning) report.errors.push_back(engine::FormatLevelProblem(p));
            }
            startHere_ = StartHerePoint(map);
        }
    } else {
        std::string scene = options_.scene;
        // The menu once it ships; until then the first level.
        bool hasMenu = engine::Scenes::Exists("Menu") &&
                       fs::is_regular_file(engine::Resources::ContentPath("scenes/Menu.scene.json"), ec);
        if (scene.empty()) scene = hasMenu ? "Menu" : "Level 1";
        ok = world_->GetScenes().LoadNow(scene, &report);
    }
    loadErrors_ = static_cast<int>(report.errors.size());
    if (!ok && report.errors.empty()) error = "the first scene did not load";
    // A load that failed but reported errors still lets the run go on, and loadErrors_ then makes
    // a headless run return 1. Only a failure with nothing reported stops here.
    return ok || !report.errors.empty();
}

// Runs once the scene is loaded, since it moves a hero that must already exist. A checkpoint
// option wins over the map's start point; with neither, the hero stays where the scene put it.
bool GameApp::PlaceHero(std::string& error) {
    std::optional<engine::Vec3> at;
    if (options_.checkpoint) {
        at = CheckpointSpawn(*world_, options_.checkpoint, error);
        if (!at) return false;
    } else if (startHere_) {
        engine::SceneObject* hero = world_->FindByTag("Player");
        // The map's point has only x and y, so the hero keeps its own depth.
        at = engine::Vec3{startHere_->x, startHere_->y, hero ? hero->Position().z : 0.f};
    }
    if (at && !MoveHero(*world_, *at)) {
        error = "the level has no hero to move to its start";
        return false;
    }
    return true;
}

// Tested before each frame. An explicit frame count wins over a number of seconds, and both win
// over the headless defaults; a window without either runs until something asks to quit.
bool GameApp::ShouldStop() const {
    if (engine::AppServices::QuitRequested()) return true;
    if (options_.frames) return frames_ >= *options_.frames;
    // The small slack keeps a product that rounds to just under the limit from costing one more
    // frame.
    if (options_.seconds) return frames_ * static_cast<double>(kFrameSeconds) >= *options_.seconds - 1e-9;
    if (options_.headless) {
        // Headless without a limit: until the script has played out, plus a moment to settle.
        if (scriptWaits_)
            return scriptDoneFrame_ >= 0 && (frames_ - scriptDoneFrame_) * double(kFrameSeconds) >= 3.0;
        // A script without waits has a known length: one of 12 s stops the run at 15 s, and no
        // script at all at 10 s. With waits the length depends on the game, so the 3 s are counted
        // from the frame in which the script finished.
        double scriptEnd = scriptSeconds_;
        double limit = scriptEnd > 0 ? scriptEnd + 3.0 : 10.0;
        return frames_ * static_cast<double>(kFrameSeconds) >= limit;
    }
    return false;
}

// Returns 2 when an option or the hero's starting place cannot be used, 1 when loading, setup or
// saving a screenshot or recording fails, or when a headless run had load errors, and 0 otherwise.
int GameApp::Run() {
    std::string error;
    // The project names the actions a script presses.
    if (!LoadProject(error)) {
        std::cerr << "hilt: " << error << "\n";
        return 1;
    }
    if (!options_.input.empty()) {
        script_.emplace();
        if (!engine::InputScript::Load(options_.input, engine::Project::Get().inputActions, *script_,
                                       error)) {
            std::cerr << "hilt: " << error << "\n";
            return 2;
        }
    }
    if (!options_.ads.empty() && !services::SimulatorSettings::Load(options_.ads, ads_, error)) {
        std::cerr << "hilt: --ads " << error << "\n";
        return 2;
    }
    if (!Setup(error)) {
        std::cerr << "hilt: " << error << "\n";
        return 1;
    }
    std::error_code ec;
    // Checked ahead of the load so that a mistyped name gets its own message and exit code. Both a
    // build list name and a path to a scene file pass.
    if (!options_.scene.empty() && !engine::Scenes::Exists(options_.scene) &&
        !fs::is_regular_file(options_.scene, ec)) {
        std::cerr << "hilt: unknown scene '" << options_.scene
                  << "' (not in the build list, and no such file)\n";
        return 2;
    }
    if (!LoadFirstScene(error)) {
        std::cerr << "hilt: " << error << "\n";
        return 1;
    }
    // Opened before the first frame, so a path that cannot be written ends the run at once and not
    // after it has played.
    if (!options_.trace.empty()) {
        trace_.emplace(options_.trace, std::ios::binary | std::ios::trunc);
        if (!*trace_) {
            std::cerr << "hilt: --trace: cannot write '" << options_.trace << "'\n";
            return 2;
        }
    }
    if (!PlaceHero(error)) {
        std::cerr << "hilt: " << error << "\n";
        return 2;
    }
    if (options_.watch) {
        watcher_.emplace(options_.level);
        watcher_->Watch();
    }
    if (options_.demo && options_.screenshot.empty()) options_.screenshot = dataDir_ + "/demo.png";

    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    while (!ShouldStop()) {
        const auto began = Clock::now();
        world_->Frame(kFrameSeconds);
        auto* renderer = world_->GetModule<engine::Renderer>();
        const double took = std::chrono::duration<double>(Clock::now() - began).count();
        // Work is the frame's time less what the renderer reports for its present, held at 0 or
        // above because the two are measured separately. The full time goes to framesWithPresent_.
        frameStats_.Add(std::max(0.0, took - (renderer ? renderer->LastPresentSeconds() : 0)),
                        SecondsSinceStart());
        if (window_) framesWithPresent_.Add(took, SecondsSinceStart());
        ShowFrameStats(renderer);
        // Raised before the trace and the checks below, so the first frame is traced as 1 and they
        // all see the number of frames completed.
        ++frames_;
        if (trace_ || traceText_) {
            std::string line =
                TraceFrame(*world_, frames_).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            if (trace_) *trace_ << line << '\n';
            if (traceText_) traceText_->append(line).push_back('\n');
        }
        if (watcher_) watcher_->Poll(*world_);
        if (frames_ == 1) startToFirstFrame_ = SecondsSinceStart();
        // Noted once, at the first frame that finds the script finished; ShouldStop measures its
        // settling time from here.
        if (scriptWaits_ && scriptDoneFrame_ < 0)
            if (auto* input = world_->GetModule<engine::InputModule>(); input && input->ScriptFinished())
                scriptDoneFrame_ = frames_;
        if (onFrame_) onFrame_(*world_);
        if (options_.screenshotAt && !screenshotTaken_ &&
            frames_ * static_cast<double>(kFrameSeconds) >= *options_.screenshotAt - 1e-9) {
            screenshotTaken_ = TakeScreenshot(*world_, options_.screenshot);
        }
        // A headless run outpaces the clock; while a request is in flight it
        // keeps to real time, so a fetch spans the frames it would in a window.
        auto* http = world_->GetModule<services::HttpModule>();
        bool paced = window_ || (http && http->Client().Pending() > 0);
        if (!paced) {
            // While unpaced, the schedule is pulled along to the present, so when a request
            // begins, pacing starts from that moment and not from a deadline long past.
            next = Clock::now();
        } else {
            // About a sixtieth of a second. Each deadline builds on the last and not on the
            // current time, so a frame that took 20 ms leaves the next wait some 3.3 ms shorter
            // and the average rate holds.
            next += std::chrono::microseconds(16667);
            auto now = Clock::now();
            if (next > now)
                std::this_thread::sleep_until(next);
            else if (now - next > std::chrono::milliseconds(250))
                next = now;  // fell far behind: don't race
        }
    }
    bool written = true;
    // Covers a run that set no time for its screenshot and one that ended before that time: both
    // get the last frame.
    if (!options_.screenshot.empty() && !screenshotTaken_) {
        screenshotTaken_ = TakeScreenshot(*world_, options_.screenshot);
        if (!screenshotTaken_) {
            std::cerr << "hilt: could not save the screenshot '" << options_.screenshot << "'\n";
            written = false;
        }
    }
    if (trace_ && !trace_->flush())
        std::cerr << "hilt: could not write the trace '" << options_.trace << "'\n";
    if (!options_.record.empty() && !SaveRecording(*world_, options_.record)) {
        std::cerr << "hilt: could not save the recording '" << options_.record << "'\n";
        written = false;
    }
    engine::Prefs::Global().Commit();
    if (options_.summary) {
        std::cout << Summary().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        // Beside the summary, not in it: replays of one script print the same summary.
        if (startToFirstFrame_ >= 0)
            std::cerr << "hilt: first frame " << startToFirstFrame_ << " s after start\n";
        std::cerr << "hilt: " << frameStats_.RunLine() << "\n";
        if (window_) std::cerr << "hilt: with the present: " << framesWithPresent_.RunLine() << "\n";
    }
    if (options_.demo) std::cout << "hilt: screenshot saved to " << options_.screenshot << "\n";
    if (!written) return 1;
    // A scene that loaded with errors fails a headless run, so tests and bots notice.
    return options_.headless && loadErrors_ > 0 ? 1 : 0;
}

// F3, or both sticks pressed in, shows the frame figures over the game.
void GameApp::ShowFrameStats(engine::Renderer* renderer) {
    const engine::InputModule* input = world_->GetModule<engine::InputModule>();
    if (input) {
        const engine::InputState& s = input->State();
        using engine::PadButton;
        // One stick has to go down while the other is held, so pressing them in either order works
        // and keeping both pressed does not flip the display every frame.
        const bool chord = (s.PadDown(PadButton::LeftStick) && s.PadHeld(PadButton::RightStick)) ||
                           (s.PadDown(PadButton::RightStick) && s.PadHeld(PadButton::LeftStick));
        if (s.KeyDown(engine::Key::F3) || chord) statsShown_ = !statsShown_;
    }
    if (!renderer) return;
    // The text is renewed each frame while shown; once hidden it is cleared a single time, and an
    // empty overlay is then left alone.
    if (statsShown_)
        renderer->SetOverlay(frameStats_.OverlayText());
    else if (!renderer->Overlay().empty())
        renderer->SetOverlay({});
}

// Reads the world directly, so it may be called only after Setup has made it and before Shutdown
// frees it.
nlohmann::json GameApp::Summary() const {
    nlohmann::json j = BuildSummary(*world_, frames_);
    j["loadErrors"] = loadErrors_;
    if (watcher_) {
        j["reloads"] = watcher_->Reloads();
        j["reloadsRefused"] = watcher_->Refusals();
    }
    return j;
}

void GameApp::Shutdown() {
    if (world_) {
        // The world goes first, while the preferences and the log are still open to whatever its
        // objects do as they are destroyed. Testing world_ makes a second call, such as the
        // destructor's after an explicit Shutdown, do nothing.
        world_.reset();
        engine::Prefs::Global().Close();
        engine::Log::CloseFile();
    }
}

}  // namespace app
