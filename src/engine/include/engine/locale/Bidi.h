#pragma once
#include <string>
#include <string_view>

namespace engine {

// The text shaper lays a line out in one direction only. A right-to-left
// line with Latin words or numbers in it ("اضغط Esc", "1:05.32") is handed
// to it with each such run reversed (brackets in it swapped), so that laid
// out right to left, the run reads left to right as it should.

// True when the text holds a letter of a right-to-left script.
bool HasRightToLeft(std::string_view utf8);
// The line as the shaper must get it when laid out right to left. A run goes
// from a Latin letter or digit to the last one before the next right-to-left
// letter, so the signs around it ("." ending a sentence) keep to the line's
// direction.
std::string RightToLeftRuns(std::string_view utf8);

}  // namespace engine
