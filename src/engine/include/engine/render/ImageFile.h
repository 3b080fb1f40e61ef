#pragma once
#include <cstddef>
#include <string>

struct SDL_Surface;

namespace engine {

// Image files as the game reads and writes them. A file is read only when it
// is a regular file within kMaxFileBytes, and decoded only when its header
// gives a size within kMaxSide on each side and kMaxPixels in all: a small
// file can claim a picture that takes gigabytes.
struct ImageFile {
    static constexpr size_t kMaxFileBytes = size_t(32) << 20;
    static constexpr int kMaxSide = 8192;
    static constexpr long long kMaxPixels = 16LL << 20;

    // The decoded image (the caller frees it), or null with error saying why (without the path).
    static SDL_Surface* Load(const std::string& path, std::string& error);
    // Width and height from the header of a PNG, JPEG, GIF or BMP held in bytes.
    static bool HeaderSize(const std::string& bytes, int& width, int& height, std::string& error);
    // The surface as PNG bytes.
    static bool EncodePng(SDL_Surface* surface, std::string& out, std::string& error);
    // EncodePng, written through WriteFileReplacing.
    static bool SavePng(SDL_Surface* surface, const std::string& path, std::string& error);
};

}  // namespace engine
