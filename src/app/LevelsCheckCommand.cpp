/*
 * Runs the level check from the command line: it loads the project, then either plays the levels'
 * scripts or only checks the map files, and passes on the result as its own.
 */
#include "app/LevelsCheckCommand.h"

#include <iostream>

#include "app/LevelPlayCheck.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/log/Log.h"
#include "engine/tiled/LevelCheck.h"

namespace app {

int RunLevelsCheckCommand(const Options& options) {
    engine::Log::SetQuiet(true);  // the check prints its own findings
    engine::LoadReport report;
    std::string projectPath = engine::Resources::ContentPath("project.json");
    // Every load error is printed before giving up with 1, so neither kind of check starts on a
    // project that failed to load.
    if (!engine::Project::Get().Load(projectPath, report)) {
        for (const auto& e : report.errors) std::cerr << "hilt: " << e << "\n";
        return 1;
    }
    if (options.levelsPlay) {
        // Copies the play options across unchanged, since ParseOptions has already tested their
        // ranges and combinations.
        PlaySettings settings;
        settings.assists = options.playAssists;
        settings.jitter = options.playJitter;
        settings.runs = options.playRuns;
        settings.seed = options.playSeed;
        settings.updateTraces = options.updateTraces;
        settings.recordPath = options.playRecord;
        return RunLevelsPlay(options.checkFiles, std::cout, settings);
    }
    return engine::RunLevelsCheck(options.checkFiles, std::cout);
}

}  // namespace app
