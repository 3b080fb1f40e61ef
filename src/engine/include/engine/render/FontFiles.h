#pragma once
#include <string>
#include <vector>

namespace engine {

// The files of a font family, looked up by the name a Text gives.
struct FontFiles {
    std::string regular, bold;
};

// The font every Text without a name of its own is drawn with. It covers
// every language the game ships (Latin with its accents, and Arabic).
inline constexpr const char* kDefaultFontName = "DejaVu Sans";
// Where the default family comes from on Debian.
inline constexpr const char* kDefaultFontPackage = "fonts-dejavu-core";

// The folders fonts are installed in: the user's ($XDG_DATA_HOME/fonts,
// ~/.local/share/fonts, ~/.fonts), then the system's (/usr/local/share/fonts,
// /usr/share/fonts).
std::vector<std::string> SystemFontDirs();

// A family by name: content/fonts/<name>.ttf (with "<name> Bold.ttf" when
// there is one) first, then the DejaVu families in the system's font folders
// ("DejaVu Sans", "DejaVu Sans Mono", "DejaVu Sans Condensed", "DejaVu Serif",
// "DejaVu Serif Condensed"). False when no file of that name exists.
bool FindFontFiles(const std::string& name, FontFiles& out);
// The default family; false with a message that names the folders looked
// in and the package that brings it.
bool DefaultFontFiles(FontFiles& out, std::string& error);

}  // namespace engine
