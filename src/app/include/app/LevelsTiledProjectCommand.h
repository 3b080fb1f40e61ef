#pragma once
#include "app/Options.h"

namespace app {
// `hilt levels tiled-project OUT`: writes the Tiled project whose classes are
// the templates levels place. 0 when written, 1 otherwise.
int RunLevelsTiledProjectCommand(const Options& options);
}  // namespace app
