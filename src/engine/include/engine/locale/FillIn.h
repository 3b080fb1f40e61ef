#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Texts the game shows are written in English in the code and translated
// where they are drawn (engine/ui/TextShown.h). These two mark them, so the
// locale check finds every one in the sources.

// A fixed text a component shows: returned as it is.
constexpr const char* UiText(const char* english) {
    return english;
}

// A text with numbered slots: FillIn("Level {0}", {"12"}) is "Level 12".
// Drawn in another language, the text is matched against its pattern and
// the slots carried over into the translation.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string> args);

}  // namespace engine
