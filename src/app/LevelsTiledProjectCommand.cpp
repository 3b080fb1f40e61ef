/*
 * Writes a Tiled project file, and an object types file beside it, from the game's placeable
 * templates. Each template is first described as a class, and both files are made from that one
 * list, so they agree on the classes. Nothing is written unless every template could be described.
 */
#include "app/LevelsTiledProjectCommand.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/data/FileWrite.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/log/Log.h"
#include "engine/tiled/TiledProject.h"

namespace app {

// Gives a bare file name without a folder: "maps/hilt.tiled-project" becomes
// "hilt.objecttypes.xml".
std::string ObjectTypesFileFor(const std::string& projectFile) {
    return std::filesystem::path(projectFile).stem().string() + ".objecttypes.xml";
}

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
    const std::string typesName = ObjectTypesFileFor(out);
    // The project file is given only the name, while the write needs the path, so the types file
    // has to lie in the project's own folder.
    const std::string typesPath = (std::filesystem::path(out).parent_path() / typesName).string();
    std::string error;
    // The project file is written first, and if that fails the types file is not attempted.
    if (!engine::WriteFileReplacing(out, engine::WriteTiledProject(classes, typesName), error) ||
        !engine::WriteFileReplacing(typesPath, engine::WriteTiledObjectTypes(classes), error)) {
        std::cerr << "hilt: cannot write " << out << ": " << error << "\n";
        return 1;
    }
    std::cout << "wrote " << out << ": " << classes.size() << " classes, " << engine::GameCommands().size()
              << " commands; and " << typesPath << " for Tiled 1.8\n";
    return 0;
}

}  // namespace app
