/*
 * Renders one map to a picture and reports on standard output what was found in it. The project
 * must load first; a failure there or in rendering prints to standard error and returns 1. An
 * unknown theme or load problems only produce warnings.
 */
#include "app/LevelsPreviewCommand.h"

#include <iostream>

#include "app/LevelPreview.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/log/Log.h"

namespace app {

int RunLevelsPreviewCommand(const Options& options) {
    engine::Log::SetQuiet(true);
    engine::LoadReport report;
    if (!engine::Project::Get().Load(engine::Resources::ContentPath("project.json"), report)) {
        for (const auto& e : report.errors) std::cerr << "hilt: " << e << "\n";
        return 1;
    }
    std::string error;
    LevelPreviewResult r;
    if (!RenderLevelPreview(options.previewMap, options.previewOut, options.previewWidth, r, error)) {
        std::cerr << "hilt: levels preview: " << error << "\n";
        return 1;
    }
    if (!r.themeWarning.empty()) std::cerr << "hilt: warning: " << r.themeWarning << "\n";
    // Adds a plain "s" unless the number is exactly one: "0 stars", "1 star", "2 stars".
    auto count = [](int n, const char* one) { return std::to_string(n) + " " + one + (n == 1 ? "" : "s"); };
    std::cout << "wrote " << options.previewOut << " (" << r.width << "x" << r.height << "): " << r.theme
              << "; " << (r.start ? "hero start" : "no hero start") << ", "
              << count(r.checkpoints, "checkpoint") << ", " << count(r.stars, "star") << ", "
              << (r.goal ? "goal" : "no goal") << "\n";
    // The picture has already been written at this point, so problems in the map do not change the
    // exit code.
    if (r.loadProblems > 0)
        std::cerr << "hilt: warning: " << options.previewMap << " has " << count(r.loadProblems, "problem")
                  << " (hilt levels check " << options.previewMap << " names them)\n";
    return 0;
}

}  // namespace app
