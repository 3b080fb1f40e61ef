#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// DejaVu Sans in its rect, centred vertically, wrapped at the rect's width,
// with a drop shadow so it reads over any background.
class Text : public Component {
public:
    std::string text;
    int fontSize = 24;  // canvas pixels
    Color color{1, 1, 1, 1};
    std::string align = "center";  // "left", "center", "right"
    bool bold = false;
    bool shadow = true;
    bool enabled = true;

    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine
