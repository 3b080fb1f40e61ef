#pragma once
#include <string>

#include "app/Options.h"

namespace app {
// `hilt levels tiled-project OUT`: writes the Tiled project whose classes are
// the templates levels place, and beside it the same classes as Tiled 1.8's
// object types. 0 when written, 1 otherwise.
int RunLevelsTiledProjectCommand(const Options& options);
// "content/hilt.tiled-project" -> "hilt.objecttypes.xml", beside it.
std::string ObjectTypesFileFor(const std::string& projectFile);
}  // namespace app
