/*
 * Records a path as one sample per step, holding a quantised position, flip and hidden flags and
 * an index into a table of frame names, and converts it to and from Base64 text. Encode writes a
 * magic tag, the frame table, the step count and then each step as a flag byte, an optional frame
 * index and position differences. Decode reads the same layout in the same order, so the two must
 * change together.
 */
#include "game/ghost/GhostPath.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace game {

namespace {

constexpr std::string_view kMagic = "HG1";
constexpr uint8_t kFlip = 1, kNewFrame = 2, kHidden = 4;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Writes seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes AC
// 02.
void PutVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// Interleaves the signs so that small steps either way stay short: 0, -1, 1, -2 become 0, 1, 2, 3.
void PutSigned(std::string& out, int64_t v) {
    PutVarint(out, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}

// Reads past the end return 0 and clear `ok`, which is not set again, so a caller can do several
// reads and check once. It only views the bytes, which must outlive it.
struct Reader {
    std::string_view in;
    size_t at = 0;
    bool ok = true;

    uint8_t Byte() {
        if (at >= in.size()) {
            ok = false;
            return 0;
        }
        return static_cast<uint8_t>(in[at++]);
    }
    uint64_t Varint() {
        uint64_t v = 0;
        // Allows at most ten bytes, enough for 64 bits; a number still unfinished after that
        // clears `ok`.
        for (int shift = 0; shift < 64 && ok; shift += 7) {
            uint8_t b = Byte();
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        ok = false;
        return 0;
    }
    int64_t Signed() {
        uint64_t v = Varint();
        // Undoes PutSigned: 3 gives 1 ^ -1 = -2.
        return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
    }
};

std::string Base64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    // Three bytes become four characters. One leftover byte gives two characters and "==", two
    // give three and "=".
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? kAlphabet[n & 63] : '=');
    }
    return out;
}

bool FromBase64(std::string_view text, std::string& out) {
    if (text.size() % 4 != 0) return false;
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    out.clear();
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // Padding is accepted only in the last two places of the final group, and nothing may
            // follow it: "AB=C" is rejected at the `pad` check.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            if (pad) return false;
            v[k] = value(c);
            if (v[k] < 0) return false;
        }
        uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<char>(n >> 16));
        // Each padding character stands for one byte fewer: "QQ==" yields one byte, "QUI=" two.
        if (pad < 2) out.push_back(static_cast<char>((n >> 8) & 0xff));
        if (pad < 1) out.push_back(static_cast<char>(n & 0xff));
    }
    return true;
}

// Rounds to whole kUnit steps. Infinite and NaN inputs become 0, and the clamp to a billion either
// way keeps the cast within int32_t.
int32_t Quantise(float v) {
    if (!std::isfinite(v)) return 0;
    const double q = std::round(static_cast<double>(v) / static_cast<double>(GhostPath::kUnit));
    return static_cast<int32_t>(std::clamp(q, -1e9, 1e9));
}

}  // namespace

bool GhostPath::Push(const Sample& s) {
    // Once one step has been refused, later ones are refused too, so a recording is cut off at its
    // end rather than left with a gap.
    if (full_ || samples_.size() >= kMaxSteps) {
        full_ = true;
        return false;
    }
    if (samples_.empty()) samples_.reserve(4096);
    samples_.push_back(s);
    return true;
}

bool GhostPath::Add(engine::Vec2 position, bool flip, const std::string& frame) {
    Sample s;
    s.x = Quantise(position.x);
    s.y = Quantise(position.y);
    s.flip = flip;
    // The hero shows a handful of frames; a lookup from the last one is enough.
    size_t index = samples_.empty() ? frames_.size() : samples_.back().frame;
    if (index >= frames_.size() || frames_[index] != frame) {
        index = std::find(frames_.begin(), frames_.end(), frame) - frames_.begin();
        if (index == frames_.size()) {
            if (frames_.size() >= kMaxFrames) {
                // Running out of frame slots ends the recording just as reaching the step limit
                // does.
                full_ = true;
                return false;
            }
            frames_.push_back(frame);
        }
    }
    s.frame = static_cast<uint8_t>(index);
    return Push(s);
}

// Repeats the last position and frame, so after an earlier step it encodes in three bytes: the
// flags and two zero differences.
bool GhostPath::AddHidden() {
    Sample s = samples_.empty() ? Sample{} : samples_.back();
    s.hidden = true;
    return Push(s);
}

// Does no range check: `step` must be below the number of samples.
engine::Vec2 GhostPath::PositionAt(size_t step) const {
    const Sample& s = samples_[step];
    return {static_cast<float>(s.x) * kUnit, static_cast<float>(s.y) * kUnit};
}

std::string GhostPath::Encode() const {
    std::string bytes(kMagic);
    PutVarint(bytes, frames_.size());
    for (const std::string& f : frames_) {
        PutVarint(bytes, f.size());
        bytes += f;
    }
    PutVarint(bytes, samples_.size());
    Sample last;
    // A frame value outside the table makes the first step write its frame index; later steps
    // write it only on a change.
    last.frame = 0xff;
    for (const Sample& s : samples_) {
        uint8_t flags =
            (s.flip ? kFlip : 0) | (s.hidden ? kHidden : 0) | (s.frame != last.frame ? kNewFrame : 0);
        bytes.push_back(static_cast<char>(flags));
        if (flags & kNewFrame) bytes.push_back(static_cast<char>(s.frame));
        // Widened to 64 bits because two clamped positions can lie two billion apart, beyond
        // int32_t. Moving from 100 to 98 stores -2, a single byte 03.
        PutSigned(bytes, static_cast<int64_t>(s.x) - last.x);
        PutSigned(bytes, static_cast<int64_t>(s.y) - last.y);
        last = s;
    }
    return Base64(bytes);
}

// Builds into a local path and assigns `out` only after every check has passed, so a failed decode
// leaves the caller's path as it was. `error` may be null.
bool GhostPath::Decode(const std::string& text, GhostPath& out, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    std::string bytes;
    if (!FromBase64(text, bytes)) return fail("not base64");
    if (bytes.compare(0, kMagic.size(), kMagic) != 0) return fail("not a ghost path");
    Reader r{bytes, kMagic.size()};
    GhostPath path;
    const uint64_t frameCount = r.Varint();
    if (!r.ok || frameCount > kMaxFrames) return fail("too many frames");
    for (uint64_t i = 0; i < frameCount; ++i) {
        const uint64_t length = r.Varint();
        if (!r.ok || length > 256 || r.at + length > bytes.size()) return fail("frame name cut short");
        path.frames_.emplace_back(bytes, r.at, length);
        r.at += length;
    }
    const uint64_t steps = r.Varint();
    // Checked before the reserve, so a corrupt count cannot request a huge allocation.
    if (!r.ok || steps > kMaxSteps) return fail("too many steps");
    path.samples_.reserve(steps);
    Sample last;
    last.frame = 0xff;
    for (uint64_t i = 0; i < steps; ++i) {
        Sample s;
        const uint8_t flags = r.Byte();
        if (flags & ~(kFlip | kNewFrame | kHidden)) return fail("unknown step flags");
        s.flip = flags & kFlip;
        s.hidden = flags & kHidden;
        // Without the flag the frame carries over. A first step lacking it keeps 0xff and fails
        // the table check below unless it is hidden.
        s.frame = flags & kNewFrame ? r.Byte() : last.frame;
        // x is read before y, in the order Encode wrote them.
        const int64_t x = last.x + r.Signed(), y = last.y + r.Signed();
        if (!r.ok) return fail("cut short");
        if (s.frame >= path.frames_.size() && !s.hidden) return fail("unknown frame");
        if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return fail("out of reach");
        s.x = static_cast<int32_t>(x);
        s.y = static_cast<int32_t>(y);
        path.samples_.push_back(s);
        last = s;
    }
    // Leftover bytes mean the counts and the data disagree, so the text is refused.
    if (r.at != bytes.size()) return fail("trailing bytes");
    out = std::move(path);
    return true;
}

}  // namespace game
