/*
 * Fits a world with the modules the game runs on, and holds small helpers that work on those
 * modules or on map paths. InstallModules adds input, physics, audio, preferences, HTTP and, if
 * one can be made, a renderer. TakeScreenshot and SaveRecording look these up later and return
 * false when theirs is absent. The map helpers match a file on disk with the project's build list.
 */
#include "app/Modules.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <regex>

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/input/InputModule.h"
#include "engine/locale/Locale.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsModule.h"
#include "engine/render/Renderer.h"
#include "engine/tiled/TiledLevelBuilder.h"
#include "game/state/LevelMapLoader.h"
#include "services/net/HttpModule.h"

namespace app {

// Returns false only when the input script named in the options does not load, with the reason in
// error. The window flag works both ways: it asks for a window, and is cleared if none could be
// opened.
bool InstallModules(engine::World& world, const Options& options, bool& window, std::string& error,
                    engine::InputScript* script) {
    game::InstallLevelMapLoader();
    auto* input = world.AddModule(std::make_unique<engine::InputModule>());
    input->ApplyStoredBindings(engine::Prefs::Global());
    // A script handed in by the caller wins over the one named in the options, and is moved from,
    // so the caller's copy must not be used afterwards.
    if (script)
        input->SetScript(std::move(*script));
    else if (!options.input.empty() && !input->LoadScript(options.input, error))
        return false;
    if (!options.record.empty()) input->StartRecording();
    world.AddModule(std::make_unique<engine::PhysicsWorld>());
    engine::AnimatorSystem::For(world);
    world.AddModule(
        std::make_unique<engine::AudioPlayer>(engine::AudioPlayer::MakeBackend(!options.headless)));
    world.AddModule(std::make_unique<engine::PrefsModule>());
    engine::Locale::Of(world).Start(world);
    world.AddModule(std::make_unique<services::HttpModule>());

    engine::RendererOptions ro;
    ro.window = window;
    ro.width = engine::Project::Get().referenceWidth;
    ro.height = engine::Project::Get().referenceHeight;
    // Height is taken along with width without a test of its own, since --size sets both together.
    if (options.width > 0) ro.width = options.width, ro.height = options.height;
    ro.fullScreen = engine::Prefs::Global().GetInt(engine::RendererOptions::kFullScreenKey) == 1;
    std::string renderError;
    auto renderer = engine::Renderer::Create(world, ro, renderError);
    if (!renderer && window) {
        // No usable display after all: carry on headless rather than fail.
        std::cerr << "hilt: cannot open a window (" << renderError << "); running headless\n";
        window = false;
        ro.window = false;
        renderer = engine::Renderer::Create(world, ro, renderError);
    }
    // Having no renderer is not a failure: the world runs on without one, and TakeScreenshot then
    // returns false.
    if (renderer)
        world.AddModule(std::move(renderer));
    else
        engine::Log::Warn("no renderer: ", renderError, " (screenshots are off)");
    return true;
}

bool TakeScreenshot(engine::World& world, const std::string& path) {
    auto* r = world.GetModule<engine::Renderer>();
    if (!r) return false;
    return r->SaveScreenshot(path);
}

bool SaveRecording(engine::World& world, const std::string& path) {
    auto* input = world.GetModule<engine::InputModule>();
    if (!input || !input->Recorder()) return false;
    std::string error;
    if (!input->Recorder()->Save(path, error)) {
        engine::Log::Error(error);
        return false;
    }
    return true;
}

double ScriptDuration(const engine::InputScript& script, float frameSeconds) {
    double end = 0;
    // An event is placed by its time if that is zero or more, otherwise by its frame: frame 90 at
    // 1/60 second gives 1.5 seconds. Taking the largest means the events need no order, and a
    // script without events lasts 0.
    for (const auto& e : script.Events())
        end = std::max(end, e.t >= 0 ? e.t : e.frame * double(frameSeconds));
    return end;
}

bool IsBuildListMap(const std::string& mapPath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Both sides are made canonical, so a relative path or a symbolic link still matches the
    // shipped file it leads to.
    const fs::path given = fs::weakly_canonical(mapPath, ec);
    if (ec) return false;
    for (const engine::SceneEntry& e : engine::Project::Get().buildList) {
        if (e.map.empty()) continue;
        fs::path shipped = fs::weakly_canonical(engine::Resources::ContentPath(e.map), ec);
        if (!ec && shipped == given) return true;
    }
    return false;
}

std::string LevelSceneNameForMap(const std::string& mapPath) {
    // Leading zeros are dropped, so "level-01.tmj" gives "Level 1" and "level-010.tmx" gives
    // "Level 10". A name that is not in the build list falls through to "Level 1".
    static const std::regex shipped(R"(level-0*([0-9]+)\.(tmj|tmx)$)");
    std::smatch m;
    std::string file = std::filesystem::path(mapPath).filename().string();
    if (std::regex_search(file, m, shipped)) {
        std::string name = "Level " + m[1].str();
        if (engine::Project::Get().BuildIndex(name) >= 0) return name;
    }
    return "Level 1";
}

}  // namespace app
