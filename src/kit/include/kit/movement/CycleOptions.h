#pragma once

namespace kit {

// After the last point: come back along the path, start again from the first,
// or stop.
enum class CycleOptions { BackAndForth = 0, Loop = 1, OnlyOnce = 2 };

}  // namespace kit
