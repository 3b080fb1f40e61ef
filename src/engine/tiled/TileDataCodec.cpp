/*
 * Converts tile data between bytes and base64 text, and between bytes and zlib, gzip or zstd
 * streams. The two steps are independent, so a caller chains them. Decoding returns false with a
 * message in error, and inflating stops before the output would pass maxBytes; DeflateTileData
 * signals failure with an empty string.
 */
#include "engine/tiled/TileDataCodec.h"

#include <zlib.h>
#include <zstd.h>

#include <climits>

namespace engine {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet, with -1 for characters outside it. That includes '=', which DecodeBase64
// handles before calling here.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// zlib's window bits: 15 for a zlib header, +16 for a gzip one.
int WindowBits(TileCompression kind) {
    return kind == TileCompression::Gzip ? 15 + 16 : 15;
}
}  // namespace

// Each symbol adds 6 bits to acc and a byte leaves as soon as 8 are there. For "TWE=", T and W
// give 12 bits: "M" goes out and 4 stay; E makes 10: "a" goes out and the last 2 are dropped. On
// failure out may hold the bytes decoded so far.
bool DecodeBase64(std::string_view text, std::string& out, std::string& error) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0, padding = 0;
    size_t symbols = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (IsSpace(c)) continue;
        if (c == '=') {
            ++padding;
            ++symbols;
            continue;
        }
        int v = Sextet(c);
        // Once padding has begun only '=' and whitespace may follow. The reported position counts
        // from 1 and includes whitespace.
        if (v < 0 || padding > 0) {
            error = "bad base64 at character " + std::to_string(i + 1);
            return false;
        }
        ++symbols;
        // Used bits simply shift off the top: at most 12 low bits are still needed at this point.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(char((acc >> bits) & 0xFF));
        }
    }
    // Padding counts as symbols, whitespace does not. "TQ=" fails on its length of 3, "T===" on
    // its three pads.
    if (symbols % 4 != 0 || padding > 2) {
        error = "bad base64: length is not a multiple of 4";
        return false;
    }
    return true;
}

// Three bytes become four symbols; a remainder of one or two bytes is filled up with '=', so "M"
// gives "TQ==" and "Ma" gives "TWE=".
std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t n =
            uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out.push_back(kAlphabet[(n >> s) & 63]);
    }
    if (size_t rest = bytes.size() - i) {
        uint32_t n =
            uint32_t(uint8_t(bytes[i])) << 16 | (rest == 2 ? uint32_t(uint8_t(bytes[i + 1])) << 8 : 0);
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(n >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

namespace {
// Appends to out, which the caller has cleared. ZSTD_decompressStream returns 0 once a frame is
// fully decoded and flushed, so reading ends with the first frame.
bool InflateZstd(std::string_view in, size_t maxBytes, std::string& out, std::string& error) {
    ZSTD_DStream* zs = ZSTD_createDStream();
    if (!zs) {
        error = "zstd: cannot start decompression";
        return false;
    }
    ZSTD_inBuffer input{in.data(), in.size(), 0};
    char buffer[16384];
    size_t rc = 1;
    while (rc != 0) {
        ZSTD_outBuffer output{buffer, sizeof buffer, 0};
        rc = ZSTD_decompressStream(zs, &output, &input);
        if (ZSTD_isError(rc)) {
            error = std::string("bad zstd data: ") + ZSTD_getErrorName(rc);
            break;
        }
        if (out.size() + output.pos > maxBytes) {
            error = "zstd data inflates beyond " + std::to_string(maxBytes) + " bytes";
            // Any non-zero rc makes the final test fail, while the break still reaches the call
            // that frees the stream.
            rc = size_t(-1);
            break;
        }
        out.append(buffer, output.pos);
        // With the input used up and room left in the buffer, zstd has nothing more to flush, so
        // the frame is incomplete. A full buffer may mean pending output, and the loop goes on.
        if (rc != 0 && input.pos == input.size && output.pos < output.size) {
            error = "bad zstd data: stream is cut short";
            rc = size_t(-1);
            break;
        }
    }
    ZSTD_freeDStream(zs);
    return rc == 0;
}
}  // namespace

bool InflateTileData(std::string_view in, TileCompression kind, size_t maxBytes, std::string& out,
                     std::string& error) {
    if (kind == TileCompression::Zstd) {
        out.clear();
        return InflateZstd(in, maxBytes, out, error);
    }
    const char* what = kind == TileCompression::Gzip ? "gzip" : "zlib";
    out.clear();
    // zlib's avail_in is a 32-bit count here; a larger size would be cut off by the cast below.
    if (in.size() > UINT_MAX) {
        error = std::string(what) + " data too large";
        return false;
    }
    z_stream zs{};
    if (inflateInit2(&zs, WindowBits(kind)) != Z_OK) {
        error = std::string(what) + ": cannot start decompression";
        return false;
    }
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = uInt(in.size());
    char buffer[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        size_t produced = sizeof buffer - zs.avail_out;
        // Tested before appending, so out never grows past maxBytes however far the stream would
        // expand.
        if (out.size() + produced > maxBytes) {
            inflateEnd(&zs);
            error = std::string(what) + " data inflates beyond " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        out.append(buffer, produced);
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;  // input ended before the stream did
    }
    // Copied before inflateEnd closes the stream that msg belongs to.
    std::string message = zs.msg ? zs.msg : "";
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        error = std::string("bad ") + what + " data: " +
                (message.empty() ? std::string(rc == Z_BUF_ERROR ? "stream is cut short" : "corrupt stream")
                                 : message);
        return false;
    }
    return true;
}

std::string DeflateTileData(std::string_view in, TileCompression kind) {
    if (kind == TileCompression::Zstd) {
        std::string out(ZSTD_compressBound(in.size()), '\0');
        size_t n = ZSTD_compress(out.data(), out.size(), in.data(), in.size(), 3);
        if (ZSTD_isError(n)) return {};
        out.resize(n);
        return out;
    }
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, WindowBits(kind), 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound gives room for the whole result in a single Z_FINISH call, so any return other
    // than Z_STREAM_END is a failure.
    std::string out(deflateBound(&zs, uLong(in.size())), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return rc == Z_STREAM_END ? out : std::string{};
}

}  // namespace engine
