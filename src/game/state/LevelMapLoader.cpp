/*
 * Registers the function that turns a map file into a level: it loads the file, picks a theme,
 * builds the objects and adds the backdrop. A failed load ends before anything is built, while a
 * theme warning is only logged.
 */
#include "game/state/LevelMapLoader.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/scene/Scenes.h"
#include "engine/tiled/TiledLevelBuilder.h"
#include "engine/tiled/TiledLoader.h"
#include "engine/tiled/TiledMap.h"
#include "game/ui/LevelBackdrop.h"
#include "game/ui/LevelTheme.h"

namespace game {

void InstallLevelMapLoader() {
    engine::Scenes::SetMapLoader(
        [](engine::World& world, const std::string& mapPath, engine::LoadReport& report) {
            auto map = std::make_shared<engine::TiledMap>();
            std::string error;
            if (!engine::LoadTiledMap(mapPath, *map, error)) {
                engine::Log::Error(error);
                report.errors.push_back(error);
                return false;
            }
            std::string warning;
            // Read before Build, which is handed the map by move; the map must not be used after
            // that.
            const LevelTheme theme = LevelTheme::OfMap(*map, warning);
            if (!warning.empty()) engine::Log::Warn(warning);
            engine::TiledLevelBuilder builder(world, report);
            builder.Build(std::move(map));
            LevelBackdrop::Spawn(world, theme.backdrop);
            return true;
        });
}

}  // namespace game
