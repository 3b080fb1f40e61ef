#include "app/LevelsTiledProjectCommand.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include "engine/data/FileWrite.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/log/Log.h"
#include "engine/tiled/TiledProject.h"

namespace app {

int RunLevelsTiledProjectCommand(const Options& options) {
    engine::Log::SetQuiet(true);
    engine::LoadReport report;
    if (!engine::Project::Get().Load(engine::Resources::ContentPath("project.json"), report)) {
        for (const auto& e : report.errors) std::cerr << "hilt: " << e << "\n";
        return 1;
    }
    std::vector<engine::TiledClass> classes;
    for (const std::string& name : engine::PlaceableTemplates()) {
        engine::TiledClass c;
        std::string error;
        if (!engine::DescribeTemplateClass(name, c, error)) {
            std::cerr << "hilt: template '" << name << "': " << error << "\n";
            return 1;
        }
        classes.push_back(std::move(c));
    }
    if (classes.empty()) {
        std::cerr << "hilt: no templates in " << engine::Resources::ContentPath("templates") << "\n";
        return 1;
    }
    const std::string& out = options.tiledProjectOut;
    std::string error;
    if (!engine::WriteFileReplacing(out, engine::WriteTiledProject(classes), error)) {
        std::cerr << "hilt: cannot write " << out << ": " << error << "\n";
        return 1;
    }
    std::cout << "wrote " << out << ": " << classes.size() << " classes\n";
    return 0;
}

}  // namespace app
