#pragma once
#include <string>

#include "app/Options.h"
#include "engine/input/InputScript.h"

namespace engine {
class World;
}

namespace app {

// Adds the engine systems in frame order: input (with the player's stored
// key and pad bindings), physics, animation, audio, preferences, rendering
// (a window, or an offscreen surface for screenshots).
// `script` is the already-read input script, if the run has one; it is handed to the input module.
bool InstallModules(engine::World& world, const Options& options, bool& window, std::string& error,
                    engine::InputScript* script = nullptr);
bool TakeScreenshot(engine::World& world, const std::string& path);
bool SaveRecording(engine::World& world, const std::string& path);
// Seconds until the input script's last event (0 without a script).
double ScriptDuration(const engine::InputScript& script, float frameSeconds);
// The level scene a map file is played as ("Level 3" for a shipped level-03.tmj; else "Level 1").
std::string LevelSceneNameForMap(const std::string& mapPath);
// Whether the map is the very file of a build-list level (its progress is the player's).
bool IsBuildListMap(const std::string& mapPath);

}  // namespace app
