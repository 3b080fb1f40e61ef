#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A custom property as Tiled stores it. `type` is one of string, int, float,
// bool, color, file, object, class; `value` holds the JSON value unchanged.
struct TiledProperty {
    std::string name, type;
    nlohmann::json value;
    std::string propertyType;  // the custom type's name for "class" properties
};

const TiledProperty* FindTiledProperty(const std::vector<TiledProperty>& props, std::string_view name);

// Tiled writes colours as "#AARRGGBB" or "#RRGGBB".
bool ParseTiledColor(std::string_view text, Color& out);

}  // namespace engine
