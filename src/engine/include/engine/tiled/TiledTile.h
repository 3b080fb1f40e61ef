#pragma once
#include <cstdint>

namespace engine {

// One cell of a tile layer; gid 0 is an empty cell. The flip bits Tiled packs
// into the top of a gid are split off into the flags.
struct TiledTile {
    uint32_t gid = 0;
    bool flipH = false, flipV = false, flipD = false;

    static constexpr uint32_t kFlipH = 0x80000000u;
    static constexpr uint32_t kFlipV = 0x40000000u;
    static constexpr uint32_t kFlipD = 0x20000000u;
    static constexpr uint32_t kRotateHex = 0x10000000u;  // hexagonal maps only; dropped
    static constexpr uint32_t kFlagMask = kFlipH | kFlipV | kFlipD | kRotateHex;

    static constexpr TiledTile FromRaw(uint32_t raw) {
        return {raw & ~kFlagMask, (raw & kFlipH) != 0, (raw & kFlipV) != 0, (raw & kFlipD) != 0};
    }
    constexpr uint32_t Raw() const {
        return gid | (flipH ? kFlipH : 0) | (flipV ? kFlipV : 0) | (flipD ? kFlipD : 0);
    }
    constexpr bool operator==(const TiledTile&) const = default;
};

}  // namespace engine
