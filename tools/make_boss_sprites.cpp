// Draws the art the attacking enemies and bosses need beyond the shared
// critter sheet (the tortoise's spikes, the squirrel's second idle, the
// worm's spit and its glob, the forest boss's thorn ball) in the house style
// of make_sprites, and adds it to the sprite manifest, keeping every other
// entry as it is.
// Usage: make_boss_sprites <content-dir>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = kPi / 180.f;

// ---------------------------------------------------------------- maths

struct V2 {
    // Coordinates are in canvas pixels with y growing downwards, so a negative y offset moves a
    // shape up and an angle of -kPi / 2 points up.
    float x = 0, y = 0;
};
V2 operator+(V2 a, V2 b) {
    return {a.x + b.x, a.y + b.y};
}
V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
V2 operator*(V2 a, float s) {
    return {a.x * s, a.y * s};
}
float Dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
float Len(V2 a) {
    return std::sqrt(Dot(a, a));
}
// With y pointing down, a positive angle turns clockwise on screen.
V2 Rot(V2 p, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}
V2 Dir(float a) {
    return {std::cos(a), std::sin(a)};
}
float Clamp(float v, float lo, float hi) {
    return std::min(hi, std::max(lo, v));
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Deterministic source for scattered details; the standard distributions
// differ between library versions.
struct Rng {
    uint64_t s;
    // Seed 0 gives state 1; a xorshift state of zero would never leave zero.
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<uint32_t>(s >> 16);
    }
    // Uses 24 bits, which a float holds exactly, so the result stays below 1.
    float F() { return (Next() & 0xFFFFFF) / float(0x1000000); }
    float R(float a, float b) { return a + (b - a) * F(); }
};

// ---------------------------------------------------------------- colours

struct Col {
    float r = 0, g = 0, b = 0, a = 1;
};
Col Hex(uint32_t rgb, float a = 1.f) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
}
Col Mix(Col a, Col b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
Col Light(Col c, float t) {
    return Mix(c, {1, 1, 1, c.a}, t);
}
Col Dark(Col c, float t) {
    // Darken towards a deeper, slightly bluer shade rather than grey.
    Col deep{c.r * c.r * 0.35f, c.g * c.g * 0.35f, std::min(1.f, c.b * c.b * 0.45f + 0.06f), c.a};
    return Mix(c, deep, t);
}
// Multiplies the existing alpha instead of replacing it.
Col Alpha(Col c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}
Col Outline(Col c) {
    return Dark(c, 0.62f);
}

const Col kWhite = Hex(0xFFFFFF);
const Col kInk = Hex(0x26213A);

// ---------------------------------------------------------------- shapes

struct Rect {
    float x0, y0, x1, y1;
};
Rect Cover(Rect a, Rect b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
// Boxes that do not meet give an inverted rectangle, with x0 > x1 or y0 > y1.
Rect Overlap(Rect a, Rect b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
Rect Expand(Rect a, float r) {
    return {a.x0 - r, a.y0 - r, a.x1 + r, a.y1 + r};
}

// A signed distance in pixels (negative inside) and the box it lives in.
struct Shape {
    std::function<float(V2)> d;
    Rect b;
};

Shape Circle(V2 c, float r) {
    return {[=](V2 p) { return Len(p - c) - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

// An estimate that is exact on the outline, where k0 is 1 and the result 0, and close near it,
// which is where the antialiasing reads it. At the centre k1 is 0, so the shorter radius is
// returned instead of dividing.
Shape Ellipse(V2 c, float rx, float ry) {
    return {[=](V2 p) {
                V2 q = p - c;
                float k0 = Len({q.x / rx, q.y / ry});
                float k1 = Len({q.x / (rx * rx), q.y / (ry * ry)});
                if (k1 < 1e-6f) return -std::min(rx, ry);
                return k0 * (k0 - 1.f) / k1;
            },
            {c.x - rx, c.y - ry, c.x + rx, c.y + ry}};
}

// Turns the point into the box's own frame and measures there. The corner radius is taken out of
// half, so rounding does not make the box larger.
Shape Box(V2 c, V2 half, float radius = 0, float ang = 0) {
    float ext = ang == 0 ? 0 : std::max(half.x, half.y) * 0.42f;
    return {[=](V2 p) {
                V2 q = Rot(p - c, -ang);
                V2 k{std::fabs(q.x) - half.x + radius, std::fabs(q.y) - half.y + radius};
                V2 m{std::max(k.x, 0.f), std::max(k.y, 0.f)};
                return Len(m) + std::min(std::max(k.x, k.y), 0.f) - radius;
            },
            {c.x - half.x - ext, c.y - half.y - ext, c.x + half.x + ext, c.y + half.y + ext}};
}

// Segment with a radius that changes along it.
Shape Capsule(V2 a, V2 b, float ra, float rb = -1) {
    if (rb < 0) rb = ra;
    float r = std::max(ra, rb);
    return {[=](V2 p) {
                V2 pa = p - a, ba = b - a;
                // h is how far along the segment the nearest point lies, 0 at a and 1 at b. The
                // lower bound on the divisor lets a and b coincide.
                float h = Clamp(Dot(pa, ba) / std::max(1e-6f, Dot(ba, ba)), 0.f, 1.f);
                return Len(pa - ba * h) - Lerp(ra, rb, h);
            },
            {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r}};
}

// Takes the nearest edge distance and finds the sign by counting edge crossings, so the points may
// run either way round. v must not be empty, and neighbouring points must differ because Dot(e, e)
// is a divisor.
Shape Poly(std::vector<V2> v) {
    Rect b{1e9f, 1e9f, -1e9f, -1e9f};
    for (V2 p : v) b = Cover(b, {p.x, p.y, p.x, p.y});
    return {[v](V2 p) {
                float d = Dot(p - v[0], p - v[0]);
                float s = 1.f;
                for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
                    V2 e = v[j] - v[i], w = p - v[i];
                    V2 q = w - e * Clamp(Dot(w, e) / Dot(e, e), 0.f, 1.f);
                    d = std::min(d, Dot(q, q));
                    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
                    // Each edge that crosses the point's row on one side of it flips the sign, so
                    // an odd number of crossings means inside.
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            b};
}

// A positive r swells the shape and rounds its outer corners; a negative one shrinks it, and the
// box then stays as it was, which is still large enough.
Shape Grow(Shape a, float r) {
    return {[f = a.d, r](V2 p) { return f(p) - r; }, Expand(a.b, std::max(r, 0.f))};
}
// Union with a fillet where the two outlines meet. The blend adds at most k / 4, reached where
// both distances are equal: k = 6 bulges by 1.5 pixels, and the box grows by the same amount. k
// must not be 0.
Shape Smooth(Shape a, Shape b, float k) {
    return {[f = a.d, g = b.d, k](V2 p) {
                float x = f(p), y = g(p);
                float h = Clamp(0.5f + 0.5f * (y - x) / k, 0.f, 1.f);
                return Lerp(y, x, h) - k * h * (1.f - h);
            },
            Expand(Cover(a.b, b.b), k * 0.25f)};
}
Shape Inter(Shape a, Shape b) {
    return {[f = a.d, g = b.d](V2 p) { return std::max(f(p), g(p)); }, Overlap(a.b, b.b)};
}
// Cuts b out of a. The result can't reach outside a, so a's box is enough.
Shape Sub(Shape a, Shape b) {
    return {[f = a.d, g = b.d](V2 p) { return std::max(f(p), -g(p)); }, a.b};
}
Shape Move(Shape a, V2 o) {
    return {[f = a.d, o](V2 p) { return f(p - o); },
            {a.b.x0 + o.x, a.b.y0 + o.y, a.b.x1 + o.x, a.b.y1 + o.y}};
}

Shape Star(V2 c, float ro, float ri, int n, float rot, float round = 0) {
    std::vector<V2> v;
    for (int i = 0; i < n * 2; ++i) {
        // The radii are reduced by round because Grow adds it back, so the tips still reach ro.
        // Radii 29 and 19 with round 2 are built as 27 and 17.
        float rr = (i % 2 == 0 ? ro : ri) - round;
        float a = rot - kPi / 2 + i * kPi / n;
        v.push_back(c + Dir(a) * rr);
    }
    return Grow(Poly(v), round);
}

// Placement applied as flip, scale, turn, then shift. Inverse undoes these in reverse order and
// divides by s, so s must not be 0.
struct Xf {
    V2 o{0, 0};
    float ang = 0;
    float s = 1;
    bool flip = false;
    V2 Apply(V2 p) const {
        if (flip) p.x = -p.x;
        return o + Rot(p * s, ang);
    }
    V2 Inverse(V2 q) const {
        V2 p = Rot(q - o, -ang) * (1.f / s);
        if (flip) p.x = -p.x;
        return p;
    }
};
Shape Apply(Shape a, Xf t) {
    Rect b{1e9f, 1e9f, -1e9f, -1e9f};
    // The box is rebuilt around all four moved corners, because a turned or flipped box no longer
    // has its old corners as minimum and maximum.
    for (V2 c : {V2{a.b.x0, a.b.y0}, V2{a.b.x1, a.b.y0}, V2{a.b.x0, a.b.y1}, V2{a.b.x1, a.b.y1}}) {
        V2 q = t.Apply(c);
        b = Cover(b, {q.x, q.y, q.x, q.y});
    }
    // Looks the point up in the untransformed shape, then multiplies by the scale so the distance
    // is in canvas pixels again. Without that, edges would blur or harden with s.
    return {[f = a.d, t](V2 q) { return f(t.Inverse(q)) * t.s; }, b};
}

// ---------------------------------------------------------------- canvas

using Paint = std::function<Col(V2)>;

struct Canvas {
    int w, h;
    bool wrap = false, wrapY = true;  // tiles: shapes repeat across the edges
    std::vector<Col> px;              // premultiplied
    Canvas(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_, Col{0, 0, 0, 0}) {}

    // Source-over blending: c comes with plain alpha and is multiplied here, while px holds
    // premultiplied colour. There is no bounds check, so x and y must lie on the canvas, as
    // DrawOnce ensures by clamping its box.
    void Blend(int x, int y, Col c, float cov) {
        Col& d = px[size_t(y) * w + x];
        float a = c.a * cov;
        d.r = c.r * a + d.r * (1 - a);
        d.g = c.g * a + d.g * (1 - a);
        d.b = c.b * a + d.b * (1 - a);
        d.a = a + d.a * (1 - a);
    }

    void DrawOnce(const Shape& s, const Paint& paint, V2 shift) {
        // Two extra pixels leave room for the soft edge outside the shape.
        Rect r = Expand(s.b, 2);
        int x0 = std::max(0, int(std::floor(r.x0 + shift.x))),
            y0 = std::max(0, int(std::floor(r.y0 + shift.y)));
        int x1 = std::min(w, int(std::ceil(r.x1 + shift.x))),
            y1 = std::min(h, int(std::ceil(r.y1 + shift.y)));
        static const V2 kSub[4] = {{-0.25f, -0.25f}, {0.25f, -0.25f}, {-0.25f, 0.25f}, {0.25f, 0.25f}};
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // The pixel centre is taken back into the shape's own coordinates, so a shifted
                // copy is painted with the same gradient as the original.
                V2 p{x + 0.5f - shift.x, y + 0.5f - shift.y};
                float d = s.d(p);
                if (d > 1.0f) continue;
                float cov = 1.f;
                // Only pixels near the outline are sampled four times; deeper ones are fully
                // covered. Each sample goes from full at -0.25 to none at 0.25, so one exactly on
                // the outline counts half.
                if (d > -1.0f) {
                    cov = 0;
                    for (V2 o : kSub) cov += Clamp(0.5f - 2.f * s.d(p + o), 0.f, 1.f) * 0.25f;
                    if (cov <= 0) continue;
                }
                Blend(x, y, paint(p), cov);
            }
        }
    }

    void Draw(const Shape& s, const Paint& paint) {
        if (!wrap) {
            DrawOnce(s, paint, {0, 0});
            return;
        }
        // Draws the shape again one canvas width, and with wrapY one height, to either side, so
        // what leaves one edge enters at the opposite one. DrawOnce skips copies that fall
        // outside.
        for (int j = wrapY ? -1 : 0; j <= (wrapY ? 1 : 0); ++j)
            for (int i = -1; i <= 1; ++i) DrawOnce(s, paint, {float(i * w), float(j * h)});
    }
    void Fill(const Shape& s, Col c) {
        Draw(s, [c](V2) { return c; });
    }
    // Vertical gradient between two y values.
    void FillV(const Shape& s, Col top, Col bottom, float y0, float y1) {
        Draw(s, [=](V2 p) { return Mix(top, bottom, Clamp((p.y - y0) / std::max(1.f, y1 - y0), 0.f, 1.f)); });
    }
    void Rows(Col top, Col bottom) {
        // The box reaches 4 pixels past the canvas on each side, so the border pixels are fully
        // covered and not softened.
        FillV(Box({w * 0.5f, h * 0.5f}, {w * 0.5f + 4, h * 0.5f + 4}), top, bottom, 0, float(h));
    }
};

// A part in the house style: dark outline, flat body, a darker band along
// the bottom and a soft highlight along the top.
struct Look {
    float line = 2.f;
    bool shade = true;
    // Negative values mean that Part derives the band from the shape's height, and 0 turns the
    // band off. A negative red in lineCol likewise asks for the outline colour made from the fill.
    float shadow = -1, gloss = -1;
    Col lineCol{-1, 0, 0, 0};
};

void Part(Canvas& c, const Shape& s, Col fill, Look k = {}) {
    Col line = k.lineCol.r >= 0 ? k.lineCol : Outline(fill);
    line.a *= fill.a > 0.99f ? 1.f : fill.a;
    // The outline is a grown copy painted first, so the fill covers its inside and only a rim of
    // k.line pixels shows.
    if (k.line > 0) c.Fill(Grow(s, k.line), line);
    c.Fill(s, fill);
    if (!k.shade) return;
    float hgt = s.b.y1 - s.b.y0;
    // Bands scale with the height but stay within limits. The tortoise shell's box is 70 high,
    // giving a shadow of 11.2, a gloss of 15.4 and an inset of 4.9.
    float sh = k.shadow >= 0 ? k.shadow : Clamp(hgt * 0.16f, 1.5f, 12.f);
    float gl = k.gloss >= 0 ? k.gloss : Clamp(hgt * 0.22f, 2.f, 16.f);
    // The shape minus a copy of itself moved up leaves a strip along the bottom edge that follows
    // its curve. The gloss below does the reverse, with an inset to keep it off the outline.
    if (sh > 0) c.Fill(Sub(s, Move(s, {0, -sh})), Alpha(Dark(fill, 0.22f), fill.a));
    if (gl > 0) {
        float inset = Clamp(hgt * 0.07f, 1.2f, 6.f);
        c.Fill(Sub(Grow(s, -inset), Move(s, {0, gl})), Alpha(Light(fill, 0.5f), 0.7f * fill.a));
    }
}
// Leaves out shadow and gloss but still draws a 2 pixel outline by default; pass 0 for bare
// colour.
void Flat(Canvas& c, const Shape& s, Col fill, float line = 2.f) {
    Part(c, s, fill, Look{line, false});
}

// ---------------------------------------------------------------- output

struct Entry {
    std::string name;
    int w, h;
};

std::filesystem::path gSpriteDir;
// Filled by Save and read by MergeManifest, so it decides which manifest entries are replaced and
// added.
std::vector<Entry> gEntries;
bool gFailed = false;

SDL_Surface* ToSurface(const Canvas& c, bool opaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* out = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            Col p = c.px[size_t(y) * c.w + x];
            float a = opaque ? 1.f : p.a;
            // PNG stores plain colour, so the premultiplied value is divided by alpha again. The
            // threshold keeps empty pixels from dividing by zero. In opaque mode the premultiplied
            // colour is kept, which equals the drawing over black.
            float inv = p.a > 1e-5f ? 1.f / p.a : 0.f;
            if (opaque) inv = 1.f;
            // Rows are stepped by pitch, since SDL may pad them beyond w * 4 bytes.
            uint8_t* o = out + y * s->pitch + x * 4;
            o[0] = uint8_t(std::lround(Clamp(p.r * inv, 0, 1) * 255));
            o[1] = uint8_t(std::lround(Clamp(p.g * inv, 0, 1) * 255));
            o[2] = uint8_t(std::lround(Clamp(p.b * inv, 0, 1) * 255));
            o[3] = uint8_t(std::lround(Clamp(a, 0, 1) * 255));
            if (o[3] == 0) o[0] = o[1] = o[2] = 0;
        }
    }
    return s;
}

// Takes ownership of s and frees it, so callers must not use it afterwards. A null surface is
// reported as a failure, which lets Save pass on whatever it got.
void WriteSurface(SDL_Surface* s, const std::filesystem::path& path) {
    if (!s) {
        std::fprintf(stderr, "make_enemy_sprites: cannot make surface for %s: %s\n", path.c_str(),
                     SDL_GetError());
        gFailed = true;
        return;
    }
    if (IMG_SavePNG(s, path.c_str()) != 0) {
        std::fprintf(stderr, "make_enemy_sprites: cannot write %s: %s\n", path.c_str(), IMG_GetError());
        gFailed = true;
    }
    SDL_FreeSurface(s);
}

void Save(const std::string& name, const Canvas& c, bool opaque = false) {
    SDL_Surface* s = ToSurface(c, opaque);
    if (s && opaque) {
        // The opaque form drops the alpha channel; the converted surface is a new one, so the
        // first must be freed here.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(s);
        s = rgb;
    }
    WriteSurface(s, gSpriteDir / (name + ".png"));
    gEntries.push_back({name, c.w, c.h});
}

// ---------------------------------------------------------------- faces

void Eye(Canvas& c, V2 p, float r, float look = -1, int mood = 0, const Xf& t = {}) {
    Part(c, Apply(Circle(p, r), t), kWhite, Look{.line = 2, .shade = false, .lineCol = kInk});
    if (mood == 2) {  // squeezed shut
        Flat(c, Apply(Capsule(p + V2{-r * 0.8f, -r * 0.1f}, p + V2{r * 0.8f, r * 0.1f}, r * 0.28f), t), kInk,
             0);
        return;
    }
    // The pupil shifts towards the gaze and slightly down: r = 6 and look = -1 move it by -2.1 and
    // 0.72 pixels.
    V2 pu = p + V2{look * r * 0.35f, r * 0.12f};
    Flat(c, Apply(Circle(pu, r * 0.56f), t), mood == 3 ? Hex(0xD7263D) : kInk, 0);
    Flat(c, Apply(Circle(pu + V2{-r * 0.18f, -r * 0.22f}, r * 0.2f), t), kWhite, 0);
    if (mood == 1)  // angry brow sloping down to the front
        Flat(c,
             Apply(Capsule(p + V2{look * r * 1.05f, -r * 0.55f}, p + V2{-look * r * 0.95f, -r * 1.35f},
                           r * 0.3f),
                   t),
             kInk, 0);
}

// ---------------------------------------------------------------- painters

// ---------------------------------------------------------------- painters

// Spikes out: the shell rises, orange thorns stand all round it and the head
// juts forward; the second frame bristles a little further.
void Tortoise(Canvas& c, bool spikes, int f) {
    Col shell = Hex(0x3FA34D), belly = Hex(0xE8C77A), skin = Hex(0x8FCB6B), thorn = Hex(0xF08A24);
    V2 centre{104, 78};
    // In the second frame the top thorn ends at y = 78 - 76 = 2, and its 2 pixel outline just
    // touches the canvas edge, so a longer reach would be cut off.
    float reach = f == 0 ? 30.f : 36.f;
    for (int i = 0; spikes && i < 9; ++i) {
        // Nine thorns stand 20 degrees apart from 190 to 350 degrees, which is the upper half
        // since y points down; i = 4 points straight up.
        float a = kPi + (i + 0.5f) * kPi / 9;
        V2 base = centre + Dir(a) * 40.f;
        V2 tip = centre + Dir(a) * (40.f + reach);
        V2 side = Dir(a + kPi / 2) * 8.f;
        Part(c, Poly({base + side, tip, base - side}), thorn, Look{2, false});
    }
    // Drawn after the thorns, so belly and shell hide their bases. Parts are painted back to front
    // throughout.
    Part(c, Capsule({58, 104}, {150, 104}, 10), belly);
    // The box cuts the ellipse off at y = 104, which gives the shell its flat underside.
    Part(c, Inter(Ellipse(centre, 54, 44), Box({104, 58}, {60, 46})), shell);
    for (V2 p : {V2{84, 62}, V2{112, 52}, V2{132, 72}, V2{100, 84}})
        Part(c, Star(p, 11, 8, 6, 0.2f, 3), Dark(shell, 0.25f), Look{1.5f, false});
    // A larger neck value pulls the head back towards the shell and lowers it. At rest it is 14 or
    // 16, which makes the bob; with spikes out it is 0, so only the thorns differ between frames.
    float neck = spikes ? 0.f : 14.f + 2.f * f;
    Part(c, Capsule({62, 92}, {30 + neck, 80 + neck * 0.4f}, 13, 15), skin);
    Eye(c, {26 + neck, 74 + neck * 0.4f}, 6, -1, spikes ? 1 : 0);
    for (float x : {70.f, 136.f}) Part(c, Capsule({x, 108}, {x - 4, 120}, 9), skin);
}

// Sitting up, eyes shut, nibbling a nut held in both paws; the tail sways.
void PaintSquirrelIdle2(Canvas& c, int f) {
    Col fur = Hex(0xC2733A), cream = Hex(0xF3D9A8), nut = Hex(0x8A5A2B);
    float sway = f == 0 ? 0.f : 4.f;
    // Only the tail uses sway; it goes first so the body covers its root.
    Part(c, Smooth(Ellipse({46 + sway, 30}, 13, 20), Circle({50 + sway, 14}, 10), 6), Light(fur, 0.1f));
    Part(c, Ellipse({30, 42}, 13, 16), fur);
    Part(c, Ellipse({27, 46}, 7, 10), cream, Look{1, false});
    Part(c, Circle({24, 22}, 11), fur);
    Part(c, Poly({{26, 13}, {32, 4}, {34, 15}}), fur, Look{1.5f, false});
    Eye(c, {19, 21}, 4, -1, 2);
    Part(c, Circle({15, 31}, 5), nut);
    Part(c, Capsule({20, 36}, {16, 32}, 3), cream, Look{1, false});
    Part(c, Capsule({30, 56}, {22, 58}, 4), fur);
}

void PaintTortoiseSpikes(Canvas& c, int f) {
    Tortoise(c, true, f);
}
// Spikes in, head bobbing.
void PaintTortoiseRest(Canvas& c, int f) {
    Tortoise(c, false, f);
}

// Reared up with its mouth wide, a green glob swelling in it.
void PaintWormSpit(Canvas& c, int f) {
    Col body = Hex(0xE08FA3), glob = Hex(0x7BD43B);
    Part(c, Capsule({38, 58}, {34, 40}, 11), Dark(body, 0.1f));
    Part(c, Capsule({34, 40}, {30, 22}, 12), body);
    for (float y : {30.f, 40.f, 50.f}) Flat(c, Capsule({26, y}, {44, y + 1}, 1.2f), Dark(body, 0.3f), 0);
    Part(c, Ellipse({20, 22}, 7, f == 0 ? 5.f : 7.f), Hex(0x5A1E2E), Look{1.5f, false});
    Eye(c, {30, 13}, 5, -1, 1);
    // Between the frames the glob grows from radius 4 to 6 and moves 6 pixels left, past the lip
    // of the mouth. It is painted last to lie over the mouth.
    Part(c, Circle({f == 0 ? 17.f : 11.f, 22}, f == 0 ? 4.f : 6.f), glob, Look{1.5f, false});
}

// The frame number is unused because there is a single frame, but the signature must match
// Painter::paint.
void PaintWormBullet(Canvas& c, int) {
    Part(c, Smooth(Circle({10, 12}, 7), Circle({17, 12}, 4), 4), Hex(0x7BD43B), Look{1.5f, true});
    Flat(c, Circle({8, 9}, 2), Hex(0xE8FFC8), 0);
}

// A rolling ball of thorny bark, turned between its two frames.
void PaintForestShot(Canvas& c, int f) {
    Col bark = Hex(0x7A4A22), thorn = Hex(0xD9C27A);
    // Eight points stand 45 degrees apart and the second frame turns by 22.5, so its points fall
    // where the gaps were. Alternating the two looks like steady rolling.
    Part(c, Star({32, 32}, 29, 19, 8, f * kPi / 8, 2), thorn, Look{2, false});
    Part(c, Circle({32, 32}, 20), bark);
    // The seed depends on the frame, so the flecks move as the ball turns. Their centres stay
    // within 10 of the middle on each axis, at most 14.2 away, so even a radius of 4 stays inside
    // the bark's 20.
    Rng rng(7 + f);
    for (int i = 0; i < 5; ++i)
        Flat(c, Circle({rng.R(22, 42), rng.R(22, 42)}, rng.R(2, 4)), Dark(bark, 0.35f), 0);
}

struct Painter {
    const char* name;
    int w, h, frames;  // frames > 1: written as name_0, name_1, ...
    void (*paint)(Canvas&, int);
};

// A new sprite needs a paint function and a row here; main and MergeManifest take the rest from
// the table and gEntries.
const Painter kPainters[] = {
    {"tortoise_spikes", 192, 128, 2, PaintTortoiseSpikes}, {"tortoise_rest", 192, 128, 2, PaintTortoiseRest},
    {"squirrel_idle2", 64, 64, 2, PaintSquirrelIdle2},     {"worm_spit", 64, 64, 2, PaintWormSpit},
    {"worm_bullet", 24, 24, 1, PaintWormBullet},           {"forest_shot", 64, 64, 2, PaintForestShot},
};

// ---------------------------------------------------------------- manifest

// Puts this tool's sprites into sprites.json, replacing their old entries
// and keeping everything else in its order.
bool MergeManifest() {
    std::filesystem::path path = gSpriteDir / "sprites.json";
    std::vector<std::string> lines;
    {
        // The inner scope closes the file before the same path is opened for writing.
        std::ifstream in(path);
        if (!in) {
            std::fprintf(stderr, "make_boss_sprites: %s is missing; run make_sprites first\n", path.c_str());
            return false;
        }
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    // The closing quote and comma are part of the search, so a name doesn't match a longer one
    // that starts with it.
    auto mine = [](const std::string& line) {
        for (const Entry& e : gEntries)
            if (line.find("{\"name\": \"" + e.name + "\",") != std::string::npos &&
                line.find("\"file\"") != std::string::npos)
                return true;
        return false;
    };
    std::vector<std::string> out;
    size_t sprites = std::string::npos;
    for (const std::string& l : lines) {
        if (mine(l)) continue;
        out.push_back(l);
        // The size after the push is the index just behind the list's opening line. Later lines
        // are only appended, so it stays valid until the insert.
        if (l.find("\"sprites\": [") != std::string::npos) sprites = out.size();
    }
    if (sprites == std::string::npos) {
        std::fprintf(stderr, "make_boss_sprites: %s has no \"sprites\" list\n", path.c_str());
        return false;
    }
    std::vector<std::string> added;
    // Each line ends in a comma because the kept entries are expected to follow it in the list.
    for (const Entry& e : gEntries)
        added.push_back("    {\"name\": \"" + e.name + "\", \"file\": \"" + e.name +
                        ".png\", \"w\": " + std::to_string(e.w) + ", \"h\": " + std::to_string(e.h) +
                        ", \"pivot\": [0.5, 0.5], \"ppu\": 64},");
    out.insert(out.begin() + static_cast<long>(sprites), added.begin(), added.end());
    // Opening truncates the file, so this comes only after the new content is complete and the
    // list has been found.
    std::ofstream o(path);
    for (const std::string& l : out) o << l << "\n";
    if (!o) {
        std::fprintf(stderr, "make_boss_sprites: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_boss_sprites <content-dir>\n");
        return 2;
    }
    gSpriteDir = std::filesystem::path(argv[1]) / "sprites";
    for (const Painter& p : kPainters) {
        for (int f = 0; f < p.frames; ++f) {
            Canvas c(p.w, p.h);
            p.paint(c, f);
            // Sprites with several frames get a suffix, such as worm_spit_0 and worm_spit_1, while
            // worm_bullet keeps its plain name.
            Save(p.frames > 1 ? std::string(p.name) + "_" + std::to_string(f) : p.name, c);
        }
    }
    // Must follow the loop, since the merge works from the entries Save has collected.
    if (!MergeManifest()) gFailed = true;
    if (gFailed) return 1;
    std::printf("make_boss_sprites: wrote %zu sprites to %s\n", gEntries.size(), gSpriteDir.c_str());
    return 0;
}
