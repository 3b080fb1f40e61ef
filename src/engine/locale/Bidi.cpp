#include "engine/locale/Bidi.h"

#include <cstdint>
#include <vector>

namespace engine {

namespace {

// One code point and its bytes, so a run is reversed by characters.
struct Glyph {
    uint32_t code;
    std::string_view bytes;
};

// The code point at s[i], and how many bytes it takes; a stray byte counts as one.
Glyph Next(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
    if (i + n > s.size()) n = 1;
    uint32_t code = n == 1 ? c : c & (0x7fu >> n);
    for (size_t k = 1; k < n; ++k) code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    return {code, s.substr(i, n)};
}

std::vector<Glyph> Split(std::string_view s) {
    std::vector<Glyph> out;
    for (size_t i = 0; i < s.size(); i += out.back().bytes.size()) out.push_back(Next(s, i));
    return out;
}

bool RightToLeft(uint32_t c) {
    return (c >= 0x0590 && c <= 0x08ff) || (c >= 0xfb1d && c <= 0xfdff) || (c >= 0xfe70 && c <= 0xfefc);
}

// A letter of a left-to-right script, or a digit.
bool Strong(uint32_t c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return c >= 0xc0 && c != 0xd7 && c != 0xf7 && c < 0x2000 && !RightToLeft(c);
}

// Signs that belong to the number before them.
bool Terminator(uint32_t c) {
    return c == '%' || c == 0xb0 || c == 0x2030;
}

std::string_view Mirror(std::string_view bytes) {
    if (bytes == "(") return ")";
    if (bytes == ")") return "(";
    if (bytes == "[") return "]";
    if (bytes == "]") return "[";
    if (bytes == "{") return "}";
    if (bytes == "}") return "{";
    if (bytes == "<") return ">";
    if (bytes == ">") return "<";
    return bytes;
}

}  // namespace

bool HasRightToLeft(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        // Plain ASCII is most of what is drawn, and never right to left.
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            ++i;
            continue;
        }
        Glyph g = Next(utf8, i);
        if (RightToLeft(g.code)) return true;
        i += g.bytes.size();
    }
    return false;
}

std::string RightToLeftRuns(std::string_view utf8) {
    std::vector<Glyph> glyphs = Split(utf8);
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < glyphs.size()) {
        if (!Strong(glyphs[i].code)) {
            out += glyphs[i++].bytes;
            continue;
        }
        // A left-to-right run: from a Latin letter or a digit to the last one
        // before the next right-to-left letter or line break, with the spaces
        // and signs between them, and a "%" right after it.
        size_t end = i, last = i;
        while (end < glyphs.size() && !RightToLeft(glyphs[end].code) && glyphs[end].code != '\n') {
            if (Strong(glyphs[end].code)) last = end;
            ++end;
        }
        ++last;
        while (last < end && Terminator(glyphs[last].code)) ++last;
        for (size_t k = last; k > i; --k) out += Mirror(glyphs[k - 1].bytes);
        i = last;
    }
    return out;
}

}  // namespace engine
