// Draws the art of the level mechanics (door key, vanishing box frames, the
// slow-time overlay, the speech box, the talk button and prompt, the sign
// panel) and adds them to content/sprites/sprites.json beside the others.
// Each sprite is one painter in the table at the bottom.
// Usage: make_mechanic_sprites <content-dir>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wunused-function"

namespace {

// Builds pictures from signed distance functions. A painter combines shapes, each a distance
// closure plus a bounding box, and draws them onto a Canvas of premultiplied float pixels, where
// later calls cover earlier ones. Part and Flat layer outline, body and shading on top of
// Canvas::Draw, which samples the distance to get soft edges. main takes the painters from the
// table in turn, hands each finished canvas to WritePng, and passes the ones that were saved to
// MergeManifest. The sprite directory is a global that has to be set before the manifest is
// merged.
constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = kPi / 180.f;

// ---------------------------------------------------------------- maths

struct V2 {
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
// Image y points down, so a positive angle turns clockwise on screen: {1, 0} turned by kPi / 2
// becomes {0, 1}, which is below the origin.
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
    // A xorshift state of zero would stay zero for good; the + 1 gives seed 0 the state 1 instead.
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<uint32_t>(s >> 16);
    }
    // Keeps 24 bits, which a float holds exactly, so the result lies in [0, 1) and cannot round up
    // to 1.
    float F() { return (Next() & 0xFFFFFF) / float(0x1000000); }
    float R(float a, float b) { return a + (b - a) * F(); }
};

// ---------------------------------------------------------------- colours

struct Col {
    float r = 0, g = 0, b = 0, a = 1;
};
// Takes 0xRRGGBB and gives straight, not premultiplied, colour: 0xFFC83D becomes about (1, 0.784,
// 0.239). Canvas::Blend does the multiplication by alpha later.
Col Hex(uint32_t rgb, float a = 1.f) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
}
Col Mix(Col a, Col b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// White borrows the alpha of c, so only the colour moves and the transparency stays as it was.
Col Light(Col c, float t) {
    return Mix(c, {1, 1, 1, c.a}, t);
}
Col Dark(Col c, float t) {
    // Darken towards a deeper, slightly bluer shade rather than grey.
    Col deep{c.r * c.r * 0.35f, c.g * c.g * 0.35f, std::min(1.f, c.b * c.b * 0.45f + 0.06f), c.a};
    return Mix(c, deep, t);
}
// Scales the alpha already present instead of replacing it, so fading a half-transparent colour by
// 0.5 leaves 0.25.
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
// Boxes that do not meet give an inverted rectangle with x1 < x0 or y1 < y0. Canvas::DrawOnce
// copes with that: its loops don't run, or the distance test rejects the pixels.
Rect Overlap(Rect a, Rect b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
Rect Expand(Rect a, float r) {
    return {a.x0 - r, a.y0 - r, a.x1 + r, a.y1 + r};
}

// A signed distance in pixels (negative inside) and the box it lives in.
struct Shape {
    std::function<float(V2)> d;
    // Has to enclose the visible shape: DrawOnce visits only this box plus 2 pixels, so a box that
    // is too small cuts the drawing off. One that is too large only costs time.
    Rect b;
};

Shape Circle(V2 c, float r) {
    return {[=](V2 p) { return Len(p - c) - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

// Approximates the distance by dividing the scaled radius error by its gradient. With rx = 20, ry
// = 10 and a point 22 to the right, k0 is 1.1 and k1 is 0.055, giving 1.1 * 0.1 / 0.055 = 2 pixels
// outside.
Shape Ellipse(V2 c, float rx, float ry) {
    return {[=](V2 p) {
                V2 q = p - c;
                float k0 = Len({q.x / rx, q.y / ry});
                float k1 = Len({q.x / (rx * rx), q.y / (ry * ry)});
                // At the centre both k0 and k1 are zero and the quotient is undefined; the depth
                // there is the smaller radius.
                if (k1 < 1e-6f) return -std::min(rx, ry);
                return k0 * (k0 - 1.f) / k1;
            },
            {c.x - rx, c.y - ry, c.x + rx, c.y + ry}};
}

Shape Box(V2 c, V2 half, float radius = 0, float ang = 0) {
    float ext = ang == 0 ? 0 : std::max(half.x, half.y) * 0.42f;
    return {[=](V2 p) {
                V2 q = Rot(p - c, -ang);
                // The box is shrunk by the corner radius, and the radius is taken off the distance
                // at the end, which rounds the corners without changing the size. For half {10,
                // 5}, radius 2 and a point 12 to the right, k is {4, -3} and the result is 4 - 2 =
                // 2.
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
                // h is the position of the nearest point on the segment, 0 at a and 1 at b, and
                // also picks the radius there. The 1e-6 keeps a == b from dividing by zero; the
                // shape is then a circle of radius ra.
                float h = Clamp(Dot(pa, ba) / std::max(1e-6f, Dot(ba, ba)), 0.f, 1.f);
                return Len(pa - ba * h) - Lerp(ra, rb, h);
            },
            {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r}};
}

Shape Poly(std::vector<V2> v) {
    // Starts inside out so that the first Cover snaps it onto the first vertex.
    Rect b{1e9f, 1e9f, -1e9f, -1e9f};
    for (V2 p : v) b = Cover(b, {p.x, p.y, p.x, p.y});
    return {[v](V2 p) {
                // Reads v[0] at once, so the list needs at least one vertex. Distances stay
                // squared through the loop and take a single square root at the end.
                float d = Dot(p - v[0], p - v[0]);
                float s = 1.f;
                for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
                    V2 e = v[j] - v[i], w = p - v[i];
                    V2 q = w - e * Clamp(Dot(w, e) / Dot(e, e), 0.f, 1.f);
                    d = std::min(d, Dot(q, q));
                    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
                    // Flips the sign for each edge that a horizontal ray from p crosses, so an odd
                    // count means inside. The vertices may run in either direction and the outline
                    // may be concave.
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            b};
}

// Moves the edge outwards by r, or inwards when r is negative. Shrinking keeps the old box, which
// still encloses the result.
Shape Grow(Shape a, float r) {
    return {[f = a.d, r](V2 p) { return f(p) - r; }, Expand(a.b, std::max(r, 0.f))};
}
Shape Union(Shape a, Shape b) {
    return {[f = a.d, g = b.d](V2 p) { return std::min(f(p), g(p)); }, Cover(a.b, b.b)};
}
Shape Union(std::vector<Shape> v) {
    Shape s = v[0];
    for (size_t i = 1; i < v.size(); ++i) s = Union(s, v[i]);
    return s;
}
Shape Smooth(Shape a, Shape b, float k) {
    return {[f = a.d, g = b.d, k](V2 p) {
                float x = f(p), y = g(p);
                // Blends only where the two distances differ by less than k. The largest extra
                // bulge is at x == y, where h is 0.5 and k / 4 is subtracted; the box grows by
                // that same k / 4.
                float h = Clamp(0.5f + 0.5f * (y - x) / k, 0.f, 1.f);
                return Lerp(y, x, h) - k * h * (1.f - h);
            },
            Expand(Cover(a.b, b.b), k * 0.25f)};
}
Shape Inter(Shape a, Shape b) {
    return {[f = a.d, g = b.d](V2 p) { return std::max(f(p), g(p)); }, Overlap(a.b, b.b)};
}
// Negating g turns b inside out, so the maximum keeps what is in a and outside b. Cutting cannot
// enlarge a, hence its box is reused.
Shape Sub(Shape a, Shape b) {
    return {[f = a.d, g = b.d](V2 p) { return std::max(f(p), -g(p)); }, a.b};
}
Shape Move(Shape a, V2 o) {
    return {[f = a.d, o](V2 p) { return f(p - o); },
            {a.b.x0 + o.x, a.b.y0 + o.y, a.b.x1 + o.x, a.b.y1 + o.y}};
}
Shape Ring(V2 c, float r, float w) {
    return {[=](V2 p) { return std::fabs(Len(p - c) - r) - w * 0.5f; },
            Expand({c.x - r, c.y - r, c.x + r, c.y + r}, w)};
}
// Circular band between two angles (radians, y down so positive turns clockwise).
Shape Arc(V2 c, float r, float w, float a0, float a1, float taper = 0) {
    float mid = (a0 + a1) * 0.5f, half = std::fabs(a1 - a0) * 0.5f;
    return {[=](V2 p) {
                // Turns the band so its middle lies at angle 0, where atan2 is symmetric and both
                // ends can be handled by the absolute angle.
                V2 q = Rot(p - c, -mid);
                float ang = std::atan2(q.y, q.x);
                float t = Clamp(std::fabs(ang) / std::max(half, 1e-4f), 0.f, 1.f);
                float ww = w * 0.5f * (1.f - taper * t);
                float band = std::fabs(Len(q) - r) - ww;
                // Cap the ends with half-planes.
                float over = std::fabs(ang) - half;
                // Inside the span this is the negative arc length to the nearer end; beyond it,
                // the distance to the end's ray, with the angle capped at a quarter turn.
                float capd = over > 0 ? Len(q) * std::sin(std::min(over, kPi * 0.5f)) : over * r;
                return std::max(band, capd);
            },
            Expand({c.x - r, c.y - r, c.x + r, c.y + r}, w)};
}

// Outer and inner vertices alternate in steps of kPi / n, 36 degrees for n = 5. With rot 0 the
// first tip points straight up. The radii are reduced by round before Grow adds it back, so
// rounding doesn't make the star larger.
Shape Star(V2 c, float ro, float ri, int n, float rot, float round = 0) {
    std::vector<V2> v;
    for (int i = 0; i < n * 2; ++i) {
        float rr = (i % 2 == 0 ? ro : ri) - round;
        float a = rot - kPi / 2 + i * kPi / n;
        v.push_back(c + Dir(a) * rr);
    }
    return Grow(Poly(v), round);
}

Shape Heart(V2 c, float s) {
    Shape l = Circle(c + V2{-s * 0.5f, -s * 0.25f}, s * 0.55f);
    Shape r = Circle(c + V2{s * 0.5f, -s * 0.25f}, s * 0.55f);
    Shape t = Poly({c + V2{-s * 1.02f, -s * 0.05f}, c + V2{s * 1.02f, -s * 0.05f}, c + V2{0, s * 1.0f}});
    return Smooth(Union(l, r), Grow(t, -s * 0.02f), s * 0.25f);
}

// Mirrors, scales, rotates and then moves; Inverse undoes these in the opposite order. Changing
// the order in one of them requires the same change in the other. The scale must not be zero.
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
    for (V2 c : {V2{a.b.x0, a.b.y0}, V2{a.b.x1, a.b.y0}, V2{a.b.x0, a.b.y1}, V2{a.b.x1, a.b.y1}}) {
        V2 q = t.Apply(c);
        b = Cover(b, {q.x, q.y, q.x, q.y});
    }
    // The inverse shrinks space by the scale, so the distance is multiplied back to pixels. At
    // scale 2 a point 6 pixels from the edge is 3 away in the shape's own space, and 3 * 2 = 6;
    // without this the soft edge would have the wrong width.
    return {[f = a.d, t](V2 q) { return f(t.Inverse(q)) * t.s; }, b};
}

// ---------------------------------------------------------------- canvas

using Paint = std::function<Col(V2)>;

struct Canvas {
    int w, h;
    bool wrap = false, wrapY = true;  // tiles: shapes repeat across the edges
    std::vector<Col> px;              // premultiplied
    Canvas(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_, Col{0, 0, 0, 0}) {}

    // Source-over with a straight colour c onto a premultiplied pixel: white at coverage 0.5 over
    // an empty pixel stores 0.5 in all four channels. Coordinates are not checked, so the caller
    // keeps them inside the canvas.
    void Blend(int x, int y, Col c, float cov) {
        Col& d = px[size_t(y) * w + x];
        float a = c.a * cov;
        d.r = c.r * a + d.r * (1 - a);
        d.g = c.g * a + d.g * (1 - a);
        d.b = c.b * a + d.b * (1 - a);
        d.a = a + d.a * (1 - a);
    }

    void DrawOnce(const Shape& s, const Paint& paint, V2 shift) {
        Rect r = Expand(s.b, 2);
        int x0 = std::max(0, int(std::floor(r.x0 + shift.x))),
            y0 = std::max(0, int(std::floor(r.y0 + shift.y)));
        int x1 = std::min(w, int(std::ceil(r.x1 + shift.x))),
            y1 = std::min(h, int(std::ceil(r.y1 + shift.y)));
        static const V2 kSub[4] = {{-0.25f, -0.25f}, {0.25f, -0.25f}, {-0.25f, 0.25f}, {0.25f, 0.25f}};
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Samples at the pixel centre, in the shape's own coordinates. The paint callback
                // gets this same unshifted point, so gradients repeat correctly on wrapped copies.
                V2 p{x + 0.5f - shift.x, y + 0.5f - shift.y};
                float d = s.d(p);
                if (d > 1.0f) continue;
                float cov = 1.f;
                // Pixels deeper than 1 are full and need one distance call; only the band near the
                // edge pays for four more.
                if (d > -1.0f) {
                    cov = 0;
                    // Each subsample fades from full at -0.25 to empty at 0.25. A straight
                    // horizontal edge through the pixel centre gives two full and two empty
                    // samples, so coverage 0.5.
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
        // Draws copies shifted by whole canvas sizes, nine or, without vertical wrapping, three,
        // so what leaves one side comes back in at the opposite one.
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
        // The box reaches 4 pixels past each side, which puts its soft edge outside the canvas and
        // leaves no faded border.
        FillV(Box({w * 0.5f, h * 0.5f}, {w * 0.5f + 4, h * 0.5f + 4}), top, bottom, 0, float(h));
    }
};

// A part in the house style: dark outline, flat body, a darker band along
// the bottom and a soft highlight along the top.
struct Look {
    float line = 2.f;
    bool shade = true;
    // Band heights in pixels. A negative value lets Part derive them from the shape's height, and
    // 0 leaves that band out.
    float shadow = -1, gloss = -1;
    // A negative red marks the colour as unset, and Part then uses Outline of the fill.
    Col lineCol{-1, 0, 0, 0};
};

void Part(Canvas& c, const Shape& s, Col fill, Look k = {}) {
    Col line = k.lineCol.r >= 0 ? k.lineCol : Outline(fill);
    // A see-through fill fades its outline too, on top of any alpha in lineCol. With both at 0.4,
    // as in the blinking ice block, the line ends at 0.16.
    line.a *= fill.a > 0.99f ? 1.f : fill.a;
    // The grown shape is filled whole, not just as a rim, and the body then covers its middle. The
    // order matters, and under a translucent body the line colour shows through.
    if (k.line > 0) c.Fill(Grow(s, k.line), line);
    c.Fill(s, fill);
    if (!k.shade) return;
    // Uses the bounding box, so a loose box also thickens the bands. The sign board is 72 high,
    // which gives a shadow of 11.52 and a gloss of 15.84.
    float hgt = s.b.y1 - s.b.y0;
    float sh = k.shadow >= 0 ? k.shadow : Clamp(hgt * 0.16f, 1.5f, 12.f);
    float gl = k.gloss >= 0 ? k.gloss : Clamp(hgt * 0.22f, 2.f, 16.f);
    // Cutting away a copy of the shape moved up by sh leaves a band that follows the lower edge.
    if (sh > 0) c.Fill(Sub(s, Move(s, {0, -sh})), Alpha(Dark(fill, 0.22f), fill.a));
    if (gl > 0) {
        float inset = Clamp(hgt * 0.07f, 1.2f, 6.f);
        // The same trick downwards leaves a strip at the top; shrinking first keeps it clear of
        // the outline.
        c.Fill(Sub(Grow(s, -inset), Move(s, {0, gl})), Alpha(Light(fill, 0.5f), 0.7f * fill.a));
    }
}
void Flat(Canvas& c, const Shape& s, Col fill, float line = 2.f) {
    Part(c, s, fill, Look{line, false});
}

// ---------------------------------------------------------------- output

std::filesystem::path gSpriteDir;
// Lets main carry on with the remaining sprites after a failure and still return 1 at the end.
bool gFailed = false;

struct Painted {
    std::string name;
    Canvas canvas;
    float pivotY = 0.5f;
};

bool WritePng(const Canvas& c, const std::filesystem::path& path) {
    // RGBA32 means the bytes R, G, B, A in memory on either endianness, which the byte writes
    // below rely on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    auto* out = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            Col p = c.px[size_t(y) * c.w + x];
            // PNG stores straight colour, so the premultiplied channels are divided by alpha
            // again, and nearly empty pixels avoid the division.
            float inv = p.a > 1e-5f ? 1.f / p.a : 0.f;
            // Rows are pitch bytes apart, which can be more than w * 4.
            uint8_t* o = out + y * s->pitch + x * 4;
            o[0] = uint8_t(std::lround(Clamp(p.r * inv, 0, 1) * 255));
            o[1] = uint8_t(std::lround(Clamp(p.g * inv, 0, 1) * 255));
            o[2] = uint8_t(std::lround(Clamp(p.b * inv, 0, 1) * 255));
            o[3] = uint8_t(std::lround(Clamp(p.a, 0, 1) * 255));
            if (o[3] == 0) o[0] = o[1] = o[2] = 0;
        }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// ---------------------------------------------------------------- painters

const Col kBrass = Hex(0xFFC83D), kMagic = Hex(0x9B5CF6), kIce = Hex(0x7FD3FF);

Canvas DoorKey() {
    Canvas c(64, 64);
    Shape bow = Sub(Circle({20, 32}, 13), Circle({20, 32}, 6));
    Shape shaft = Box({40, 32}, {16, 4.5f}, 2);
    Shape teeth = Union(Box({50, 40}, {3, 5}), Box({42, 39}, {2.5f, 4}));
    // The pieces are joined before painting, so one outline runs round the whole key instead of
    // crossing it at the joints.
    Part(c, Union({bow, shaft, teeth}), kBrass);
    c.Fill(Circle({15, 26}, 3), Alpha(kWhite, 0.7f));
    return c;
}

// The vanishing ice block while it blinks away (pale, see-through) and as
// it comes back (lit, with a warm rim).
Canvas IceFrame(float alpha, float glow) {
    Canvas c(64, 64);
    const Col ice = Hex(0x9ADCF7);
    // At glow 0.7 the halo reaches 4.8 pixels beyond the block and is drawn first, so the body
    // covers its middle.
    if (glow > 0) c.Fill(Grow(Box({32, 32}, {28, 28}, 7), 2 + glow * 4), Alpha(Hex(0xFFF3A0), 0.6f * glow));
    Col body = Alpha(Light(ice, glow * 0.6f), alpha);
    Part(c, Box({32, 32}, {28, 28}, 6), body, Look{2.5f, true, -1, -1, Alpha(Hex(0x3A8FC4), alpha)});
    c.Fill(Capsule({18, 40}, {40, 18}, 2.2f), Alpha(kWhite, 0.85f * alpha));
    c.Fill(Capsule({30, 46}, {46, 30}, 1.4f), Alpha(kWhite, 0.6f * alpha));
    for (V2 d : {V2{12, 12}, V2{52, 12}, V2{12, 52}, V2{52, 52}})
        c.Fill(Circle(d, 1.8f), Alpha(kWhite, 0.9f * alpha));
    return c;
}

// Full-screen: a cold vignette and an hourglass badge in the top corner.
Canvas SlowTimeOverlay() {
    // Only the vignette is painted here; the hourglass is a sprite of its own.
    Canvas c(320, 180);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float dx = (x + 0.5f) / c.w - 0.5f, dy = (y + 0.5f) / c.h - 0.5f;
            // The vertical weight is larger, so the top and bottom edges tint more. Midway along
            // the top r is about 0.74 and the alpha reaches the full 0.62; midway along a side r
            // is about 0.59 and the alpha is about 0.26. Below 0.32 the picture stays clear.
            float r = std::sqrt(dx * dx * 1.4f + dy * dy * 2.2f);
            float a = Clamp((r - 0.32f) / 0.42f, 0, 1);
            c.Blend(x, y, Hex(0x2A6BD8), 0.62f * a * a);
        }
    return c;
}

Canvas Hourglass() {
    Canvas c(96, 96);
    Part(c, Circle({48, 48}, 42), Hex(0x1E3A8A), Look{3, false});
    c.Fill(Ring({48, 48}, 36, 4), Alpha(kIce, 0.9f));
    Shape glass = Union(Poly({{30, 24}, {66, 24}, {48, 48}}), Poly({{48, 48}, {66, 72}, {30, 72}}));
    Part(c, glass, Alpha(kIce, 0.85f), Look{2.5f, false, -1, -1, kWhite});
    c.Fill(Poly({{36, 30}, {60, 30}, {48, 44}}), Hex(0xFFE08A));
    c.Fill(Poly({{48, 58}, {62, 70}, {34, 70}}), Hex(0xFFE08A));
    // The brass caps come last because they overlap the flat ends of the glass.
    c.Fill(Box({48, 22}, {22, 3}, 1.5f), kBrass);
    c.Fill(Box({48, 74}, {22, 3}, 1.5f), kBrass);
    return c;
}

// White so the zone's colours tint it; a soft rim keeps the edge readable.
Canvas SpeechPanel() {
    Canvas c(190, 56);
    c.Fill(Box({95, 28}, {93, 26}, 14), Alpha(kWhite, 1));
    // Subtracting a box 4 pixels smaller on each side leaves a rim 4 pixels wide.
    c.Fill(Sub(Box({95, 28}, {93, 26}, 14), Box({95, 28}, {89, 22}, 11)), Alpha(Hex(0xD8DCE8), 1));
    return c;
}

Canvas SpeechArrow() {
    Canvas c(36, 28);
    // The flat side lies on the canvas's top edge, so no transparent row is left above the arrow.
    c.Fill(Poly({{2, 0}, {34, 0}, {18, 26}}), kWhite);
    return c;
}

// The press-to-continue marker: a small gold triangle in a ring.
Canvas SpeechMarker() {
    Canvas c(48, 48);
    Part(c, Circle({24, 24}, 20), kBrass, Look{2.5f, true});
    c.Fill(Poly({{15, 17}, {33, 17}, {24, 32}}), kInk);
    return c;
}

Canvas SpeechBubbleIcon(Canvas c, float s) {
    // Sits slightly above the middle to leave room for the tail. Offsets, radii and line width all
    // scale with s, so the icon keeps its proportions.
    V2 m{c.w * 0.5f, c.h * 0.46f};
    Shape bubble = Union(
        Box(m, {30 * s, 21 * s}, 12 * s),
        Poly({{m.x - 14 * s, m.y + 14 * s}, {m.x - 2 * s, m.y + 16 * s}, {m.x - 20 * s, m.y + 32 * s}}));
    Part(c, bubble, kWhite, Look{3 * s, true, -1, -1, kInk});
    for (int i = -1; i <= 1; ++i) c.Fill(Circle({m.x + i * 13 * s, m.y}, 4.5f * s), kInk);
    return c;
}

Canvas TalkPrompt() {
    return SpeechBubbleIcon(Canvas(72, 72), 0.95f);
}

Canvas TalkButton() {
    Canvas c(128, 128);
    Part(c, Circle({64, 64}, 58), Hex(0x37B26C), Look{4, true});
    c.Fill(Ring({64, 64}, 52, 3), Alpha(kWhite, 0.35f));
    Canvas icon = SpeechBubbleIcon(Canvas(128, 128), 1.25f);
    for (size_t i = 0; i < c.px.size(); ++i) {
        Col s = icon.px[i];
        Col& d = c.px[i];
        // The icon is already premultiplied, so it is added without another multiplication by its
        // alpha. Passing these pixels to Blend would darken the soft edges.
        d = {s.r + d.r * (1 - s.a), s.g + d.g * (1 - s.a), s.b + d.b * (1 - s.a), s.a + d.a * (1 - s.a)};
    }
    return c;
}

// A wooden board for the fading signs' words.
Canvas SignPanel() {
    Canvas c(256, 80);
    Part(c, Box({128, 40}, {124, 36}, 10), Hex(0xD9A35F), Look{3, true});
    c.Fill(Sub(Box({128, 40}, {116, 28}, 7), Box({128, 40}, {113, 25}, 5)),
           Alpha(Dark(Hex(0xD9A35F), 0.3f), 0.8f));
    for (V2 n : {V2{16, 14}, V2{240, 14}, V2{16, 66}, V2{240, 66}})
        Part(c, Circle(n, 3.5f), Hex(0x8C8C96), Look{1, false});
    return c;
}

Canvas MagicGlow() {
    Canvas c(64, 64);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float d = Len({x + 0.5f - 32, y + 0.5f - 32}) / 32;
            // Squaring the falloff gives a bright core: full in the centre, 0.25 halfway out, and
            // zero at the 32 pixel radius.
            c.Blend(x, y, Light(kMagic, 0.4f), Clamp(1 - d, 0, 1) * Clamp(1 - d, 0, 1));
        }
    return c;
}

struct Painter {
    const char* name;
    std::function<Canvas()> paint;
};

// The name serves as both PNG file name and manifest key, so it has to be unique. Renaming a
// sprite here leaves its old manifest entry in place, since MergeManifest only replaces or
// appends.
const std::vector<Painter>& Painters() {
    static const std::vector<Painter> table = {
        {"door_key", DoorKey},
        {"vanishing_box_blink", [] { return IceFrame(0.4f, 0); }},
        {"vanishing_box_glow", [] { return IceFrame(1, 0.7f); }},
        {"slow_time_overlay", SlowTimeOverlay},
        {"slow_time_badge", Hourglass},
        {"speech_panel", SpeechPanel},
        {"speech_arrow", SpeechArrow},
        {"speech_marker", SpeechMarker},
        {"talk_prompt", TalkPrompt},
        {"btn_talk", TalkButton},
        {"sign_panel", SignPanel},
        {"particle_magic", MagicGlow},
    };
    return table;
}

// One entry per line, as make_sprites writes them.
std::string OneLine(const nlohmann::ordered_json& v) {
    if (v.is_object()) {
        std::string out = "{";
        for (auto it = v.begin(); it != v.end(); ++it)
            out +=
                (it == v.begin() ? "" : ", ") + nlohmann::json(it.key()).dump() + ": " + OneLine(it.value());
        return out + "}";
    }
    if (v.is_array()) {
        std::string out = "[";
        for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + OneLine(v[i]);
        return out + "]";
    }
    return v.dump();
}

// Replaces or appends this tool's entries, leaving every other sprite listed as it was.
bool MergeManifest(const std::vector<Painted>& painted) {
    std::filesystem::path path = gSpriteDir / "sprites.json";
    // The ordered variant keeps keys in file order, which limits the rewrite to the entries that
    // changed. A missing file simply starts from this empty object.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (std::ifstream in(path); in) {
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions switched off a syntax error yields a discarded value. The check that
        // follows returns before the file is opened for writing, so an unreadable manifest is
        // kept.
        j = nlohmann::ordered_json::parse(text.str(), nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            std::fprintf(stderr, "make_mechanic_sprites: %s is not a sprite list\n", path.c_str());
            return false;
        }
    }
    auto& list = j["sprites"];
    if (!list.is_array()) list = nlohmann::ordered_json::array();
    for (const Painted& p : painted) {
        nlohmann::ordered_json e = {{"name", p.name},  {"file", p.name + ".png"},  {"w", p.canvas.w},
                                    {"h", p.canvas.h}, {"pivot", {0.5, p.pivotY}}, {"ppu", 64}};
        // Existing list entries must be objects, because value() throws on other types. A match is
        // overwritten whole in its old position, so extra fields added to it by hand are lost.
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const auto& x) { return x.value("name", "") == p.name; });
        if (it != list.end())
            *it = e;
        else
            list.push_back(e);
    }
    std::ofstream out(path);
    out << "{\n";
    // Writes each top-level value as an array with one item per line, so sections other than
    // sprites must be arrays too.
    for (auto section = j.begin(); section != j.end(); ++section) {
        out << "  \"" << section.key() << "\": [\n";
        const auto& items = section.value();
        for (size_t i = 0; i < items.size(); ++i)
            out << "    " << OneLine(items[i]) << (i + 1 < items.size() ? "," : "") << "\n";
        out << "  ]" << (std::next(section) != j.end() ? "," : "") << "\n";
    }
    out << "}\n";
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_mechanic_sprites <content-dir>\n");
        return 2;
    }
    gSpriteDir = std::filesystem::path(argv[1]) / "sprites";
    // This overload throws when the directory cannot be created, which ends the program before
    // anything is painted.
    std::filesystem::create_directories(gSpriteDir);
    std::vector<Painted> painted;
    for (const Painter& p : Painters()) {
        Canvas c = p.paint();
        if (!WritePng(c, gSpriteDir / (std::string(p.name) + ".png"))) {
            std::fprintf(stderr, "make_mechanic_sprites: cannot write %s: %s\n", p.name, IMG_GetError());
            gFailed = true;
            // Skipping the push keeps a sprite whose PNG failed out of the merge, so its previous
            // entry, if there is one, stays unchanged.
            continue;
        }
        painted.push_back({p.name, std::move(c)});
    }
    if (!MergeManifest(painted)) gFailed = true;
    if (gFailed) return 1;
    std::printf("make_mechanic_sprites: wrote %zu sprites to %s\n", painted.size(), gSpriteDir.c_str());
    return 0;
}
