#pragma once
#include <string>

namespace engine {

class Text;
class World;

// What a Text draws: its string in the world's language (engine/locale/Locale.h),
// unless it asks to be shown as written.
const std::string& ShownText(const World& world, const Text& text);
// Its alignment for that string: a right-to-left line set "left" starts at the
// box's right edge, where such a line begins.
const std::string& ShownAlign(const Text& text, const std::string& shown);

}  // namespace engine
