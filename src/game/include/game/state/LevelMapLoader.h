#pragma once

namespace game {

// Lets the build list's "map" entries load as levels: the Tiled map built
// into the scene, with the backdrop of its theme behind it.
void InstallLevelMapLoader();

}  // namespace game
