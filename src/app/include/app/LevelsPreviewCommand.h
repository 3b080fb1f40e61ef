#pragma once
#include "app/Options.h"

namespace app {

// `hilt levels preview FILE OUT.png [--width W]`: 0 when written, 1 otherwise.
int RunLevelsPreviewCommand(const Options& options);

}  // namespace app
