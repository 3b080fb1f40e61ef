/*
 * Reads images into SDL surfaces and writes surfaces out as PNG. Loading takes the size from the
 * raw header bytes first, so an oversized image is refused before SDL_image allocates its pixels,
 * and the decoded surface is then checked against that size. Saving encodes to a string in memory
 * and hands the file system only a finished image.
 */
#include "engine/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>

#include "engine/data/FileRead.h"
#include "engine/data/FileWrite.h"

namespace engine {

namespace {
// The caller must have checked that all the bytes lie within b; v has room for four at most.
uint32_t Big(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + size_t(i)]);
    return v;
}
uint32_t Little(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + size_t(i)]);
    return v;
}

// Walks the segments after the two-byte start marker until a frame header gives the size. The loop
// bound keeps the furthest byte read, i + 8, inside the data.
bool JpegSize(const std::string& b, int& w, int& h) {
    size_t i = 2;
    while (i + 9 < b.size()) {
        if (static_cast<unsigned char>(b[i]) != 0xFF) return false;
        unsigned marker = static_cast<unsigned char>(b[i + 1]);
        // A marker may be preceded by extra 0xFF fill bytes; step over one and look again.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        // C4, C8 and CC lie in the range of the frame markers but don't start a frame, so their
        // bytes are no size.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Marker, segment length and sample precision take five bytes; height comes before
            // width.
            h = int(Big(b, i + 5, 2));
            w = int(Big(b, i + 7, 2));
            return true;
        }
        // The stored length counts its own two bytes but not the marker: a segment at 2 with
        // length 16 puts the next marker at 20.
        i += 2 + Big(b, i + 2, 2);
    }
    return false;
}

// SDL expects the number of objects written, not of bytes.
int64_t WriteToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    return int64_t(count);
}
}  // namespace

bool ImageFile::HeaderSize(const std::string& b, int& width, int& height, std::string& error) {
    // Wider than the header fields, so an unsigned 32-bit size stays positive and can be reported
    // as it was read.
    long long w = -1, h = -1;
    if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && b.compare(12, 4, "IHDR") == 0) {
        w = Big(b, 16, 4), h = Big(b, 20, 4);
    } else if (b.size() >= 10 && (b.compare(0, 6, "GIF87a") == 0 || b.compare(0, 6, "GIF89a") == 0)) {
        w = Little(b, 6, 2), h = Little(b, 8, 2);
    } else if (b.size() >= 26 && b.compare(0, 2, "BM") == 0) {
        w = int32_t(Little(b, 18, 4)), h = int32_t(Little(b, 22, 4));
        if (h < 0) h = -h;  // a top-down bitmap
    } else if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF &&
               static_cast<unsigned char>(b[1]) == 0xD8) {
        int jw = 0, jh = 0;
        if (!JpegSize(b, jw, jh)) return error = "a JPEG image without a readable size", false;
        w = jw, h = jh;
    } else {
        return error = "not a PNG, JPEG, GIF or BMP image", false;
    }
    // The side limits are tested before the product is formed, so w * h is only computed for sizes
    // already in range.
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || w * h > kMaxPixels)
        return error = "image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels; at most " +
                       std::to_string(kMaxSide) + " on a side and " + std::to_string(kMaxPixels >> 20) +
                       " million pixels are read",
               false;
    width = int(w), height = int(h);
    return true;
}

SDL_Surface* ImageFile::Load(const std::string& path, std::string& error) {
    std::string bytes;
    if (!ReadRegularFile(path, kMaxFileBytes, bytes, error)) return nullptr;
    int w = 0, h = 0;
    if (!HeaderSize(bytes, w, h, error)) return nullptr;
    // The stream reads straight from bytes without copying, so the string must outlive the
    // decoding. The 1 below makes SDL_image close the stream on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        error = std::string("cannot decode: ") + IMG_GetError();
        return nullptr;
    }
    // The header may lie about what the data holds.
    if (surface->w != w || surface->h != h) {
        SDL_FreeSurface(surface);
        error = "the image's data does not match its header";
        return nullptr;
    }
    // The caller owns the surface and must free it.
    return surface;
}

bool ImageFile::EncodePng(SDL_Surface* surface, std::string& out, std::string& error) {
    out.clear();
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return error = SDL_GetError(), false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->write = [](SDL_RWops* r, const void* data, size_t size, size_t count) -> size_t {
        return size_t(WriteToString(r, data, size, count));
    };
    // The stream can only be appended to: it reports no size, refuses to seek and reads nothing.
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->close = [](SDL_RWops* r) -> int {
        SDL_FreeRW(r);
        return 0;
    };
    // The 1 closes the stream, which frees the SDL_RWops; the string stays the caller's.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0)
        return error = std::string("cannot encode: ") + IMG_GetError(), false;
    return true;
}

bool ImageFile::SavePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    std::string bytes;
    return EncodePng(surface, bytes, error) && WriteFileReplacing(path, bytes, error);
}

}  // namespace engine
