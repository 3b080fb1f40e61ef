#pragma once
#include <string>

namespace engine {

// The files of a font family, looked up by the name a Text gives.
struct FontFiles {
    std::string regular, bold;
};

// The font every Text without a name of its own is drawn with.
inline constexpr const char* kDefaultFontName = "DejaVu Sans";

// A family by name: content/fonts/<name>.ttf (with "<name> Bold.ttf" when
// there is one) first, then the DejaVu families that ship with the game
// ("DejaVu Sans", "DejaVu Sans Mono", "DejaVu Sans Condensed", "DejaVu Serif",
// "DejaVu Serif Condensed"). False when no file of that name exists.
bool FindFontFiles(const std::string& name, FontFiles& out);

}  // namespace engine
