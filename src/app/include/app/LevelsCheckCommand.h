#pragma once
#include "app/Options.h"

namespace app {
// `hilt levels check [--play] [FILE...]`: 0 when every level is sound (and,
// with --play, won by its input script), 1 otherwise.
int RunLevelsCheckCommand(const Options& options);
}  // namespace app
