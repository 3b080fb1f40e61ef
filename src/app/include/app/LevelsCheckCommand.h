#pragma once
#include "app/Options.h"

namespace app {
// `hilt levels check [FILE...]`: 0 when every level is sound, 1 otherwise.
int RunLevelsCheckCommand(const Options& options);
}  // namespace app
