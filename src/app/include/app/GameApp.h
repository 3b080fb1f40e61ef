#pragma once
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/FrameStats.h"
#include "app/LevelWatcher.h"
#include "app/Options.h"
#include "app/ScratchDataDir.h"
#include "engine/core/Math.h"
#include "engine/input/InputScript.h"
#include "services/adsdk/SimulatorSettings.h"

namespace engine {
class Renderer;
class World;
}  // namespace engine

namespace app {

// Sets the engine up from the options, runs frames and reports. The loop
// always steps frames of 1/60 s, so a scripted or recorded run replays the
// same; a window only waits for the wall clock between them.
class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();

    // Returns the process exit code: 0, 1 on a runtime failure.
    int Run();
    nlohmann::json Summary() const;
    // Called after every frame (the level play check watches the hero with it).
    void OnFrame(std::function<void(engine::World&)> watch) { onFrame_ = std::move(watch); }
    const LevelWatcher* Watcher() const { return watcher_ ? &*watcher_ : nullptr; }
    // Appends the run's trace (as --trace writes it) to text, frame by frame.
    void CollectTrace(std::string* text) { traceText_ = text; }

    static constexpr float kFrameSeconds = 1.f / 60.f;

private:
    void ShowFrameStats(engine::Renderer* renderer);
    bool LoadProject(std::string& error);
    bool Setup(std::string& error);
    bool LoadFirstScene(std::string& error);
    // --checkpoint N, else a StartHere point of the --level map.
    bool PlaceHero(std::string& error);
    bool ShouldStop() const;
    void Shutdown();

    Options options_;
    std::unique_ptr<engine::World> world_;
    std::string dataDir_;
    std::unique_ptr<ScratchDataDir> scratch_;  // --level with a map of no build-list level
    long frames_ = 0;
    double startToFirstFrame_ = -1;  // seconds, once the first frame ran
    FrameStats frameStats_;
    // The same frames with the present: a software rasteriser does its work there.
    FrameStats framesWithPresent_;
    bool statsShown_ = false;
    bool window_ = false;
    int loadErrors_ = 0;
    bool screenshotTaken_ = false;
    double scriptSeconds_ = 0;
    // A script that waits for scenes or dialogs ends when it has played out,
    // which its times alone cannot tell.
    bool scriptWaits_ = false;
    long scriptDoneFrame_ = -1;
    std::optional<engine::InputScript> script_;
    services::SimulatorSettings ads_;  // --ads, else nothing fills
    std::function<void(engine::World&)> onFrame_;
    std::optional<engine::Vec2> startHere_;
    std::optional<LevelWatcher> watcher_;  // --watch
    std::optional<std::ofstream> trace_;   // --trace
    std::string* traceText_ = nullptr;
};

}  // namespace app
