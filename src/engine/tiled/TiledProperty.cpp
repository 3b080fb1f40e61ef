/*
 * Looks up a property by name and reads Tiled's colour text, "#rrggbb" or "#aarrggbb", into
 * channels from 0 to 1.
 */
#include "engine/tiled/TiledProperty.h"

namespace engine {

const TiledProperty* FindTiledProperty(const std::vector<TiledProperty>& props, std::string_view name) {
    // The first match wins. The pointer is into props and lasts only as long as that vector is
    // unchanged.
    for (const auto& p : props)
        if (p.name == name) return &p;
    return nullptr;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool ParseTiledColor(std::string_view text, Color& out) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    float channels[4] = {1, 1, 1, 1};  // a r g b
    size_t count = (text.size() - 1) / 2;
    // Six digits have no alpha, so filling starts at red and alpha stays 1: "#ff8000" gives r 1, g
    // 128/255, b 0, a 1.
    size_t first = count == 4 ? 0 : 1;
    for (size_t i = 0; i < count; ++i) {
        int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        channels[first + i] = float(hi * 16 + lo) / 255.f;
    }
    out = Color{channels[1], channels[2], channels[3], channels[0]};
    return true;
}

}  // namespace engine
