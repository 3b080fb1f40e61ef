/*
 * Reads a PNG's width and height from its first 24 bytes, without decoding the image.
 */
#include "engine/tiled/TiledImageSize.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

bool ReadPngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The first chunk's type follows the 8-byte signature and a 4-byte length, hence offset 12.
    if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    // PNG stores numbers high byte first: 0, 0, 1, 0 is 256.
    auto big = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
               uint32_t(head[at + 3]);
    };
    uint32_t w = big(16), h = big(20);
    // Rejecting larger values keeps the casts to int in range; on failure the outputs stay
    // untouched.
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return false;
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace engine
