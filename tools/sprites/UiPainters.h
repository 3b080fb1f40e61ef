#pragma once
#include <string>

#include "Canvas.h"

namespace sprites {

// An icon by kind ("play", "home", "lock", "music_off"...) centred on o at scale s.
void Icon(Canvas& c, const std::string& kind, V2 o, float s);

}  // namespace sprites
