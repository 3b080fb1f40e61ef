#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Text in its rect, centred vertically, wrapped at the rect's width, with a
// drop shadow so it reads over any background. The font is named
// (engine/render/FontFiles.h); empty is the default, DejaVu Sans. `text` is
// the English text; it shows in the player's language (engine/ui/TextShown.h),
// plain numbers in that language's form, unless `translate` is off (a key's
// name, a name in its own language).
class Text : public Component {
public:
    std::string text;
    std::string font;
    int fontSize = 24;  // canvas pixels
    Color color{1, 1, 1, 1};
    std::string align = "center";  // "left", "center", "right"
    bool bold = false;
    bool shadow = true;
    bool enabled = true;
    bool translate = true;

    void SetText(std::string value) { text = std::move(value); }
    void SetFont(std::string name) { font = std::move(name); }
};

}  // namespace engine
