#pragma once
#include "app/Options.h"

namespace app {

// `hilt levels table [OUT]`: the levels table of the build list's maps and
// scripts, printed, or written into OUT between its markers (a new OUT holds
// the table alone). 0 when done, 1 otherwise.
int RunLevelsTableCommand(const Options& options);

}  // namespace app
