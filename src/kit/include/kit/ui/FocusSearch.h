#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace kit {

// Where keys and pads move a focus among on-screen elements, by their
// centres in canvas coordinates (y down).
namespace FocusSearch {

enum class Direction { Left, Right, Up, Down };

// The nearest centre lying in `d` from `from`, weighing distance across the
// direction twice as much as along it; -1 when nothing lies that way. With
// the elements' half sizes, those straight that way (overlapping `from`
// across the direction) come first, the nearest of them: from a wide button,
// down goes to the next row even when another lies exactly below it further on.
int Next(const std::vector<engine::Vec2>& centres, int from, Direction d,
         const std::vector<engine::Vec2>* halfSizes = nullptr);

// The first in reading order: the topmost row, then the leftmost in it.
int First(const std::vector<engine::Vec2>& centres);

}  // namespace FocusSearch

}  // namespace kit
