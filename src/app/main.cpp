/*
 * Takes the command line from raw arguments to an exit code. Options are parsed first, then
 * one-shot work such as help, trace comparison and the level tools returns early, and what remains
 * runs as a game, or as the headless demo when a display is wanted but none is set.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/LevelsCheckCommand.h"
#include "app/LevelsPreviewCommand.h"
#include "app/LevelsTableCommand.h"
#include "app/LevelsTiledProjectCommand.h"
#include "app/Options.h"
#include "app/RunTrace.h"
#include "app/Utf8Output.h"
#include "engine/data/Resources.h"
#include "game/config/LoadJSON.h"

int main(int argc, char** argv) {
    // Set up before the first message, since an error may quote an argument whose bytes are not
    // valid UTF-8.
    app::Utf8Output err(std::cerr), out(std::cout);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string contentError;
    // Runs ahead of ParseOptions because it takes its option out of args.
    if (!app::TakeContentOption(args, contentError)) {
        std::cerr << "hilt: " << contentError << "\n";
        return 2;
    }
    app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.Ok()) {
        std::cerr << "hilt: " << parsed.error << "\n";
        return 2;
    }
    app::Options options = parsed.options;
    if (options.help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "hilt version code " << game::LoadJSON::kVersionCode << "\n";
        return 0;
    }
    // Comes before the content check, so two traces can be compared without a content folder.
    if (!options.traceDiff.empty())
        return app::RunTraceDiffCommand(options.traceDiff[0], options.traceDiff[1]);
    if (std::error_code ec;
        !std::filesystem::is_regular_file(engine::Resources::ContentPath("project.json"), ec)) {
        std::cerr << "hilt: " << engine::Resources::NoContentMessage() << "\n";
        return 1;
    }
    if (options.levelsCheck) return app::RunLevelsCheckCommand(options);
    if (!options.tiledProjectOut.empty()) return app::RunLevelsTiledProjectCommand(options);
    if (!options.previewMap.empty()) return app::RunLevelsPreviewCommand(options);
    if (options.levelsTable) return app::RunLevelsTableCommand(options);

    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    bool hasDisplay = (display && *display) || (wayland && *wayland);
    if (!options.headless && !hasDisplay) {
        options = app::DemoOptions(options);
        std::cout << "hilt: no display found; running a headless demo of the first level instead\n";
    }
    app::GameApp game(options);
    return game.Run();
}
