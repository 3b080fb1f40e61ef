// Draws every sprite, tile, background and UI image of the game from
// signed-distance shapes and writes them as PNGs plus a manifest.
// Usage: make_sprites <content-dir>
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

// Angles inside the shapes are radians. Poses and tables are written in degrees and multiplied by
// kDeg, so -90 * kDeg is a quarter turn.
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
// Image y grows downwards, so a positive angle turns clockwise on screen: (1, 0) turned by 90
// degrees becomes (0, 1), which lies below the origin. Passing -a undoes a turn by a, and Box, Arc
// and Xf::Inverse rely on that to get back to local space.
V2 Rot(V2 p, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}
// Unit vector for an angle: 0 points right, 90 degrees down, -90 degrees up. Arm, sword and knife
// directions follow this convention.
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
    // The xorshift steps in Next turn a zero state into zero again, so the + 1 matters: seed 0
    // starts from state 1 instead of sticking. The multiplication spreads small seeds such as 1, 2
    // and 3 over the 64 bits.
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // Each call advances the state, so the picture depends on how many draws come before a detail.
    // Adding or removing one draw in a loop shifts everything drawn from the same Rng afterwards.
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<uint32_t>(s >> 16);
    }
    // Keeps 24 bits because a float holds that many exactly. The largest result is 16777215 /
    // 16777216, so 1 is not reached; with more bits the value could round up to 1.
    float F() { return (Next() & 0xFFFFFF) / float(0x1000000); }
    float R(float a, float b) { return a + (b - a) * F(); }
};

// ---------------------------------------------------------------- colours

struct Col {
    // Straight (not premultiplied) colour when it serves as a fill or paint. Canvas::px uses the
    // same type for premultiplied values, so a colour read from a canvas must not be passed back
    // as a paint unchanged.
    float r = 0, g = 0, b = 0, a = 1;
};
Col Hex(uint32_t rgb, float a = 1.f) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
}
// Blends alpha as well as colour and does not clamp t, so a caller with an open-ended t has to
// clamp it first, as FillV does.
Col Mix(Col a, Col b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// White is given the alpha of c, so lightening a translucent colour leaves its opacity alone.
Col Light(Col c, float t) {
    return Mix(c, {1, 1, 1, c.a}, t);
}
// Squaring pulls weak channels down faster than strong ones, which keeps the hue saturated. A red
// of 0.8 has the target 0.8 * 0.8 * 0.35 = 0.224, and t = 0.22 gives 0.8 - 0.576 * 0.22 = 0.67.
// Blue gets 0.06 added, so even black moves slightly towards blue.
Col Dark(Col c, float t) {
    // Darken towards a deeper, slightly bluer shade rather than grey.
    Col deep{c.r * c.r * 0.35f, c.g * c.g * 0.35f, std::min(1.f, c.b * c.b * 0.45f + 0.06f), c.a};
    return Mix(c, deep, t);
}
// Multiplies the existing alpha rather than replacing it, so fading an already translucent colour
// compounds.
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
    // Corners with y growing downwards, so y0 is the top. The inverted box {1e9, 1e9, -1e9, -1e9}
    // stands for empty: the first Cover with a real box replaces it completely.
    float x0, y0, x1, y1;
};
Rect Cover(Rect a, Rect b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
// Boxes that lie far apart give x0 > x1 or y0 > y1. DrawOnce's loops then have no pixels to visit,
// so such an intersection draws nothing without a special case.
Rect Overlap(Rect a, Rect b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
Rect Expand(Rect a, float r) {
    return {a.x0 - r, a.y0 - r, a.x1 + r, a.y1 + r};
}

// A signed distance in pixels (negative inside) and the box it lives in.
struct Shape {
    // The closures capture their inputs by copy, so a Shape stays valid after the shapes it was
    // built from are gone. Combined shapes nest these calls: sampling one point of a union samples
    // each member.
    std::function<float(V2)> d;
    // DrawOnce visits just the pixels of this box plus a margin of 2. A box that is too small
    // crops the shape, while one that is too large only costs time. Part also reads its height to
    // size the shading.
    Rect b;
};

Shape Circle(V2 c, float r) {
    return {[=](V2 p) { return Len(p - c) - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

Shape Ellipse(V2 c, float rx, float ry) {
    return {[=](V2 p) {
                V2 q = p - c;
                // Approximates the distance from two scaled lengths: k0 is 1 on the rim, so k0 - 1
                // supplies the sign, and k0 / k1 turns it back into pixels. With rx = 10, ry = 5
                // and a point 10 below the centre, k0 = 2, k1 = 0.4 and the result is 2 * 1 / 0.4
                // = 5.
                float k0 = Len({q.x / rx, q.y / ry});
                float k1 = Len({q.x / (rx * rx), q.y / (ry * ry)});
                // At the centre k1 is 0 and the division below would fail, so the depth there is
                // given directly as the smaller radius.
                if (k1 < 1e-6f) return -std::min(rx, ry);
                return k0 * (k0 - 1.f) / k1;
            },
            {c.x - rx, c.y - ry, c.x + rx, c.y + ry}};
}

Shape Box(V2 c, V2 half, float radius = 0, float ang = 0) {
    float ext = ang == 0 ? 0 : std::max(half.x, half.y) * 0.42f;
    return {[=](V2 p) {
                // Turning the point by -ang lets the rest of the function treat the box as
                // axis-aligned.
                V2 q = Rot(p - c, -ang);
                // Measures against a core shrunk by the radius, then takes the radius off the
                // result, so rounding stays inside the given half size. For half {10, 5}, radius 2
                // and a local point (13, 0), k is (5, -3), Len(m) is 5 and the distance is 5 - 2 =
                // 3, the same as for square corners.
                V2 k{std::fabs(q.x) - half.x + radius, std::fabs(q.y) - half.y + radius};
                V2 m{std::max(k.x, 0.f), std::max(k.y, 0.f)};
                return Len(m) + std::min(std::max(k.x, k.y), 0.f) - radius;
            },
            {c.x - half.x - ext, c.y - half.y - ext, c.x + half.x + ext, c.y + half.y + ext}};
}

// Segment with a radius that changes along it.
Shape Capsule(V2 a, V2 b, float ra, float rb = -1) {
    // A negative end radius, the default, means a capsule of constant width.
    if (rb < 0) rb = ra;
    float r = std::max(ra, rb);
    return {[=](V2 p) {
                V2 pa = p - a, ba = b - a;
                // h is the nearest position along the segment, 0 at a and 1 at b, clamped so the
                // ends come out round. The max keeps a zero-length segment from dividing by zero.
                // With a = (0, 0), b = (10, 0), radii 4 and 2 and the point (5, 5), h is 0.5, the
                // local radius 3 and the distance 5 - 3 = 2.
                float h = Clamp(Dot(pa, ba) / std::max(1e-6f, Dot(ba, ba)), 0.f, 1.f);
                return Len(pa - ba * h) - Lerp(ra, rb, h);
            },
            {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r}};
}

// Needs at least one point, because the distance function reads v[0] and v.size() - 1. The outline
// closes itself: j starts at the last point, so the first edge joins the last point to the first.
Shape Poly(std::vector<V2> v) {
    Rect b{1e9f, 1e9f, -1e9f, -1e9f};
    for (V2 p : v) b = Cover(b, {p.x, p.y, p.x, p.y});
    return {[v](V2 p) {
                // d stays a squared distance through the loop, which saves a square root per edge.
                // The single root is taken at the return.
                float d = Dot(p - v[0], p - v[0]);
                float s = 1.f;
                for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
                    V2 e = v[j] - v[i], w = p - v[i];
                    V2 q = w - e * Clamp(Dot(w, e) / Dot(e, e), 0.f, 1.f);
                    d = std::min(d, Dot(q, q));
                    // Even-odd test: s flips each time an edge crosses the horizontal line through
                    // p on one side of it, so an odd count leaves s at -1, meaning inside. Pairing
                    // >= with < counts a corner shared by two edges once. The direction in which
                    // the points are listed does not matter.
                    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            b};
}

// A positive r thickens and rounds outer corners; a negative r shrinks. When shrinking, the box
// keeps its old size, which is loose but still encloses the result.
Shape Grow(Shape a, float r) {
    return {[f = a.d, r](V2 p) { return f(p) - r; }, Expand(a.b, std::max(r, 0.f))};
}
Shape Union(Shape a, Shape b) {
    return {[f = a.d, g = b.d](V2 p) { return std::min(f(p), g(p)); }, Cover(a.b, b.b)};
}
// Needs at least one shape. Joining before drawing makes Part trace one outline around the whole
// group instead of one around each member.
Shape Union(std::vector<Shape> v) {
    Shape s = v[0];
    for (size_t i = 1; i < v.size(); ++i) s = Union(s, v[i]);
    return s;
}
Shape Smooth(Shape a, Shape b, float k) {
    return {[f = a.d, g = b.d, k](V2 p) {
                float x = f(p), y = g(p);
                // h is the weight of the first shape. Once the distances differ by k or more it
                // clamps to 0 or 1 and the result is the plain minimum. Where both are equal, h =
                // 0.5 and the surface swells by k / 4, for example 1.5 pixels for k = 6; the box
                // below grows by that same amount.
                float h = Clamp(0.5f + 0.5f * (y - x) / k, 0.f, 1.f);
                return Lerp(y, x, h) - k * h * (1.f - h);
            },
            Expand(Cover(a.b, b.b), k * 0.25f)};
}
Shape Inter(Shape a, Shape b) {
    return {[f = a.d, g = b.d](V2 p) { return std::max(f(p), g(p)); }, Overlap(a.b, b.b)};
}
// Order matters: the second shape is cut out of the first. Cutting cannot enlarge the first shape,
// so its box is kept.
Shape Sub(Shape a, Shape b) {
    return {[f = a.d, g = b.d](V2 p) { return std::max(f(p), -g(p)); }, a.b};
}
// Moves the shape by moving the sample point the opposite way. Subtracting a moved copy from the
// original leaves a thin strip on one side, which Part, Button and Logo use for shadows and
// highlights.
Shape Move(Shape a, V2 o) {
    return {[f = a.d, o](V2 p) { return f(p - o); },
            {a.b.x0 + o.x, a.b.y0 + o.y, a.b.x1 + o.x, a.b.y1 + o.y}};
}
// w is the full band width, centred on r, so half of it lies on each side of the circle.
Shape Ring(V2 c, float r, float w) {
    return {[=](V2 p) { return std::fabs(Len(p - c) - r) - w * 0.5f; },
            Expand({c.x - r, c.y - r, c.x + r, c.y + r}, w)};
}
// Circular band between two angles (radians, y down so positive turns clockwise).
Shape Arc(V2 c, float r, float w, float a0, float a1, float taper = 0) {
    // Both values come out the same whichever angle is given first, apart from the order of
    // summing.
    float mid = (a0 + a1) * 0.5f, half = std::fabs(a1 - a0) * 0.5f;
    return {[=](V2 p) {
                // Turns the middle of the band onto the +x axis, so the jump of atan2 between -pi
                // and pi lies opposite the band and both halves can be handled through fabs(ang).
                V2 q = Rot(p - c, -mid);
                float ang = std::atan2(q.y, q.x);
                float t = Clamp(std::fabs(ang) / std::max(half, 1e-4f), 0.f, 1.f);
                // The band is full width in the middle and narrows to (1 - taper) of it at both
                // ends. A taper of 0.7 leaves 30 percent there, which gives the sword swoosh its
                // pointed look.
                float ww = w * 0.5f * (1.f - taper * t);
                float band = std::fabs(Len(q) - r) - ww;
                // Cap the ends with half-planes.
                float over = std::fabs(ang) - half;
                // Past an end, this is the distance to the straight cut through the centre: 30
                // degrees over at a distance of 10 gives 10 * 0.5 = 5. Holding the angle at 90
                // degrees stops the sine from falling again on the far side. Within the span it is
                // a negative arc length.
                float capd = over > 0 ? Len(q) * std::sin(std::min(over, kPi * 0.5f)) : over * r;
                return std::max(band, capd);
            },
            Expand({c.x - r, c.y - r, c.x + r, c.y + r}, w)};
}

Shape Star(V2 c, float ro, float ri, int n, float rot, float round = 0) {
    std::vector<V2> v;
    for (int i = 0; i < n * 2; ++i) {
        // The rounding is taken off both radii and put back by Grow, so the tips stay at ro. The
        // star pickup uses ro = 22 and round = 3: its points are built at 19 and grow back to 22.
        float rr = (i % 2 == 0 ? ro : ri) - round;
        // The -pi / 2 makes the first tip point straight up when rot is 0. Even steps are tips and
        // odd steps are notches, so n = 5 gives ten corners 36 degrees apart.
        float a = rot - kPi / 2 + i * kPi / n;
        v.push_back(c + Dir(a) * rr);
    }
    return Grow(Poly(v), round);
}

// Two discs form the lobes and a triangle the point, blended so that no crease shows. s is roughly
// half the width: the lobes reach 0.25 s + 0.55 s = 0.8 s above c and the point 1.0 s below it.
Shape Heart(V2 c, float s) {
    Shape l = Circle(c + V2{-s * 0.5f, -s * 0.25f}, s * 0.55f);
    Shape r = Circle(c + V2{s * 0.5f, -s * 0.25f}, s * 0.55f);
    Shape t = Poly({c + V2{-s * 1.02f, -s * 0.05f}, c + V2{s * 1.02f, -s * 0.05f}, c + V2{0, s * 1.0f}});
    return Smooth(Union(l, r), Grow(t, -s * 0.02f), s * 0.25f);
}

// Applies flip, then scale, then rotation, then the offset. Because the flip comes first, a
// mirrored part needs the opposite angle to match its twin, as the bat's wings do. s must not be
// 0, since Inverse divides by it. Callers fill the fields by position, so their order is part of
// the interface.
struct Xf {
    V2 o{0, 0};
    float ang = 0;
    float s = 1;
    bool flip = false;
    V2 Apply(V2 p) const {
        if (flip) p.x = -p.x;
        return o + Rot(p * s, ang);
    }
    // Undoes Apply step by step in reverse order. Any change to Apply has to be mirrored here, or
    // shapes will be drawn away from their boxes.
    V2 Inverse(V2 q) const {
        V2 p = Rot(q - o, -ang) * (1.f / s);
        if (flip) p.x = -p.x;
        return p;
    }
};
Shape Apply(Shape a, Xf t) {
    // The new box encloses the four transformed corners of the old one, so it covers the shape at
    // any angle but can be larger than needed.
    Rect b{1e9f, 1e9f, -1e9f, -1e9f};
    for (V2 c : {V2{a.b.x0, a.b.y0}, V2{a.b.x1, a.b.y0}, V2{a.b.x0, a.b.y1}, V2{a.b.x1, a.b.y1}}) {
        V2 q = t.Apply(c);
        b = Cover(b, {q.x, q.y, q.x, q.y});
    }
    // The sample point is taken back into local space, then the distance is multiplied by the
    // scale so it is in canvas pixels again. At s = 2, a point 1 unit outside is 2 pixels away;
    // without the factor, edge smoothing and outline widths would change with the scale.
    return {[f = a.d, t](V2 q) { return f(t.Inverse(q)) * t.s; }, b};
}

// ---------------------------------------------------------------- canvas

using Paint = std::function<Col(V2)>;

// A raster of w * h pixels stored row by row, starting fully clear. Draw calls paint over what is
// there, so the order of calls is the stacking order. Copying a Canvas copies its pixels.
struct Canvas {
    int w, h;
    // wrapY has an effect only while wrap is true. Turning it off keeps the left and right repeat
    // but stops things at the top edge from reappearing at the bottom.
    bool wrap = false, wrapY = true;  // tiles: shapes repeat across the edges
    std::vector<Col> px;              // premultiplied
    Canvas(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_, Col{0, 0, 0, 0}) {}

    // Paints a straight colour over a premultiplied pixel. White at half coverage on a clear pixel
    // stores 0.5 in all four channels. The indices are not checked, so callers must stay within
    // the canvas; DrawOnce clips before it gets here.
    void Blend(int x, int y, Col c, float cov) {
        Col& d = px[size_t(y) * w + x];
        float a = c.a * cov;
        d.r = c.r * a + d.r * (1 - a);
        d.g = c.g * a + d.g * (1 - a);
        d.b = c.b * a + d.b * (1 - a);
        d.a = a + d.a * (1 - a);
    }

    void DrawOnce(const Shape& s, const Paint& paint, V2 shift) {
        // The margin of 2 leaves room for the smoothed edge, which reaches slightly past the
        // shape's own box.
        Rect r = Expand(s.b, 2);
        int x0 = std::max(0, int(std::floor(r.x0 + shift.x))),
            y0 = std::max(0, int(std::floor(r.y0 + shift.y)));
        int x1 = std::min(w, int(std::ceil(r.x1 + shift.x))),
            y1 = std::min(h, int(std::ceil(r.y1 + shift.y)));
        static const V2 kSub[4] = {{-0.25f, -0.25f}, {0.25f, -0.25f}, {-0.25f, 0.25f}, {0.25f, 0.25f}};
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Samples at the pixel centre with the shift taken off, so the distance function
                // and the paint both see the shape's own coordinates. A gradient therefore looks
                // the same in each repeated copy.
                V2 p{x + 0.5f - shift.x, y + 0.5f - shift.y};
                float d = s.d(p);
                // Beyond 1 pixel outside, the shape cannot touch this pixel; beyond 1 pixel
                // inside, it covers it fully. Only the narrow band between pays for the four extra
                // samples. This relies on distances being close to real pixels.
                if (d > 1.0f) continue;
                float cov = 1.f;
                if (d > -1.0f) {
                    cov = 0;
                    // Each sample stands for a quarter of the pixel and goes from full to none
                    // between -0.25 and 0.25. A straight upright edge through the pixel centre
                    // gives two samples at -0.25 and two at 0.25, so the coverage is 0.5.
                    for (V2 o : kSub) cov += Clamp(0.5f - 2.f * s.d(p + o), 0.f, 1.f) * 0.25f;
                    if (cov <= 0) continue;
                }
                Blend(x, y, paint(p), cov);
            }
        }
    }

    // When wrapping, the shape is drawn at each neighbouring offset as well: nine times, or three
    // with wrapY off. Whatever hangs over one edge then comes in at the opposite one. A
    // translucent shape wide enough to meet its own copy is blended twice where they overlap.
    void Draw(const Shape& s, const Paint& paint) {
        if (!wrap) {
            DrawOnce(s, paint, {0, 0});
            return;
        }
        for (int j = wrapY ? -1 : 0; j <= (wrapY ? 1 : 0); ++j)
            for (int i = -1; i <= 1; ++i) DrawOnce(s, paint, {float(i * w), float(j * h)});
    }
    void Fill(const Shape& s, Col c) {
        Draw(s, [c](V2) { return c; });
    }
    // Vertical gradient between two y values.
    void FillV(const Shape& s, Col top, Col bottom, float y0, float y1) {
        // Above y0 the colour is top and below y1 it is bottom. The max keeps a zero or tiny span
        // from dividing by zero.
        Draw(s, [=](V2 p) { return Mix(top, bottom, Clamp((p.y - y0) / std::max(1.f, y1 - y0), 0.f, 1.f)); });
    }
    void Rows(Col top, Col bottom) {
        // The box reaches 4 pixels past each edge, so border pixels count as fully inside and do
        // not get a smoothed, half-clear rim.
        FillV(Box({w * 0.5f, h * 0.5f}, {w * 0.5f + 4, h * 0.5f + 4}), top, bottom, 0, float(h));
    }
};

// A part in the house style: dark outline, flat body, a darker band along
// the bottom and a soft highlight along the top.
struct Look {
    // Outline width in canvas pixels, added outside the body; 0 leaves it out. Callers fill Look
    // by position, so the field order must stay as it is.
    float line = 2.f;
    bool shade = true;
    // A negative value asks Part to derive the band from the shape's height, and 0 switches that
    // band off.
    float shadow = -1, gloss = -1;
    // A negative red marks the colour as unset; Part then uses a dark version of the fill.
    Col lineCol{-1, 0, 0, 0};
};

void Part(Canvas& c, const Shape& s, Col fill, Look k = {}) {
    Col line = k.lineCol.r >= 0 ? k.lineCol : Outline(fill);
    // Fades the outline along with a translucent fill. For an opaque fill the line keeps its own
    // alpha, so the caller can still ask for a fainter line.
    line.a *= fill.a > 0.99f ? 1.f : fill.a;
    // The outline is a grown copy painted underneath, so the body covers all but its rim. Parts
    // drawn later cover the outlines of earlier ones, which is why callers work from back to
    // front. Under a translucent fill the line colour shows through.
    if (k.line > 0) c.Fill(Grow(s, k.line), line);
    c.Fill(s, fill);
    if (!k.shade) return;
    float hgt = s.b.y1 - s.b.y0;
    // Bands scale with height within limits: a coin 34 pixels high gets a shadow of 34 * 0.16 =
    // 5.4 and a gloss of 34 * 0.22 = 7.5. Very small parts still get 1.5 and 2, and large ones
    // stop at 12 and 16.
    float sh = k.shadow >= 0 ? k.shadow : Clamp(hgt * 0.16f, 1.5f, 12.f);
    float gl = k.gloss >= 0 ? k.gloss : Clamp(hgt * 0.22f, 2.f, 16.f);
    // Subtracting a copy shifted up by sh leaves the strip along the lower edge that the copy no
    // longer covers.
    if (sh > 0) c.Fill(Sub(s, Move(s, {0, -sh})), Alpha(Dark(fill, 0.22f), fill.a));
    if (gl > 0) {
        float inset = Clamp(hgt * 0.07f, 1.2f, 6.f);
        // The inset copy minus the shape shifted down leaves a strip near the top that keeps clear
        // of the outline. At a height of 34 the inset is 2.4, so the strip runs from about 2.4 to
        // 7.5 pixels below the top.
        c.Fill(Sub(Grow(s, -inset), Move(s, {0, gl})), Alpha(Light(fill, 0.5f), 0.7f * fill.a));
    }
}
void Flat(Canvas& c, const Shape& s, Col fill, float line = 2.f) {
    Part(c, s, fill, Look{line, false});
}

// ---------------------------------------------------------------- output

struct Entry {
    std::string name;
    int w, h;
};
// frames lists sprite names in playing order. Nothing here checks that they were saved, so they
// have to match the names passed to Save.
struct Anim {
    std::string name;
    std::vector<std::string> frames;
    float fps;
    bool loop;
};

// Set by main before any group runs; Save, MakeTiles and WriteManifest build their paths from it.
std::filesystem::path gSpriteDir;
// Filled by Save in drawing order, and WriteManifest lists the sprites in that same order.
std::vector<Entry> gEntries;
std::vector<Anim> gAnims;
// Holds a full copy of each saved canvas for WriteSheet, whether or not a sheet was asked for.
std::vector<std::pair<std::string, Canvas>> gSheet;
// Goes from false to true and is not reset. A failed file is reported and the run carries on, then
// main turns the flag into the exit code.
bool gFailed = false;

// Returns a new surface that the caller owns, or null if SDL cannot create it. Handing the result
// to WriteSurface covers both cases.
SDL_Surface* ToSurface(const Canvas& c, bool opaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* out = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            Col p = c.px[size_t(y) * c.w + x];
            float a = opaque ? 1.f : p.a;
            // PNG stores straight alpha, so the premultiplied colour is divided by its alpha: 0.25
            // at alpha 0.5 becomes 0.5 and is stored as 128. Nearly clear pixels get 0 instead of
            // a huge factor.
            float inv = p.a > 1e-5f ? 1.f / p.a : 0.f;
            // An opaque image keeps the premultiplied values as they are, which amounts to showing
            // the canvas over black.
            if (opaque) inv = 1.f;
            // Rows are stepped by pitch because SDL may pad them; w * 4 could land in the wrong
            // row.
            uint8_t* o = out + y * s->pitch + x * 4;
            o[0] = uint8_t(std::lround(Clamp(p.r * inv, 0, 1) * 255));
            o[1] = uint8_t(std::lround(Clamp(p.g * inv, 0, 1) * 255));
            o[2] = uint8_t(std::lround(Clamp(p.b * inv, 0, 1) * 255));
            o[3] = uint8_t(std::lround(Clamp(a, 0, 1) * 255));
            // Pixels whose alpha rounds to 0 get zero colour too, so no stray colour is left
            // behind in clear areas.
            if (o[3] == 0) o[0] = o[1] = o[2] = 0;
        }
    }
    return s;
}

// Takes ownership: the surface is freed whether or not the write succeeds, so callers must not
// touch it afterwards. A null surface is accepted and reported as a failure.
void WriteSurface(SDL_Surface* s, const std::filesystem::path& path) {
    if (!s) {
        std::fprintf(stderr, "make_sprites: cannot make surface for %s: %s\n", path.c_str(), SDL_GetError());
        gFailed = true;
        return;
    }
    if (IMG_SavePNG(s, path.c_str()) != 0) {
        std::fprintf(stderr, "make_sprites: cannot write %s: %s\n", path.c_str(), IMG_GetError());
        gFailed = true;
    }
    SDL_FreeSurface(s);
}

// name is used without an extension, both as the file name and as the key in the manifest, so a
// repeated name would overwrite the file and list it twice. The sprite is recorded even if writing
// failed; gFailed carries the error.
void Save(const std::string& name, const Canvas& c, bool opaque = false) {
    SDL_Surface* s = ToSurface(c, opaque);
    if (s && opaque) {
        // Conversion creates a second surface, so the first is freed here. If it returns null,
        // WriteSurface reports that.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(s);
        s = rgb;
    }
    WriteSurface(s, gSpriteDir / (name + ".png"));
    gEntries.push_back({name, c.w, c.h});
    gSheet.emplace_back(name, c);
}

// Frames are named prefix_0 up to prefix_(frames - 1), so "hero_run" with 6 ends at hero_run_5. A
// set whose first frame has no number has to be added to gAnims by hand, as goal_swirl is.
void AddAnim(const std::string& name, const std::string& prefix, int frames, float fps, bool loop) {
    Anim a{name, {}, fps, loop};
    for (int i = 0; i < frames; ++i) a.frames.push_back(prefix + "_" + std::to_string(i));
    gAnims.push_back(a);
}

// ---------------------------------------------------------------- hero

const Col kSkin = Hex(0xFFCF9E), kTunic = Hex(0x2F7DE1), kPants = Hex(0x3C4585), kBoot = Hex(0x8A5530);
const Col kSteel = Hex(0xE3EBF4), kGold = Hex(0xFFC83D), kPlume = Hex(0xFF4D5E), kCape = Hex(0xE8413C);
const Col kHelm = Hex(0xC5D0DE), kGrip = Hex(0x6B3E1F), kGlove = Hex(0x9C5B2E);

// a and b are the eye centres in the local space of t, so the eyes tilt with the head. look moves
// the glint sideways in proportion to the radius.
void Eyes(Canvas& c, const Xf& t, V2 a, V2 b, float r, int kind, float look = 0.6f) {
    for (V2 e : {a, b}) {
        if (kind == 0) {
            Flat(c, Apply(Ellipse(e, r * 0.72f, r), t), kInk, 0);
            Flat(c, Apply(Circle(e + V2{look * r * 0.35f, -r * 0.4f}, r * 0.34f), t), kWhite, 0);
        } else if (kind == 1) {  // squeezed shut: > <
            // Mirrors the mark so both points face inwards: the left eye gets s = 1 and draws >,
            // the right one gets -1 and draws <.
            float s = e.x < (a.x + b.x) * 0.5f ? 1.f : -1.f;
            Flat(c, Apply(Capsule(e + V2{-s * r * 0.7f, -r * 0.7f}, e + V2{s * r * 0.6f, 0}, r * 0.28f), t),
                 kInk, 0);
            Flat(c, Apply(Capsule(e + V2{-s * r * 0.7f, r * 0.7f}, e + V2{s * r * 0.6f, 0}, r * 0.28f), t),
                 kInk, 0);
        } else if (kind == 2) {  // knocked out: x x
            Flat(c, Apply(Capsule(e + V2{-r * 0.7f, -r * 0.7f}, e + V2{r * 0.7f, r * 0.7f}, r * 0.26f), t),
                 kInk, 0);
            Flat(c, Apply(Capsule(e + V2{-r * 0.7f, r * 0.7f}, e + V2{r * 0.7f, -r * 0.7f}, r * 0.26f), t),
                 kInk, 0);
        } else {  // angry: open eye under a slanted brow
            Flat(c, Apply(Ellipse(e, r * 0.72f, r), t), kInk, 0);
            Flat(c, Apply(Circle(e + V2{look * r * 0.35f, -r * 0.3f}, r * 0.3f), t), kWhite, 0);
        }
    }
}

void Sword(Canvas& c, const Xf& t, V2 hand, float angDeg, float len = 34) {
    // d runs along the blade and n across it; every part is placed with these two, so one angle
    // turns the whole sword. From a hand at (0, 0) with angle 0 and len 34, the guard sits at x =
    // 5.5, the tip at 39.5 and the pommel at -7.5.
    V2 d = Dir(angDeg * kDeg), n{-d.y, d.x};
    V2 guard = hand + d * 5.5f;
    V2 tip = guard + d * len;
    Shape blade = Poly({guard + n * 3.8f, guard + d * (len - 7) + n * 3.8f, tip,
                        guard + d * (len - 7) - n * 3.8f, guard - n * 3.8f});
    Part(c, Apply(blade, t), kSteel, Look{2, false});
    // Darkens the +n half of the blade to suggest a ridge. The grip, guard and pommel come later
    // so that they cover the blade's root.
    Flat(c, Apply(Poly({guard + n * 3.8f, guard + d * (len - 7) + n * 3.8f, tip, guard + d * 2}), t),
         Hex(0xB9C7D8), 0);
    Flat(c, Apply(Capsule(guard + d * 3, guard + d * (len - 9), 0.9f), t), kWhite, 0);
    Part(c, Apply(Capsule(hand - d * 5, hand + d * 3, 2.6f), t), kGrip, Look{2, false});
    Part(c, Apply(Capsule(guard - n * 7.5f, guard + n * 7.5f, 2.8f), t), kGold, Look{2, false});
    Part(c, Apply(Circle(hand - d * 7.5f, 3.6f), t), kGold, Look{2, false});
}

// s scales the knife's own measurements, while the outline stays 2 pixels wide. t can scale as
// well, and Part adds the line after that transform, so the line keeps its width there too.
void Knife(Canvas& c, const Xf& t, V2 hand, float angDeg, float s = 1) {
    V2 d = Dir(angDeg * kDeg), n{-d.y, d.x};
    V2 g = hand + d * (4 * s);
    Part(c,
         Apply(Poly({g + n * (3.2f * s), g + d * (12 * s) + n * (3.2f * s), g + d * (19 * s),
                     g - n * (2.0f * s)}),
               t),
         kSteel, Look{2, false});
    Part(c, Apply(Capsule(hand - d * (5 * s), hand + d * (2 * s), 2.2f * s), t), Hex(0x3A6FB0),
         Look{2, false});
    Part(c, Apply(Capsule(g - n * (4.5f * s), g + n * (4.5f * s), 2.f * s), t), kGold, Look{2, false});
}

struct HeroPose {
    // Positive values lift the whole figure, hips and feet included, because Hero subtracts it
    // from each base height.
    float bob = 0;
    float legF = 8, legB = -8, kneeF = 0, kneeB = 0;  // swing in degrees, forward positive
    float armF = 70, armB = 85;                       // arm directions in degrees, 0 = forward
    // Uses the arms' angle convention: 0 is forward and negative is up. Hero aims the knife with
    // this value too.
    float sword = -52;
    int eyes = 0;
    // armBehind draws the front arm before the head instead of last, for poses where it reaches
    // back.
    bool swordInHand = true, swordOnBack = false, knife = false, armBehind = false, mouth = false;
    // Offset of the cape's hem from rest; the outer corner moves 1.25 times as far, so the cape
    // fans out.
    V2 cape{0, 0};
    // Start and end angle of the sword trail; equal values mean no trail.
    float swoosh0 = 0, swoosh1 = 0;
    float plume = 0;
};

// Paints one pose facing right, from back to front. The local origin is at ground level under the
// body: hips are at y = -24, the boots end near -1 and the helmet's top is at -63 - 2 - 21 = -86.
// A transform therefore leans or turns the hero about the feet.
void Hero(Canvas& c, Xf t, const HeroPose& p) {
    float by = -p.bob;
    auto P = [&](const Shape& s, Col col, Look k = {}) { Part(c, Apply(s, t), col, k); };
    V2 hipF{3, -24 + by}, hipB{-3, -24 + by};
    V2 shF{5, -43 + by}, shB{-6, -43 + by};
    V2 head{3, -63 + by};

    // Cape first: it hangs behind everything.
    P(Grow(
          Poly(
              {{-9, -49 + by}, {3, -49 + by}, V2{-3, -19 + by} + p.cape, V2{-21, -17 + by} + p.cape * 1.25f}),
          2.f),
      kCape);
    // Drawn after the cape and before the body, so the stowed sword shows behind the shoulders.
    if (p.swordOnBack) Sword(c, t, {-13, -55 + by}, 62, 30);

    auto limb = [&](V2 sh, float ang, Col col, bool front) {
        // The hand sits 12 units from the shoulder in the arm's direction. The weapon is drawn
        // between arm and glove, so the glove closes over its grip.
        V2 hand = sh + Dir(ang * kDeg) * 12.f;
        P(Capsule(sh, hand, 4.6f), col, Look{2, false});
        if (front && p.swordInHand) Sword(c, t, hand, p.sword);
        if (front && p.knife) Knife(c, t, hand, p.sword);
        P(Circle(hand, 5.f), kGlove, Look{2, false});
    };
    limb(shB, p.armB, Dark(kTunic, 0.25f), false);

    auto leg = [&](V2 hip, float ang, float knee, Col col) {
        // A bent knee is shown as a shorter leg. With the leg at 40 degrees and no bend, the foot
        // lies 17 * 0.64 = 10.9 ahead of the hip and 13.0 below it.
        float L = 17.f - knee;
        V2 foot = hip + V2{std::sin(ang * kDeg) * L, std::cos(ang * kDeg) * L};
        P(Capsule(hip, foot, 5.5f), col, Look{2, false});
        P(Box(foot + V2{3, 1}, {8, 5}, 4.5f), kBoot);
    };
    // The rear leg is painted first and darker, so the legs stay apart visually where they cross.
    // The rear arm above is treated the same way.
    leg(hipB, p.legB, p.kneeB, Dark(kPants, 0.2f));
    leg(hipF, p.legF, p.kneeF, kPants);

    P(Box({0, -36 + by}, {13, 12.5f}, 7), kTunic);
    P(Box({0, -27 + by}, {13.5f, 3.f}, 1.5f), kGrip, Look{1.5f, false});
    P(Box({6, -27 + by}, {3.2f, 3.2f}, 1.2f), kGold, Look{1.5f, false});

    if (p.swoosh1 != p.swoosh0) {
        float a0 = std::min(p.swoosh0, p.swoosh1) * kDeg, a1 = std::max(p.swoosh0, p.swoosh1) * kDeg;
        // Two translucent bands centred on the front shoulder, a broad soft one and a thin bright
        // one near its outer side. They come before the head, which therefore stays readable.
        c.Fill(Apply(Arc(shF, 37, 15, a0, a1, 0.7f), t), Hex(0xFFFFFF, 0.55f));
        c.Fill(Apply(Arc(shF, 41, 5, a0, a1, 0.6f), t), Hex(0xFFFFFF, 0.85f));
    }
    if (p.armBehind) limb(shF, p.armF, kTunic, true);

    P(Circle(head, 19), kSkin);
    P(Capsule(head + V2{0, -21}, head + V2{-18 - p.plume, -25 + p.plume * 0.6f}, 7, 3.5f), kPlume);
    // Cuts a rounded window out of the helmet disc so the skin drawn before it shows as the face.
    // The eyes, cheek and mouth have to follow the helmet.
    P(Sub(Circle(head + V2{-1, -2}, 21), Box(head + V2{14, 6}, {12, 9.5f}, 6)), kHelm);
    P(Box(head + V2{-8, -6}, {2.2f, 9}, 2), Light(kHelm, 0.4f), Look{1.5f, false});
    Eyes(c, t, head + V2{9, 3}, head + V2{17, 3}, 3.4f, p.eyes);
    c.Fill(Apply(Circle(head + V2{18, 10}, 2.6f), t), Hex(0xFF7A8A, 0.55f));
    if (p.mouth)
        Flat(c, Apply(Ellipse(head + V2{14, 12}, 2.4f, 2.8f), t), Hex(0x8A2B3A), 1.2f);
    else
        c.Fill(Apply(Arc(head + V2{14, 9}, 3.2f, 1.6f, 30 * kDeg, 150 * kDeg), t), kInk);

    if (!p.armBehind) limb(shF, p.armF, kTunic, true);
}

void MakeHero() {
    // Places the hero's ground point at (64, 114) on the 128 by 128 canvas. Leaning poses shift x
    // a little so the tilted figure stays in view.
    const Xf t{{64, 114}};
    auto save = [&](const std::string& name, const HeroPose& p, Xf x) {
        Canvas c(128, 128);
        Hero(c, x, p);
        Save(name, c);
    };
    HeroPose idle;
    save("hero_idle_0", idle, t);
    HeroPose idle1 = idle;
    idle1.bob = -1.5f;
    idle1.sword = -49;
    idle1.plume = 3;
    idle1.armF = 73;
    save("hero_idle_1", idle1, t);
    AddAnim("hero_idle", "hero_idle", 2, 3, true);

    for (int i = 0; i < 6; ++i) {
        // Six evenly spaced phases of one full cycle, so frame 5 leads back into frame 0. The legs
        // swing in opposite directions: at i = 1, sin(60 degrees) = 0.87 puts them at +34.6 and
        // -34.6 degrees.
        float ph = i / 6.f * 2 * kPi, s = std::sin(ph);
        HeroPose r;
        r.legF = 40 * s;
        r.legB = -40 * s;
        // The bend goes to the front leg while s is negative and to the rear leg while it is
        // positive, so a leg shortens only while it is swung back.
        r.kneeF = std::max(0.f, -s) * 4;
        r.kneeB = std::max(0.f, s) * 4;
        // The absolute value makes the body rise twice per cycle, once per step, and highest when
        // the legs pass each other at s = 0.
        r.bob = 2.5f * std::fabs(std::cos(ph));
        r.armB = 95 - 45 * s;
        r.armF = 30 + 25 * s;
        r.sword = -38 + 8 * s;
        r.cape = {-12 + 3 * std::cos(ph), -8 + 2 * s};
        r.plume = 5;
        save("hero_run_" + std::to_string(i), r, Xf{{62, 114}, 6 * kDeg});
    }
    AddAnim("hero_run", "hero_run", 6, 12, true);

    HeroPose j;
    j.legF = 40, j.kneeF = 7, j.legB = -18, j.kneeB = 2;
    j.armF = -8, j.sword = -38, j.armB = 130;
    j.cape = {2, 6};
    j.plume = -3;
    save("hero_jump", j, t);

    HeroPose f;
    f.legF = 18, f.legB = -14;
    f.armF = -18, f.sword = -45, f.armB = -140;
    f.cape = {-6, -18};
    f.plume = 6;
    f.mouth = true;
    save("hero_fall", f, t);

    HeroPose a0;
    // Wind-up: the arm is drawn back and up, so armBehind keeps it behind the head. The next two
    // frames sweep the sword forward and down, with a trail behind it.
    a0.armF = -140, a0.sword = -165, a0.armBehind = true, a0.armB = 100;
    a0.legF = 14, a0.legB = -18, a0.cape = {-4, -2};
    save("hero_attack_0", a0, t);
    HeroPose a1;
    a1.armF = -4, a1.sword = -6, a1.swoosh0 = -150, a1.swoosh1 = -8, a1.armB = 120;
    a1.legF = 34, a1.legB = -34, a1.bob = -2, a1.cape = {-12, -6}, a1.mouth = true;
    save("hero_attack_1", a1, Xf{{60, 114}, 5 * kDeg});
    HeroPose a2;
    a2.armF = 48, a2.sword = 58, a2.swoosh0 = -70, a2.swoosh1 = 52, a2.armB = 130;
    a2.legF = 28, a2.legB = -28, a2.bob = -2, a2.cape = {-8, -3};
    save("hero_attack_2", a2, Xf{{60, 114}, 3 * kDeg});
    AddAnim("hero_attack", "hero_attack", 3, 15, false);

    HeroPose t0;
    // While throwing, the sword moves to the back and the hand holds a knife. The second frame
    // clears knife because it has left the hand by then.
    t0.swordInHand = false, t0.swordOnBack = true, t0.knife = true;
    t0.armF = -150, t0.sword = -120, t0.armB = 40, t0.legF = 20, t0.legB = -20;
    save("hero_throw_0", t0, t);
    HeroPose t1 = t0;
    t1.knife = false, t1.armF = -2, t1.armB = 130, t1.legF = 30, t1.legB = -30, t1.cape = {-8, -4};
    save("hero_throw_1", t1, Xf{{62, 114}, 4 * kDeg});
    AddAnim("hero_throw", "hero_throw", 2, 12, false);

    HeroPose h;
    h.eyes = 1, h.mouth = true, h.armF = -60, h.sword = -20, h.armB = -120, h.legF = 20, h.legB = -22;
    h.cape = {6, -6};
    save("hero_hit", h, Xf{{70, 114}, -12 * kDeg});

    HeroPose d0 = h;
    d0.eyes = 2, d0.armF = -80, d0.sword = 10, d0.armB = -100;
    save("hero_dead_0", d0, Xf{{72, 108}, -24 * kDeg});
    HeroPose d1;
    d1.eyes = 2, d1.swordInHand = false, d1.armF = 150, d1.armB = 30, d1.legF = 10, d1.legB = -6,
    d1.cape = {4, 0};
    {
        Canvas c(128, 128);
        // A quarter turn to the left lays the hero down: the head's local (3, -63) becomes (-63,
        // -3) and lands at (45, 96), with the feet at the right side.
        Hero(c, Xf{{108, 99}, -90 * kDeg}, d1);
        Save("hero_dead_1", c);
    }
    AddAnim("hero_dead", "hero_dead", 2, 4, false);
}

// ---------------------------------------------------------------- enemies (facing left)

void Eye(Canvas& c, V2 p, float r, float look = -1, int mood = 0, const Xf& t = {}) {
    // The white of the eye is outlined in ink instead of a darkened white. look shifts the pupil
    // and the default -1 makes it look left, the way the enemies face.
    Part(c, Apply(Circle(p, r), t), kWhite, Look{.line = 2, .shade = false, .lineCol = kInk});
    if (mood == 2) {  // squeezed shut
        Flat(c, Apply(Capsule(p + V2{-r * 0.8f, -r * 0.1f}, p + V2{r * 0.8f, r * 0.1f}, r * 0.28f), t), kInk,
             0);
        return;
    }
    V2 pu = p + V2{look * r * 0.35f, r * 0.12f};
    Flat(c, Apply(Circle(pu, r * 0.56f), t), mood == 3 ? Hex(0xD7263D) : kInk, 0);
    Flat(c, Apply(Circle(pu + V2{-r * 0.18f, -r * 0.22f}, r * 0.2f), t), kWhite, 0);
    // The brow starts low on the side the eye looks to and rises to the other side, so it turns
    // along with look.
    if (mood == 1)  // angry brow sloping down to the front
        Flat(c,
             Apply(Capsule(p + V2{look * r * 1.05f, -r * 0.55f}, p + V2{-look * r * 0.95f, -r * 1.35f},
                           r * 0.3f),
                   t),
             kInk, 0);
}

// Canvas colours are premultiplied, so the target is scaled by the pixel's alpha first. Alpha
// itself is not changed: clear pixels stay clear and smoothed edges get no coloured fringe.
void Tint(Canvas& c, Col to, float t) {
    for (Col& p : c.px) {
        p.r = Lerp(p.r, to.r * p.a, t);
        p.g = Lerp(p.g, to.g * p.a, t);
        p.b = Lerp(p.b, to.b * p.a, t);
    }
}

void Snail(Canvas& c, int f) {
    // The second frame stretches the head and body 3 pixels forward, while the shell shifts back
    // by 0.9 and up by 1, which reads as a crawl.
    float st = f ? 3.f : 0.f;
    Col body = Hex(0xA8E05F), shell = Hex(0xFF8A4C);
    Part(c, Capsule({20 - st, 34}, {17 - st, 22}, 2.4f), Dark(body, 0.15f), Look{2, false});
    Eye(c, {18 - st, 20}, 4.5f);
    Part(c, Smooth(Capsule({13 - st, 53}, {55, 54}, 6.5f), Circle({15 - st, 43}, 9.5f), 6), body);
    Part(c, Circle({38 + st * 0.3f, 37 - float(f)}, 17), shell);
    V2 sc{38 + st * 0.3f, 37 - float(f)};
    // The shell spiral is a chain of short capsules. Each step turns 0.42 radians and moves 0.42
    // pixels inwards, so 26 steps make about 1.7 turns and the radius falls from 12.5 to 1.58.
    for (int k = 0; k < 26; ++k) {
        float a0 = k * 0.42f, a1 = (k + 1) * 0.42f;
        float r0 = 12.5f - k * 0.42f, r1 = 12.5f - (k + 1) * 0.42f;
        if (r1 < 1.5f) break;
        Flat(c, Capsule(sc + Dir(a0) * r0, sc + Dir(a1) * r1, 1.5f), Dark(shell, 0.35f), 0);
    }
    Part(c, Capsule({12 - st, 36}, {8 - st, 22}, 2.4f), body, Look{2, false});
    Eye(c, {8 - st, 20}, 5);
    c.Fill(Arc({11 - st, 44}, 4, 1.6f, 20 * kDeg, 150 * kDeg), kInk);
}

void Slime(Canvas& c, int f) {
    // Squash frame: the body widens by as much as it flattens. The bottom stays put, since 44 + 16
    // and 47 + 13 are both 60, so the slime does not leave the ground.
    float sq = f ? 3.f : 0.f;
    Col col = Hex(0x45D4B8);
    Part(c, Smooth(Ellipse({32, 44 + sq}, 24 + sq, 16 - sq), Box({32, 55}, {25 + sq, 5}, 4), 6), col);
    Eye(c, {20, 40 + sq}, 5.5f);
    Eye(c, {33, 40 + sq}, 5.5f);
    c.Fill(Arc({24, 50 + sq}, 4, 1.8f, 20 * kDeg, 160 * kDeg), kInk);
    c.Fill(Circle({44, 35 + sq}, 3), Hex(0xFFFFFF, 0.6f));
}

void Bat(Canvas& c, int f) {
    Col col = Hex(0x8A63D2), wing = Hex(0x6B48B0);
    float ang = f ? -30.f : 38.f;
    std::vector<V2> w = {{2, -5},  {-12, -12}, {-28, -8}, {-26, 3}, {-19, 0},
                         {-14, 7}, {-8, 2},    {-3, 7},   {2, 5}};
    float by = f ? 3.f : 0.f;
    Part(c, Apply(Poly(w), Xf{{24, 30 + by}, ang * kDeg}), wing);
    // Same wing mirrored. The flip happens before the rotation, so negating the angle makes both
    // wings beat up and down together. In frame 1 the wings point down and the body sits 3 pixels
    // lower.
    Part(c, Apply(Poly(w), Xf{{40, 30 + by}, -ang * kDeg, 1, true}), wing);
    Part(c, Poly({{23, 24 + by}, {25, 11 + by}, {31, 21 + by}}), col, Look{2, false});
    Part(c, Poly({{33, 21 + by}, {39, 11 + by}, {41, 24 + by}}), col, Look{2, false});
    Part(c, Circle({32, 32 + by}, 12), col);
    Eye(c, {26, 30 + by}, 4.5f, -1, 1);
    Eye(c, {36, 30 + by}, 4.5f, -1, 1);
    Flat(c, Poly({{25, 37 + by}, {29, 37 + by}, {27, 42 + by}}), kWhite, 1.2f);
    Flat(c, Poly({{31, 37 + by}, {35, 37 + by}, {33, 42 + by}}), kWhite, 1.2f);
}

void Spider(Canvas& c, int f) {
    Col col = Hex(0x5B4A8A), leg = Hex(0x3E2F66);
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 4; ++k) {
            // Neighbouring legs lift in turn, and the other frame swaps them. wob is added to the
            // knee and taken off again at the foot, so the feet keep their heights of 40, 45.5, 51
            // and 56.5 in both frames.
            float wob = ((k + f) % 2 ? 2.5f : -2.5f);
            V2 base{32.f + side * 4, 36};
            V2 knee = base + V2{side * (13.f + k * 1.5f), -10.f + k * 4 + wob};
            V2 foot = knee + V2{side * 5.f, 14.f + k * 1.5f - wob};
            Part(c, Capsule(base, knee, 2.6f), leg, Look{1.5f, false});
            Part(c, Capsule(knee, foot, 2.2f, 1.4f), leg, Look{1.5f, false});
        }
    Flat(c, Capsule({34, 4}, {34, 18}, 0.8f), Hex(0xFFFFFF, 0.8f), 0);
    Part(c, Ellipse({35, 28}, 15, 13), col);
    Flat(c, Poly({{35, 22}, {39, 28}, {35, 34}, {31, 28}}), Hex(0xFF5470), 0);
    Part(c, Circle({23, 37}, 10), Light(col, 0.12f));
    Eye(c, {18, 35}, 4.2f, -1, 1);
    Eye(c, {27, 34}, 4.2f, -1, 1);
    Flat(c, Capsule({17, 44}, {16, 48}, 1.2f), kWhite, 1);
    Flat(c, Capsule({23, 45}, {23, 49}, 1.2f), kWhite, 1);
}

void Frog(Canvas& c, int kind) {  // 0,1 idle; 2 jump; 3 tongue
    Col col = Hex(0x5FCB4F), belly = Hex(0xD2F29A);
    Xf t;
    if (kind == 2) t = Xf{{32, 30}, 22 * kDeg};
    auto P = [&](const Shape& s, Col k, Look l = {}) { Part(c, Apply(s, t), k, l); };
    // The jump pose rotates about (32, 30). Subtracting that point here and adding it back through
    // t lets the same drawing coordinates serve both the upright and the tilted frog.
    V2 o = kind == 2 ? V2{-32, -30} : V2{0, 0};
    auto at = [&](float x, float y) { return V2{x, y} + o; };
    if (kind == 2) {
        P(Capsule(at(44, 50), at(60, 62), 4), Dark(col, 0.2f), Look{2, false});
        P(Box(at(61, 63), {5, 2.5f}, 2.5f, 0.4f), Dark(col, 0.2f), Look{2, false});
    }
    // The inhale frame raises the body centre and enlarges its height by the same 1.5, so the
    // belly line stays where it is.
    float br = kind == 1 ? 1.5f : 0.f;
    P(Ellipse(at(34, 45 - br), 22, 14 + br), col);
    P(Ellipse(at(29, 51 - br * 0.5f), 13, 7), belly, Look{1.5f, false});
    if (kind == 1) P(Ellipse(at(18, 51), 7, 5), Light(belly, 0.3f), Look{1.5f, false});
    if (kind != 2) P(Ellipse(at(47, 51), 10, 8), Dark(col, 0.08f));
    P(Capsule(at(20, 54), at(14, 58), 3), Dark(col, 0.1f), Look{2, false});
    P(Circle(at(36, 30), 8.5f), col, Look{2, false});
    P(Circle(at(22, 30), 8.5f), col, Look{2, false});
    Eye(c, at(22, 29), 5.8f, -1, 0, t);
    Eye(c, at(36, 29), 5.8f, -1, 0, t);
    if (kind == 3) {
        P(Ellipse(at(17, 44), 7, 5.5f), Hex(0x8A1F3A), Look{2, false});
        P(Capsule(at(17, 45), at(2, 45), 3.2f), Hex(0xFF6F91), Look{1.5f, false});
        P(Circle(at(4, 45), 4.2f), Hex(0xFF6F91), Look{1.5f, false});
    } else {
        c.Fill(Apply(Arc(at(26, 33), 13, 2, 75 * kDeg, 125 * kDeg), t), kInk);
    }
}

void Squirrel(Canvas& c, int kind) {  // 0,1 idle; 2,3 throw
    Col fur = Hex(0xD9822B), belly = Hex(0xF6D3A0), tail = Hex(0xE6923A);
    float sw = kind == 1 ? 2.f : 0.f;
    std::vector<V2> tp = {{40, 54}, {50, 46}, {55, 34}, {54 + sw, 22}, {48 + sw, 13}, {40 + sw, 12}};
    std::vector<float> tr = {7, 9, 10, 10, 9, 7};
    Shape tl = Circle(tp[0], tr[0]);
    // Smoothly joins six discs along a curve, so the tail becomes a single shape with one outline.
    // Only the upper points carry sw, so the tail's tip sways while its root stays attached.
    for (size_t i = 1; i < tp.size(); ++i) tl = Smooth(tl, Circle(tp[i], tr[i]), 6);
    Part(c, tl, tail);
    Flat(c, Circle({44 + sw, 16}, 4), Light(tail, 0.5f), 0);
    Part(c, Ellipse({33, 44}, 12, 15), fur);
    Part(c, Ellipse({28, 47}, 7, 10), belly, Look{1.5f, false});
    Part(c, Box({26, 58}, {6, 3}, 3), Dark(fur, 0.1f), Look{2, false});
    Part(c, Poly({{26, 16}, {29, 4}, {33, 15}}), fur, Look{2, false});
    Part(c, Circle({24, 24}, 11), fur);
    Part(c, Ellipse({19, 29}, 6, 4.5f), belly, Look{1.5f, false});
    Flat(c, Circle({13.5f, 27}, 2.3f), kInk, 0);
    Flat(c, Ellipse({21, 22}, 2.6f, 3.4f), kInk, 0);
    Flat(c, Circle({20.2f, 20.8f}, 1.1f), kWhite, 0);
    Flat(c, Capsule({17, 17}, {24, 15.5f}, 1.1f), Dark(fur, 0.5f), 0);
    auto nut = [&](V2 p) {
        Part(c, Ellipse(p + V2{0, 1.5f}, 4.5f, 5), Hex(0xC98B4A), Look{1.5f, false});
        Part(c, Ellipse(p + V2{0, -2}, 5.2f, 3), Hex(0x7A4A22), Look{1.5f, false});
    };
    if (kind == 2) {
        Part(c, Capsule({30, 36}, {36, 22}, 3), fur, Look{2, false});
        nut({37, 17});
    } else if (kind == 3) {
        // Release pose: the arm points forward and no nut is drawn. The nut is a sprite of its
        // own.
        Part(c, Capsule({28, 38}, {14, 36}, 3), fur, Look{2, false});
    } else {
        Part(c, Capsule({28, 38}, {21, 42}, 3), fur, Look{2, false});
        nut({18, 43});
    }
}

void Tortoise(Canvas& c, int kind) {  // 0,1 walk; 2 hidden
    Col shell = Hex(0x4FB05A), plate = Hex(0x86D67F), skin = Hex(0xB7DE6A), rim = Hex(0xE0C56A);
    bool hide = kind == 2;
    float dy = hide ? 7.f : 0.f;
    if (!hide) {
        float s = kind ? 3.f : -3.f;
        for (float x : {30.f, 48.f, 62.f, 76.f}) {
            // Integer division gives 2, 3, 4 and 5 for the four x values, so neighbouring legs
            // step in opposite directions. The other frame negates s and swaps them.
            float o = (int(x) / 14) % 2 ? s : -s;
            Part(c, Capsule({x + o, 52}, {x + o * 1.3f, 59}, 5), Dark(skin, 0.1f), Look{2, false});
        }
        Part(c, Poly({{80, 48}, {90, 52}, {80, 54}}), skin, Look{2, false});
        float hb = kind ? 1.f : 0.f;
        Part(c, Capsule({30, 47}, {14, 38 + hb}, 5.5f), skin, Look{2, false});
        Part(c, Circle({12, 37 + hb}, 9), skin);
        Eye(c, {9, 35 + hb}, 3.8f);
        c.Fill(Arc({8, 40 + hb}, 3, 1.4f, 30 * kDeg, 140 * kDeg), kInk);
    }
    // Cuts the ellipse off flat at y = 50 + dy, where the rim is then laid across the edge. With
    // head and legs hidden, dy = 7 lowers the whole shell onto the ground.
    Part(c, Sub(Ellipse({53, 47 + dy}, 31, 27), Box({53, 62 + dy}, {40, 12})), shell);
    for (V2 pp : {V2{40, 36}, V2{56, 31}, V2{70, 38}, V2{54, 43}}) {
        V2 q = pp + V2{0, dy};
        std::vector<V2> hex;
        for (int i = 0; i < 6; ++i) hex.push_back(q + Dir(i * kPi / 3) * 6.5f);
        Part(c, Grow(Poly(hex), 1), plate, Look{1.5f, false});
    }
    Part(c, Box({53, 50 + dy}, {32, 4}, 4), rim);
    if (hide) {
        Flat(c, Ellipse({25, 50 + dy}, 5, 3), kInk, 0);
        Flat(c, Circle({23, 50 + dy}, 1.1f), kWhite, 0);
        Flat(c, Circle({27, 50 + dy}, 1.1f), kWhite, 0);
    }
}

void Worm(Canvas& c, int stage) {  // 0..2 rising, 3 hidden
    Col mound = Hex(0x9A6A3A), worm = Hex(0xFF8FB1);
    Part(c, Ellipse({32, 63}, 27, 11), mound);
    Flat(c, Ellipse({32, 57}, 11, 3.5f), Hex(0x4A2E18), 0);
    if (stage < 3) {
        // Worm height by stage; the stage < 3 test above keeps the index in range. The head's
        // centre rises from y = 45 to 31 to 17.
        float h = std::array<float, 3>{12, 26, 40}[size_t(stage)];
        V2 top{30.f - stage, 57 - h};
        Part(c, Capsule({32, 60}, top, 8), worm);
        for (float y = top.y + 10; y < 56; y += 7)
            Flat(c, Capsule({25, y}, {38, y + 1}, 0.9f), Dark(worm, 0.25f), 0);
        Eye(c, top + V2{-5, 0}, 4);
        Eye(c, top + V2{3, -1}, 4);
        if (stage == 2) Flat(c, Ellipse(top + V2{-4, 7}, 3, 2.2f), Hex(0x8A1F3A), 1);
        // Redraws the mound below y = 58 over the worm, so the body seems to come up out of the
        // hole rather than stand in front of it.
        Part(c, Sub(Ellipse({32, 63}, 27, 11), Box({32, 50}, {30, 8})), mound, Look{2, false});
    }
    for (V2 p : {V2{14, 60}, V2{47, 61}, V2{40, 66}}) Flat(c, Circle(p, 2), Light(mound, 0.3f), 0);
}

void Plant(Canvas& c, int kind) {  // 0,1 idle; 2 shoot
    Col leaf = Hex(0x56C24E), stem = Hex(0x3E9E3E), head = Hex(0x74D65E);
    float sw = kind == 1 ? 2.f : 0.f;
    Part(c, Apply(Ellipse({0, 0}, 13, 5), Xf{{24, 86}, 25 * kDeg}), leaf);
    Part(c, Apply(Ellipse({0, 0}, 13, 5), Xf{{46, 86}, -25 * kDeg}), leaf);
    Part(c, Capsule({38, 92}, {38 + sw, 52}, 4), stem, Look{2, false});
    V2 h{39 + sw, 40};
    for (int i = 0; i < 3; ++i)
        Part(c, Apply(Ellipse({0, -9}, 4, 9), Xf{h + V2{6, -6}, (20 + i * 35) * kDeg}), Dark(leaf, 0.1f),
             Look{2, false});
    // When shooting, the snout gets 4 pixels longer and its mouth wider; the ring at the end marks
    // the shot.
    float ext = kind == 2 ? 4.f : 0.f;
    Part(c, Capsule(h, h + V2{-22 - ext, 0}, 7 + ext * 0.3f, 8 + ext * 0.6f), Dark(head, 0.08f));
    Part(c, Circle(h, 14), head);
    Flat(c, Ellipse(h + V2{-29 - ext, 0}, 2.5f, 5.5f + ext * 0.5f), kInk, 0);
    Eye(c, h + V2{-3, -5}, 5, -1, 1);
    if (kind == 2) c.Fill(Ring(h + V2{-30 - ext, 0}, 3.5f, 1.6f), Hex(0xFFFFFF, 0.85f));
}

// The lower part starts slightly thinner than the knee and narrows to 0.55 r. It is painted
// second, so its outline shows at the joint.
void Leg(Canvas& c, V2 a, V2 knee, V2 foot, float r, Col col) {
    Part(c, Capsule(a, knee, r), col, Look{2, false});
    Part(c, Capsule(knee, foot, r * 0.9f, r * 0.55f), col, Look{2, false});
}

void ForestBoss(Canvas& c, int kind) {  // 0,1 idle; 2 attack; 3 hurt
    Col bark = Hex(0x9A6236), leaves = Hex(0x4CB84A);
    float sw = kind == 1 ? 6.f : 0.f;
    bool atk = kind == 2;
    for (auto [a, b] :
         {std::pair<V2, V2>{{96, 236}, {62, 250}}, {{128, 240}, {128, 252}}, {{160, 236}, {196, 250}}})
        Part(c, Capsule(a, b, 9, 5), Dark(bark, 0.15f), Look{2, false});
    // Idle sway moves the arms in opposite directions, one down while the other goes up. Attacking
    // raises both.
    V2 tipL = atk ? V2{44, 58} : V2{36, 124 + sw}, tipR = atk ? V2{214, 62} : V2{220, 132 - sw};
    auto arm = [&](V2 from, V2 tip) {
        Part(c, Capsule(from, tip, 13, 6), Dark(bark, 0.08f));
        V2 mid = from + (tip - from) * 0.55f;
        Part(c, Capsule(mid, mid + V2{0, -18}, 4, 2), Dark(bark, 0.08f), Look{2, false});
        Part(c, Union(Circle(tip, 14), Circle(tip + V2{10, -6}, 10)), leaves);
    };
    arm({100, 150}, tipL);
    arm({158, 150}, tipR);
    Part(c, Grow(Poly({{86, 238}, {170, 238}, {160, 112}, {96, 112}}), 10), bark);
    // The middle crack stops at 150 where the outer two run to 226, which leaves room for the
    // mouth centred at y = 198.
    for (float x : {104.f, 150.f, 128.f})
        Flat(c, Capsule({x, 122}, {x + 2, x == 128.f ? 150.f : 226.f}, 1.8f), Dark(bark, 0.35f), 0);
    Shape crown = Union({Circle({128, 72}, 50), Circle({80, 90}, 34), Circle({176, 90}, 34),
                         Circle({102, 42}, 30), Circle({154, 42}, 30)});
    Part(c, Move(crown, {0, sw * 0.4f}), leaves);
    for (V2 p : {V2{98, 60}, V2{140, 40}, V2{166, 80}, V2{120, 94}})
        Flat(c, Circle(p + V2{0, sw * 0.4f}, 8), Light(leaves, 0.25f), 0);
    Col glow = atk ? Hex(0xFF4A3A) : Hex(0xFFD23F);
    for (float x : {104.f, 150.f}) {
        Part(c, Ellipse({x, 152}, 15, 11), Hex(0x3A1F12), Look{2, false});
        if (kind == 3)
            Flat(c, Capsule({x - 9, 152}, {x + 9, 152}, 2.5f), glow, 0);
        else {
            Flat(c, Circle({x - 4, 153}, 6), glow, 0);
            Flat(c, Circle({x - 6, 151}, 2), kWhite, 0);
        }
        // Mirrors the brow for each eye: the outer end is at y = 132 and the inner one at 142, so
        // both slope down to the middle.
        float dir = x < 128 ? 1.f : -1.f;
        Part(c, Capsule({x - 18 * dir, 132}, {x + 10 * dir, 142}, 5), Dark(bark, 0.4f), Look{2, false});
    }
    float mh = atk ? 20.f : (kind == 3 ? 8.f : 12.f);
    Part(c, Ellipse({126, 198}, 26, mh), Hex(0x3A1F12), Look{2, false});
    // The teeth hang from the upper lip, so they follow the mouth's height. In the attack, mh = 20
    // puts their tops at 179 and their points at 188.
    for (float x : {110.f, 126.f, 142.f})
        Flat(c, Poly({{x - 5, 198 - mh + 1}, {x + 5, 198 - mh + 1}, {x, 198 - mh + 10}}), Hex(0xF4E7C8), 0);
}

void DesertBoss(Canvas& c, int kind) {  // 0,1 idle; 2 attack; 3 hurt
    Col shell = Hex(0xE8A13A), dark = Hex(0xC27524), claw = Hex(0xF0B24A);
    bool atk = kind == 2;
    for (int i = 0; i < 3; ++i) {
        float x = 122 + i * 30.f;
        Leg(c, {x, 206}, {x + 22, 196}, {x + 30, 248}, 6, dark);
    }
    // Tail: a chain of segments arching over the back towards the front.
    std::vector<V2> tail =
        atk ? std::vector<V2>{{200, 194}, {224, 160}, {228, 120}, {212, 86}, {180, 64}, {144, 62}, {114, 76}}
            : std::vector<V2>{{200, 194}, {226, 166}, {232, 128}, {220, 92}, {196, 68}, {166, 60}, {144, 70}};
    // Bends just the upper part of the tail: segments 3 to 6 move right by 3, 6, 9 and 12 pixels,
    // so the sway grows towards the sting.
    if (kind == 1)
        for (size_t i = 3; i < tail.size(); ++i) tail[i] = tail[i] + V2{3.f * (i - 2), 2};
    for (size_t i = 0; i < tail.size(); ++i) {
        float r = 22 - i * 1.4f;
        if (i + 1 < tail.size()) Part(c, Capsule(tail[i], tail[i + 1], r - 5), dark, Look{2, false});
        Part(c, Circle(tail[i], r), i % 2 ? shell : Light(shell, 0.1f));
    }
    V2 tip = tail.back(), dir = tip - tail[tail.size() - 2];
    // The sting continues the last tail segment, turned 50 degrees counter-clockwise. Dividing by
    // the length gives a unit vector, so the sting's size does not depend on how far apart the
    // tail points are.
    dir = Rot(dir * (1.f / Len(dir)), -50 * kDeg);
    V2 n{-dir.y, dir.x};
    Part(c, Poly({tip + n * 11.f, tip + dir * 42.f + n * 6.f, tip - n * 11.f}), Hex(0x6B2F17));
    Flat(c, Circle(tip + dir * 40.f + n * 6.f, 4.f), Hex(0xB6FF5A), 1.5f);
    auto pincer = [&](V2 shoulder, V2 hand, float open, Col col) {
        Part(c, Capsule(shoulder, hand, 11, 9), col);
        Shape claw0 = Circle(hand + V2{-16, 0}, 24);
        float o = open * kDeg;
        // A wedge removed from a disc leaves an open claw. It opens to the left by open degrees on
        // either side, and its sides of 60 reach well past the disc's radius of 24, so the cut
        // runs right through.
        Shape cut = Poly({hand + V2{-14, 0}, hand + V2{-14, 0} + Dir(kPi - o) * 60.f,
                          hand + V2{-14, 0} + Dir(kPi + o) * 60.f});
        Part(c, Sub(claw0, cut), col);
    };
    float op = kind == 1 ? 10.f : (atk ? 34.f : 24.f);
    // The far pincer comes before the body and in a darker colour; the near one is drawn last,
    // over the head.
    pincer({120, 186}, atk ? V2{86, 118} : V2{78, 150}, op, Dark(claw, 0.12f));
    Part(c, Ellipse({160, 200}, 58, 30), shell);
    for (float x : {140.f, 166.f, 192.f}) Flat(c, Arc({x, 250}, 72, 3, -100 * kDeg, -80 * kDeg), dark, 0);
    Part(c, Ellipse({100, 200}, 34, 27), Light(shell, 0.06f));
    Part(c, Capsule({70, 212}, {58, 222}, 4, 2), dark, Look{2, false});
    Part(c, Capsule({82, 216}, {72, 228}, 4, 2), dark, Look{2, false});
    if (kind == 3) {
        Eye(c, {86, 184}, 8, -1, 2);
        Eye(c, {106, 182}, 8, -1, 2);
    } else {
        Eye(c, {86, 184}, 8, -1, 1);
        Eye(c, {106, 182}, 8, -1, 1);
    }
    pincer({104, 204}, atk ? V2{56, 150} : V2{48, 196}, op, claw);
}

void MakeEnemies() {
    // Creates a canvas, lets fn draw one variant on it and saves it. arg is the frame or kind that
    // the drawing function expects.
    auto one = [&](const std::string& name, int w, int h, auto fn, int arg) {
        Canvas c(w, h);
        fn(c, arg);
        Save(name, c);
    };
    for (int f = 0; f < 2; ++f) {
        std::string i = std::to_string(f);
        one("snail_" + i, 64, 64, Snail, f);
        one("slime_" + i, 64, 64, Slime, f);
        one("bat_" + i, 64, 64, Bat, f);
        one("spider_" + i, 64, 64, Spider, f);
        one("frog_idle_" + i, 64, 64, Frog, f);
        one("squirrel_idle_" + i, 64, 64, Squirrel, f);
        // The squirrel's throw poses are kinds 2 and 3, so the frame number is offset by 2.
        one("squirrel_throw_" + i, 64, 64, Squirrel, 2 + f);
        one("tortoise_walk_" + i, 96, 64, Tortoise, f);
        one("plant_idle_" + i, 64, 96, Plant, f);
        one("boss_forest_idle_" + i, 256, 256, ForestBoss, f);
        one("boss_desert_idle_" + i, 256, 256, DesertBoss, f);
    }
    one("frog_jump", 64, 64, Frog, 2);
    one("frog_tongue", 64, 64, Frog, 3);
    {
        Canvas c(64, 16);
        // The capsule runs to x = 66 on a canvas 64 wide, so its right end is cut straight instead
        // of rounded.
        Part(c, Capsule({6, 8}, {66, 8}, 3.2f), Hex(0xFF6F91), Look{1.5f, false});
        Part(c, Circle({6, 8}, 5), Hex(0xFF6F91), Look{1.5f, false});
        Save("tongue", c);
    }
    one("tortoise_hide", 96, 64, Tortoise, 2);
    for (int s = 0; s < 3; ++s) one("worm_rise_" + std::to_string(s), 64, 64, Worm, s);
    one("worm_hide", 64, 64, Worm, 3);
    one("plant_shoot", 64, 96, Plant, 2);
    using Draw = void (*)(Canvas&, int);
    for (auto [name, fn] :
         {std::pair<const char*, Draw>{"boss_forest", ForestBoss}, {"boss_desert", DesertBoss}}) {
        one(std::string(name) + "_attack", 256, 256, fn, 2);
        // The hurt image needs the tint between drawing and saving, so it does not go through
        // one().
        Canvas c(256, 256);
        fn(c, 3);
        Tint(c, Hex(0xFFB0A0), 0.35f);
        Save(std::string(name) + "_hurt", c);
        AddAnim(std::string(name) + "_idle", std::string(name) + "_idle", 2, 3, true);
    }
    // Animation and frame names differ here: snail_walk plays snail_0 and snail_1. Renaming the
    // images means changing the second argument too.
    AddAnim("snail_walk", "snail", 2, 4, true);
    AddAnim("slime_walk", "slime", 2, 4, true);
    AddAnim("bat_fly", "bat", 2, 8, true);
    AddAnim("spider_walk", "spider", 2, 6, true);
    AddAnim("frog_idle", "frog_idle", 2, 2, true);
    AddAnim("squirrel_idle", "squirrel_idle", 2, 3, true);
    AddAnim("squirrel_throw", "squirrel_throw", 2, 8, false);
    AddAnim("tortoise_walk", "tortoise_walk", 2, 4, true);
    AddAnim("worm_rise", "worm_rise", 3, 8, false);
    AddAnim("plant_idle", "plant_idle", 2, 3, true);
}

// ---------------------------------------------------------------- projectiles

void MakeProjectiles() {
    {
        Canvas c(48, 24);
        // At scale 1.45 the guard lies at 11 + 5.8 = 16.8 and the tip at 16.8 + 27.55 = 44.35, so
        // the knife just fits the 48 pixels.
        Knife(c, Xf{}, {11, 12}, 0, 1.45f);
        Save("knife", c);
    }
    {
        Canvas c(24, 24);
        // The translucent glow goes first, so the solid core on top of it keeps its full colour.
        c.Fill(Circle({12, 12}, 11), Hex(0xFF8A3C, 0.35f));
        Part(c, Circle({12, 12}, 7), Hex(0xFF5A3C));
        Flat(c, Circle({10, 10}, 2.2f), Hex(0xFFF2C0), 0);
        Save("enemy_bullet", c);
    }
    {
        Canvas c(28, 28);
        Part(c, Ellipse({14, 16}, 8, 9), Hex(0xC98B4A));
        Part(c, Ellipse({14, 10}, 10, 5.5f), Hex(0x7A4A22));
        Flat(c, Capsule({14, 5}, {16, 1.5f}, 1.4f), Hex(0x5A3418), 1);
        Save("nut", c);
    }
    {
        Canvas c(40, 40);
        c.Fill(Circle({20, 20}, 19), Hex(0xB05CFF, 0.3f));
        c.Fill(Circle({20, 20}, 15), Hex(0xB05CFF, 0.4f));
        Part(c, Circle({20, 20}, 11), Hex(0x9B3DF0));
        Flat(c, Circle({20, 20}, 5), Hex(0xF5E0FF), 0);
        Save("boss_bullet", c);
    }
}

// ---------------------------------------------------------------- pickups

const Col kCoin = Hex(0xFFC83D), kCoinEdge = Hex(0xE0921A);

// w is the visible share of the coin's width, 1 when seen face on. Below 0.12 a flat face would be
// too thin to draw, so the coin's edge is shown as a narrow bar.
void Coin(Canvas& c, V2 o, float r, float w) {
    if (w < 0.12f) {
        Part(c, Box(o, {3, r}, 3), kCoinEdge, Look{2, false});
        Flat(c, Box(o + V2{-1, 0}, {1, r - 4}, 1), Light(kCoin, 0.4f), 0);
        return;
    }
    // The rim peeks out further as the coin turns: at w = 0.5 the edge lies 1.75 pixels to the
    // side, and at w = 1 it is hidden behind the face.
    float th = 3.5f * (1 - w);
    Part(c, Ellipse(o + V2{th, 0}, r * w, r), kCoinEdge, Look{2, false});
    Part(c, Ellipse(o, r * w, r), kCoin);
    // A ring 2 pixels wide made from two ellipses. The inner radius r * w * 0.72 - 2 has to stay
    // positive; for r = 17 and w = 0.5 it is 4.1.
    c.Fill(Sub(Ellipse(o, r * w * 0.72f, r * 0.72f), Ellipse(o, r * w * 0.72f - 2, r * 0.72f - 2)),
           Dark(kCoin, 0.3f));
    Shape st = Star({0, 0}, r * 0.45f, r * 0.2f, 5, 0, 1);
    // Squeeze the emboss with the face; the distance shrinks by at most w.
    Shape squeezed{[f = st.d, o, w](V2 p) {
                       return f({(p.x - o.x) / w, p.y - o.y}) * w;
                   },
                   {o.x - r, o.y - r, o.x + r, o.y + r}};
    c.Fill(squeezed, Dark(kCoin, 0.25f));
}

void Bubble(Canvas& c, V2 o, float r, Col tint) {
    c.Fill(Circle(o, r), Alpha(tint, 0.35f));
    c.Fill(Ring(o, r - 1, 2.5f), Hex(0xFFFFFF, 0.9f));
    c.Fill(Arc(o, r - 5, 3, -150 * kDeg, -110 * kDeg), Hex(0xFFFFFF, 0.8f));
}

void Hourglass(Canvas& c, V2 o, float s) {
    // Maps design coordinates centred on o to the canvas. Sizes passed next to P have to be
    // multiplied by s separately.
    auto P = [&](V2 p) { return o + p * s; };
    Part(c, Poly({P({-11, -14}), P({11, -14}), P({2, 0}), P({11, 14}), P({-11, 14}), P({-2, 0})}),
         Hex(0xCFF3FF, 0.9f), Look{2, false, -1, -1, Hex(0x3C6E91)});
    Flat(c, Poly({P({-6, -7}), P({6, -7}), P({0, -1})}), Hex(0xFFB13B), 0);
    Flat(c, Poly({P({0, 4}), P({8, 12}), P({-8, 12})}), Hex(0xFFB13B), 0);
    Part(c, Box(P({0, -16}), {14 * s, 3.5f * s}, 2 * s), Hex(0xA8682E));
    Part(c, Box(P({0, 16}), {14 * s, 3.5f * s}, 2 * s), Hex(0xA8682E));
}

// Returns the outline without drawing it, so the pickup can paint a grown copy as the gold rim and
// the plain one on top.
Shape ShieldShape(V2 o, float s) {
    auto P = [&](V2 p) { return o + p * s; };
    return Smooth(Box(P({0, -7}), {15 * s, 9 * s}, 5 * s), Poly({P({-15, -4}), P({15, -4}), P({0, 19})}),
                  6 * s);
}

Shape Magnet(V2 o, float s) {
    auto P = [&](V2 p) { return o + p * s; };
    // The inner cut reaches y = -24, above the outer top at -16, so the result is a U that is open
    // upwards.
    return Sub(Union(Circle(P({0, 4}), 16 * s), Box(P({0, -6}), {16 * s, 10 * s})),
               Union(Circle(P({0, 4}), 7 * s), Box(P({0, -10}), {7 * s, 14 * s})));
}

void MakePickups() {
    for (int i = 0; i < 6; ++i) {
        Canvas c(40, 40);
        // Widths for the six frames are 1, 0.87, 0.5, 0, 0.5 and 0.87. That is half a turn, and
        // since both faces look alike it loops as a full spin.
        Coin(c, {20, 20}, 17, std::fabs(std::cos(i * kPi / 6)));
        Save("coin_" + std::to_string(i), c);
    }
    AddAnim("coin_spin", "coin", 6, 10, true);
    {
        Canvas c(48, 48);
        Part(c, Star({24, 26}, 22, 10.5f, 5, 0, 3), Hex(0xFFD93D));
        Flat(c, Ellipse({20, 26}, 2, 3), kInk, 0);
        Flat(c, Ellipse({28, 26}, 2, 3), kInk, 0);
        Save("star", c);
    }
    {
        Canvas c(48, 48);
        Bubble(c, {24, 24}, 22, Hex(0x7FD4FF));
        Sword(c, Xf{}, {14, 34}, -45, 22);
        Save("sword_pickup", c);
    }
    {
        Canvas c(48, 48);
        Bubble(c, {24, 24}, 22, Hex(0xFFB36B));
        // Three knives fan out from almost the same grip at -85, -60 and -35 degrees.
        for (int k = -1; k <= 1; ++k) Knife(c, Xf{}, V2{16.f + k * 4, 33}, -60 + k * 25.f, 1.1f);
        Save("knife_pickup", c);
    }
    {
        Canvas c(48, 48);
        Part(c, Magnet({24, 24}, 1), Hex(0xE8413C));
        Part(c, Box({12.5f, 9}, {4.5f, 4}, 1.5f), kSteel, Look{2, false});
        Part(c, Box({35.5f, 9}, {4.5f, 4}, 1.5f), kSteel, Look{2, false});
        Save("magnet", c);
    }
    {
        Canvas c(48, 48);
        Part(c, Grow(ShieldShape({24, 22}, 1), 2.5f), kGold, Look{2, false});
        Part(c, ShieldShape({24, 22}, 1), Hex(0x3D7BE0));
        Flat(c, Box({24, 20}, {2.5f, 10}, 1), kWhite, 0);
        Flat(c, Box({24, 17}, {8, 2.5f}, 1), kWhite, 0);
        Save("shield", c);
    }
    {
        Canvas c(48, 48);
        Hourglass(c, {24, 24}, 1.15f);
        Save("slow_time", c);
    }
    {
        Canvas c(40, 40);
        Part(c, Heart({20, 19}, 14), Hex(0xFF4D6A));
        Save("heart", c);
    }
    {
        Canvas c(128, 128);
        c.Fill(Circle({64, 64}, 60), Hex(0x7FD4FF, 0.22f));
        c.Fill(Ring({64, 64}, 59, 3), Hex(0xBFEAFF, 0.85f));
        c.Fill(Arc({64, 64}, 50, 5, -150 * kDeg, -105 * kDeg), Hex(0xFFFFFF, 0.7f));
        Save("shield_aura", c);
    }
}

// ---------------------------------------------------------------- level objects

const Col kWood = Hex(0xC98B4A), kStone = Hex(0x9AA3B2);

void Crate(Canvas& c, bool cracked) {
    Col w = Hex(0xD8903E);
    Part(c, Box({32, 32}, {29, 29}, 5), w);
    c.Fill(Sub(Box({32, 32}, {23, 23}, 2), Box({32, 32}, {19, 19}, 1)), Dark(w, 0.35f));
    Part(c, Box({32, 32}, {3.5f, 28}, 1, 45 * kDeg), Dark(w, 0.1f), Look{1.5f, false});
    for (V2 p : {V2{9, 9}, V2{55, 9}, V2{9, 55}, V2{55, 55}}) Flat(c, Circle(p, 2.2f), Hex(0x6B4A2A), 0);
    // The cracks are added on top of the same crate, so the two images line up exactly when one
    // replaces the other.
    if (cracked) {
        std::vector<V2> cr = {{30, 4}, {34, 16}, {27, 26}, {36, 36}, {30, 48}, {35, 60}};
        for (size_t i = 0; i + 1 < cr.size(); ++i) Flat(c, Capsule(cr[i], cr[i + 1], 1.8f), Hex(0x3A2414), 0);
        Flat(c, Capsule({27, 26}, {14, 22}, 1.4f), Hex(0x3A2414), 0);
        Flat(c, Capsule({36, 36}, {50, 42}, 1.4f), Hex(0x3A2414), 0);
        Flat(c, Poly({{52, 3}, {61, 3}, {61, 14}}), Hex(0x3A2414, 0.85f), 0);
    }
}

void Portal(Canvas& c, V2 o, float rx, float ry, float phase, Col a, Col b) {
    c.Draw(Ellipse(o, rx, ry), [=](V2 p) {
        V2 q{(p.x - o.x) / rx, (p.y - o.y) / ry};
        float r = Len(q), ang = std::atan2(q.y, q.x);
        // Three spiral arms whose angle also depends on the radius. The factor on ang must be a
        // whole number, otherwise a seam shows at the left where atan2 jumps from pi to -pi. The
        // mix below fades with 1 - r, so the swirl vanishes at the rim.
        float sw = 0.5f + 0.5f * std::sin(ang * 3 + r * 9 - phase);
        return Mix(Mix(b, a, Clamp(r * 1.2f, 0, 1)), kWhite, sw * 0.25f * (1 - r));
    });
    for (int k = 0; k < 3; ++k) {
        float a0 = phase + k * 2.1f;
        c.Fill(Apply(Arc({0, 0}, rx * 0.6f, 3, a0, a0 + 1.3f, 0.8f), Xf{o, 0, 1}), Hex(0xFFFFFF, 0.5f));
    }
}

void MakeObjects() {
    for (int on = 0; on < 2; ++on) {
        Canvas c(64, 128);
        Part(c, Box({22, 120}, {13, 5}, 3), kStone);
        Part(c, Capsule({22, 116}, {22, 18}, 3), Hex(0x8A5A32), Look{2, false});
        Part(c, Circle({22, 16}, 5), kGold);
        if (on) {
            c.Fill(Circle({36, 34}, 24), Hex(0xFFF3A0, 0.25f));
            Part(c, Poly({{25, 22}, {44, 20}, {58, 30}, {44, 38}, {25, 44}}), Hex(0x3FC26B));
            Part(c, Star({38, 31}, 7, 3.2f, 5, 0, 1), Hex(0xFFE15A), Look{1.5f, false});
        } else {
            Part(c, Poly({{25, 84}, {40, 88}, {46, 100}, {36, 104}, {25, 108}}), Hex(0x9AA5B1));
        }
        Save(on ? "checkpoint_on" : "checkpoint_off", c);
    }
    for (int f = 0; f < 4; ++f) {
        Canvas c(128, 192);
        Shape arch = Union(Box({64, 122}, {54, 66}, 10), Circle({64, 70}, 54));
        Part(c, arch, kStone);
        for (V2 p :
             {V2{20, 170}, V2{108, 150}, V2{28, 100}, V2{100, 96}, V2{64, 22}, V2{26, 60}, V2{102, 58}})
            Part(c, Box(p, {8, 5}, 2), Light(kStone, 0.2f), Look{1.5f, false});
        Flat(c, Union(Box({64, 130}, {38, 56}, 4), Circle({64, 78}, 38)), Hex(0x2A1F3A), 0);
        // Four steps of a quarter turn make the phase run through one full circle, so goal_3 leads
        // back into goal without a jump.
        Portal(c, {64, 112}, 36, 70, f * kPi / 2, Hex(0x6A3DE8), Hex(0x53E3FF));
        Part(c, Box({64, 188}, {62, 5}, 3), Dark(kStone, 0.1f));
        Part(c, Star({64, 26}, 12, 5.5f, 5, 0, 1.5f), Hex(0xFFD93D));
        // The first frame is called goal, without a number, so it can also stand alone as a still
        // image.
        Save(f == 0 ? "goal" : "goal_" + std::to_string(f), c);
    }
    // Added by hand because AddAnim would ask for goal_0, which is not a saved name.
    gAnims.push_back({"goal_swirl", {"goal", "goal_1", "goal_2", "goal_3"}, 8, true});
    {
        Canvas c(64, 64);
        Part(c, Box({32, 58}, {32, 6}, 2), Hex(0x5D6678));
        for (int i = 0; i < 3; ++i) {
            float x = 11 + i * 21.f;
            Part(c, Grow(Poly({{x - 8, 53}, {x + 8, 53}, {x, 20}}), 1.5f), Hex(0xD3DBE6));
            Flat(c, Poly({{x, 22}, {x + 7, 52}, {x + 1, 52}}), Hex(0xA9B4C4), 0);
        }
        Save("spikes", c);
    }
    {
        Canvas c(64, 64);
        Part(c, Grow(Poly({{10, 22}, {24, 8}, {44, 7}, {56, 20}, {57, 44}, {44, 56}, {20, 56}, {8, 42}}), 3),
             Hex(0x8F96A3));
        for (auto [a, b] :
             {std::pair<V2, V2>{{24, 20}, {32, 30}}, {{32, 30}, {28, 40}}, {{32, 30}, {44, 34}}})
            Flat(c, Capsule(a, b, 1.4f), Hex(0x4F5563), 0);
        Flat(c, Circle({44, 46}, 3), Dark(Hex(0x8F96A3), 0.2f), 0);
        Save("falling_stone", c);
    }
    for (int kind = 0; kind < 3; ++kind) {  // closed, open, teleport
        Canvas c(96, 128);
        Col frame = kind == 2 ? Hex(0x8C6BD6) : kStone;
        // The door kinds share the same frame and opening, so the images can be swapped in place.
        Shape outer = Union(Box({48, 84}, {42, 42}, 4), Circle({48, 46}, 42));
        Shape inner = Union(Box({48, 88}, {30, 38}, 2), Circle({48, 50}, 30));
        Part(c, outer, frame);
        Flat(c, inner, Hex(0x241A33), 2);
        if (kind == 0) {
            Part(c, inner, Hex(0xA8682E), Look{2, true});
            // Intersecting with the opening trims the boards to the arch, so they follow its curve
            // at the top.
            for (float x : {33.f, 48.f, 63.f})
                Flat(c, Inter(inner, Box({x, 80}, {1.2f, 60})), Dark(Hex(0xA8682E), 0.4f), 0);
            for (float y : {56.f, 104.f})
                Part(c, Inter(Grow(inner, -1), Box({48, y}, {40, 4})), Hex(0x5D6678), Look{1.5f, false});
            Part(c, Circle({66, 84}, 4), kGold, Look{1.5f, false});
        } else if (kind == 1) {
            c.FillV(inner, Hex(0x3A2C55), Hex(0x120C1C), 20, 126);
            Part(c, Poly({{18, 126}, {30, 118}, {30, 30}, {18, 22}}), Hex(0xA8682E));
            c.Fill(Box({48, 124}, {30, 3}), Hex(0xFFE9A0, 0.5f));
        } else {
            Portal(c, {48, 86}, 29, 40, 0.6f, Hex(0xC04DFF), Hex(0xFFD1F7));
            for (V2 p : {V2{12, 90}, V2{84, 90}, V2{48, 9}})
                Part(c, Star(p, 6, 2.5f, 4, 0, 0.5f), Hex(0xFFE15A), Look{1.5f, false});
        }
        Save(kind == 0 ? "door_closed" : kind == 1 ? "door_open" : "teleport_door", c);
    }
    {
        Canvas c(64, 64);
        Part(c, Box({32, 32}, {28, 28}, 6), Hex(0x8FE3FF, 0.85f), Look{2, true, -1, -1, Hex(0x2D7FB0)});
        for (int i = 0; i < 8; ++i) {
            // Walks t from 0 to 4 round a square, one unit per side, which places eight dots
            // evenly. For i = 3, t = 1.5 lies on the right side at (50, 14 + 0.5 * 36) = (50, 32).
            float t = i / 8.f * 4;
            V2 a = t < 1   ? V2{14 + t * 36, 14}
                   : t < 2 ? V2{50, 14 + (t - 1) * 36}
                   : t < 3 ? V2{50 - (t - 2) * 36, 50}
                           : V2{14, 50 - (t - 3) * 36};
            Flat(c, Circle(a, 2.2f), Hex(0xFFFFFF, 0.9f), 0);
        }
        Flat(c, Poly({{20, 44}, {40, 18}, {46, 18}, {26, 44}}), Hex(0xFFFFFF, 0.45f), 0);
        Save("vanishing_box", c);
    }
    {
        Canvas c(192, 32);
        Part(c, Box({96, 16}, {93, 13}, 7), kWood);
        for (float x : {48.f, 96.f, 144.f}) Flat(c, Box({x, 16}, {1, 10}), Dark(kWood, 0.4f), 0);
        for (float x : {12.f, 180.f}) {
            Part(c, Box({x, 16}, {9, 13}, 5), Hex(0x7B8FA8), Look{2, false});
            Flat(c, Circle({x, 16}, 2.5f), Hex(0xDDE6F0), 1);
        }
        Save("moving_platform", c);
    }
    for (int k = 0; k < 2; ++k) {
        Canvas c(64, 64);
        Crate(c, k == 1);
        Save(k ? "breakable_box_cracked" : "breakable_box", c);
    }
    {
        Canvas c(64, 64);
        Part(c, Box({32, 50}, {4, 13}, 2), Hex(0x8A5A32), Look{2, false});
        Part(c, Box({32, 24}, {28, 17}, 5), kWood);
        for (float y : {17.f, 24.f, 31.f})
            Flat(c, Capsule({14, y}, {y == 31.f ? 36.f : 50.f, y}, 1.6f), Hex(0x6B3E1F), 0);
        Save("sign", c);
    }
    {
        // Villager facing left, hero-sized.
        Canvas c(96, 128);
        Col robe = Hex(0x6FBF4A), hat = Hex(0x9C5B2E);
        Part(c, Capsule({58, 96}, {66, 118}, 4), Hex(0x8A5A32), Look{2, false});
        Part(c, Grow(Poly({{36, 70}, {60, 70}, {66, 118}, {30, 118}}), 3), robe);
        Part(c, Box({48, 92}, {17, 3}, 1.5f), kGrip, Look{1.5f, false});
        Part(c, Box({38, 120}, {7, 4}, 3.5f), kBoot);
        Part(c, Box({56, 120}, {7, 4}, 3.5f), kBoot);
        Part(c, Circle({46, 52}, 18), kSkin);
        Part(c, Smooth(Ellipse({40, 66}, 12, 9), Circle({38, 58}, 6), 6), Hex(0xF4F4F4));
        Eye(c, {34, 48}, 3.5f);
        Eye(c, {44, 48}, 3.5f);
        Part(c, Ellipse({37, 55}, 4, 3), Hex(0xFFB38A), Look{1.5f, false});
        Part(c, Ellipse({48, 38}, 26, 6), hat);
        Part(c, Box({48, 28}, {14, 12}, 5), hat);
        Part(c, Box({48, 35}, {14.5f, 2.5f}, 1), Hex(0xE8413C), Look{1.5f, false});
        Part(c, Capsule({34, 78}, {26, 90}, 4), robe, Look{2, false});
        Part(c, Circle({26, 91}, 4.5f), kSkin, Look{1.5f, false});
        Save("npc", c);
    }
}

// ---------------------------------------------------------------- tiles

struct TileDef {
    std::string name;
    bool solid;
    std::function<void(Canvas&)> draw;
};

// Spots may cross the left and right edges, where wrapping completes them, but their centres keep
// 7 pixels away from top and bottom. The seed fixes the pattern, so a tile looks the same in each
// run.
void Speckle(Canvas& c, uint64_t seed, int n, Col a, Col b, float r0, float r1, float ymin = 0) {
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        V2 p{rng.R(0, 64), rng.R(std::max(ymin, 7.f), 57)};
        float rx = rng.R(r0, r1), ry = rx * rng.R(0.55f, 0.85f);
        c.Fill(Ellipse(p, rx, ry), rng.F() < 0.5f ? a : b);
    }
}

// Fills the tile with a single colour, then scatters nine spots. The tile must still wrap at this
// point so spots on the side edges carry over.
void Dirt(Canvas& c, Col base, uint64_t seed) {
    c.Rows(base, base);
    Speckle(c, seed, 9, Dark(base, 0.22f), Light(base, 0.14f), 2.5f, 5);
}

void Bricks(Canvas& c, Col base) {
    c.Rows(Dark(base, 0.3f), Dark(base, 0.36f));
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 2; ++k) {
            // The second row is shifted by half a brick, so its last brick is centred on x = 64
            // and wrapping supplies its other half on the left. Bricks are 29 pixels wide on a 32
            // pixel pitch; the 3 pixels between them show the dark background as mortar.
            float x = k * 32.f + (row ? 16.f : 0.f) + 16, y = row * 32.f + 16;
            Part(c, Box({x, y}, {14.5f, 14.5f}, 4), Mix(base, Light(base, 0.1f), float((row + k) % 2)),
                 Look{0, true, 3, 5});
        }
}

void GrassCap(Canvas& c, Col grass, float depth) {
    // Keeps the cap from showing again at the tile's bottom. The setting stays off afterwards, so
    // whatever has to wrap vertically must be drawn before this call.
    c.wrapY = false;
    // Uses the height below the wavy line as its distance. Three whole waves fit into 64 pixels,
    // so the right edge meets the left edge of the next tile.
    Shape cap{[=](V2 p) { return p.y - (depth + 3 * std::sin(p.x / 64 * 2 * kPi * 3)); },
              {-8, -8, 72, depth + 6}};
    Part(c, cap, grass, Look{2, false});
    c.Fill(Box({32, 2.5f}, {40, 2.5f}), Light(grass, 0.35f));
}

std::vector<TileDef> Tiles() {
    // The lambdas below outlive these locals, so they capture the colours by copy. The position in
    // the list becomes the tile's id and its cell in the sheet, so new tiles belong at the end;
    // inserting one earlier renumbers those after it.
    const Col dirt = Hex(0xA8683A), grass = Hex(0x6BCB3A), stone = Hex(0x9AA3B2), sand = Hex(0xF0C878);
    return {
        {"ground_top", true,
         [=](Canvas& c) {
             Dirt(c, dirt, 1);
             GrassCap(c, grass, 17);
         }},
        {"ground_fill", true, [=](Canvas& c) { Dirt(c, dirt, 2); }},
        {"stone_top", true,
         [=](Canvas& c) {
             // The bricks are drawn while vertical wrapping is on; it is then turned off so the
             // bright slab stays at the top.
             Bricks(c, stone);
             c.wrapY = false;
             Part(c, Box({32, 7}, {34, 8}, 0), Light(stone, 0.25f), Look{2, false});
             c.Fill(Box({32, 1.5f}, {34, 1.5f}), Light(stone, 0.6f));
         }},
        {"stone_fill", true, [=](Canvas& c) { Bricks(c, stone); }},
        {"platform_thin", true,
         [=](Canvas& c) {
             c.wrap = false;
             // The box runs from -2 to 66, so its 2 pixel side outlines fall outside the tile and
             // neighbouring platforms join without a line between them.
             Part(c, Box({32, 10}, {34, 9}, 0), kWood);
             for (float x : {16.f, 48.f}) Flat(c, Box({x, 10}, {1, 6}), Dark(kWood, 0.4f), 0);
             for (float x : {8.f, 56.f}) Flat(c, Circle({x, 10}, 1.8f), Hex(0x6B4A2A), 0);
         }},
        {"sand_top", true,
         [=](Canvas& c) {
             Dirt(c, sand, 3);
             GrassCap(c, Light(sand, 0.25f), 10);
         }},
        {"sand_fill", true, [=](Canvas& c) { Dirt(c, sand, 4); }},
        {"ice_top", true,
         [=](Canvas& c) {
             Dirt(c, Hex(0x8FD8F5), 5);
             GrassCap(c, Hex(0xF2FBFF), 12);
         }},
        {"dirt_back", false, [=](Canvas& c) { Dirt(c, Dark(dirt, 0.45f), 6); }},
        {"stone_back", false, [=](Canvas& c) { Bricks(c, Dark(stone, 0.4f)); }},
        {"grass_tuft", false,
         [=](Canvas& c) {
             c.wrap = false;
             for (int i = -2; i <= 2; ++i)
                 Part(c, Capsule({32.f + i * 6, 63}, {32.f + i * 9, 40.f + std::abs(i) * 5}, 3, 1), grass,
                      Look{1.5f, false});
         }},
        {"flower", false,
         [=](Canvas& c) {
             c.wrap = false;
             Part(c, Capsule({32, 63}, {32, 38}, 2), Hex(0x3E9E3E), Look{1.5f, false});
             for (int i = 0; i < 5; ++i)
                 Part(c, Circle(V2{32, 32} + Dir(i * 2 * kPi / 5) * 7, 5), Hex(0xFF7AB6), Look{1.5f, false});
             Part(c, Circle({32, 32}, 4.5f), Hex(0xFFD93D), Look{1.5f, false});
         }},
        {"bush", false,
         [=](Canvas& c) {
             c.wrap = false;
             Part(c,
                  Union({Circle({18, 50}, 13), Circle({34, 42}, 17), Circle({48, 50}, 13),
                         Box({33, 58}, {26, 5}, 3)}),
                  Hex(0x49B342));
         }},
        {"cactus", false,
         [=](Canvas& c) {
             c.wrap = false;
             Col g = Hex(0x5DB24A);
             Part(c, Capsule({18, 40}, {18, 26}, 5), g);
             Part(c, Capsule({18, 42}, {30, 42}, 5), g, Look{2, false});
             Part(c, Capsule({46, 34}, {46, 22}, 5), g);
             Part(c, Capsule({46, 36}, {34, 36}, 5), g, Look{2, false});
             Part(c, Capsule({32, 63}, {32, 12}, 8), g);
         }},
        {"rock", false,
         [=](Canvas& c) {
             c.wrap = false;
             Part(c, Grow(Poly({{12, 62}, {16, 46}, {30, 38}, {48, 42}, {54, 62}}), 2), kStone);
         }},
        {"fence", false,
         [=](Canvas& c) {
             c.wrap = false;
             for (float x : {14.f, 50.f})
                 Part(c, Grow(Poly({{x - 5, 63}, {x + 5, 63}, {x + 5, 30}, {x, 24}, {x - 5, 30}}), 1), kWood);
             // The rails reach 1 pixel past both sides with their outlines outside the tile, so a
             // row of fence tiles reads as one fence.
             for (float y : {38.f, 52.f})
                 Part(c, Box({32, y}, {33, 3.5f}, 1.5f), Light(kWood, 0.1f), Look{2, false});
         }},
    };
}

void MakeTiles(const std::filesystem::path& tilesetDir) {
    auto defs = Tiles();
    // Rounds up to whole rows: 16 tiles need 2 rows of 8, and a 17th would start a third.
    const int cols = 8, rows = int((defs.size() + cols - 1) / cols);
    Canvas sheet(cols * 64, rows * 64);
    for (size_t i = 0; i < defs.size(); ++i) {
        Canvas c(64, 64);
        // Tiles start with wrapping on in both directions; a draw function may turn it off for
        // itself, since each gets a fresh canvas.
        c.wrap = true;
        defs[i].draw(c);
        // Tile i sits in column i % 8 and row i / 8, so tile 10 starts at (128, 64). The ids
        // written below count in the same order, which ties each name and solid flag to the right
        // picture.
        int ox = int(i % cols) * 64, oy = int(i / cols) * 64;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                sheet.px[size_t(oy + y) * sheet.w + ox + x] = c.px[size_t(y) * 64 + x];
        Save(defs[i].name, c);
    }
    SDL_Surface* s = ToSurface(sheet, false);
    // Written directly instead of through Save, so the combined image stays out of the manifest
    // and the contact sheet.
    WriteSurface(s, gSpriteDir / "tiles.png");
    std::ofstream o(tilesetDir / "terrain.tsj");
    o << "{\n  \"type\": \"tileset\",\n  \"version\": \"1.10\",\n  \"tiledversion\": \"1.10.2\",\n"
      << "  \"name\": \"terrain\",\n  \"image\": \"../sprites/tiles.png\",\n"
      << "  \"imagewidth\": " << sheet.w << ",\n  \"imageheight\": " << sheet.h << ",\n"
      << "  \"tilewidth\": 64,\n  \"tileheight\": 64,\n  \"margin\": 0,\n  \"spacing\": 0,\n"
      << "  \"columns\": " << cols << ",\n  \"tilecount\": " << defs.size() << ",\n  \"tiles\": [\n";
    for (size_t i = 0; i < defs.size(); ++i) {
        o << "    {\"id\": " << i
          << ", \"properties\": [{\"name\": \"name\", \"type\": \"string\", \"value\": \"" << defs[i].name
          << "\"}, {\"name\": \"solid\", \"type\": \"bool\", \"value\": "
          << (defs[i].solid ? "true" : "false") << "}]}" << (i + 1 < defs.size() ? "," : "") << "\n";
    }
    o << "  ]\n}\n";
    // A failed open also leaves the stream in a failed state, so this single test reports that
    // case as well as a failed write.
    if (!o) {
        std::fprintf(stderr, "make_sprites: cannot write %s\n", (tilesetDir / "terrain.tsj").c_str());
        gFailed = true;
    }
}

// ---------------------------------------------------------------- backgrounds

// Horizon line as a sum of whole waves across the width, so the layer wraps.
Shape Hills(float w, float base, std::vector<std::array<float, 3>> waves, float bottom) {
    return {[=](V2 p) {
                float y = base;
                // Each wave is {count across the width, height, phase}. A count that is not whole
                // would break the match between left and right edge. With w = 1280 and the wave
                // {2, 30, 0}, x = 160 is an eighth of the width, sin(pi / 2) = 1, and the line
                // lies 30 below base.
                for (auto& k : waves) y += k[1] * std::sin(2 * kPi * k[0] * p.x / w + k[2]);
                // Negative below the line, so the ground is the inside. The vertical gap
                // overstates the true distance on a slope, and 0.85 scales it down a little so
                // edges stay smooth.
                return (y - p.y) * 0.85f;
            },
            {-8, 0, w + 8, bottom}};
}

void Cloud(Canvas& c, V2 o, float s, float alpha = 1) {
    Shape cl = Union({Circle(o + V2{-30, 8} * s, 22 * s), Circle(o + V2{0, -6} * s, 30 * s),
                      Circle(o + V2{32, 6} * s, 22 * s), Box(o + V2{0, 16} * s, {52 * s, 14 * s}, 14 * s)});
    // Draws a soft blue copy underneath, then the white body, then a tinted strip along its lower
    // edge. alpha scales the three together, which makes distant clouds fainter.
    c.Fill(Move(cl, {0, 6 * s}), Hex(0x7FB8E0, 0.25f * alpha));
    c.Fill(cl, Hex(0xFFFFFF, alpha));
    c.Fill(Sub(cl, Move(cl, {0, -10 * s})), Hex(0xDDEFFC, alpha));
}

void Pine(Canvas& c, V2 base, float h, Col col, bool line = false) {
    Shape t = Union(
        {Grow(Poly({base + V2{-h * 0.32f, -h * 0.18f}, base + V2{h * 0.32f, -h * 0.18f}, base + V2{0, -h}}),
              3),
         Grow(Poly({base + V2{-h * 0.4f, 0}, base + V2{h * 0.4f, 0}, base + V2{0, -h * 0.6f}}), 3)});
    if (line)
        Part(c, t, col, Look{2, false});
    else
        c.Fill(t, col);
}

// base is the foot of the trunk and s scales the whole tree. The crown is painted second and hides
// the top of the trunk.
void RoundTree(Canvas& c, V2 base, float s, Col leaves) {
    Part(c, Capsule(base, base + V2{0, -30 * s}, 5 * s), Hex(0x8A5A32), Look{2, false});
    Part(c,
         Union({Circle(base + V2{0, -44 * s}, 22 * s), Circle(base + V2{-14 * s, -32 * s}, 15 * s),
                Circle(base + V2{14 * s, -32 * s}, 15 * s)}),
         leaves);
}

void MakeBackgrounds() {
    const float W = 1280, H = 720;
    {
        Canvas c(1280, 720);
        // Repeats across the sides so the image can be laid end to end, but not from top to
        // bottom, where sky and ground must not mix. Layers go from far to near, each hill
        // covering the feet of what stands behind it.
        c.wrap = true, c.wrapY = false;
        c.Rows(Hex(0x4FB8F0), Hex(0xD4F3FF));
        c.Fill(Circle({1010, 130}, 70), Hex(0xFFF6C0, 0.35f));
        c.Fill(Circle({1010, 130}, 52), Hex(0xFFF1A6));
        Cloud(c, {180, 150}, 1.3f);
        Cloud(c, {620, 90}, 0.9f);
        Cloud(c, {900, 230}, 1.1f, 0.9f);
        Cloud(c, {1200, 120}, 0.8f);
        c.Fill(Hills(W, 470, {{2, 30, 0}, {5, 14, 1.3f}, {1, 20, 2}}, H), Hex(0xA6E0B9));
        c.Fill(Hills(W, 560, {{3, 26, 0.5f}, {7, 8, 2.2f}}, H), Hex(0x7DCF6A));
        // The tree height repeats the first wave of the hill above. The extra 8 equals the height
        // of its second wave, so the trunk's foot is at or below the hill line wherever it falls.
        // Changing that hill means changing this formula.
        for (float x : {120.f, 420.f, 760.f, 1100.f})
            RoundTree(c, {x, 560 + 26 * std::sin(2 * kPi * 3 * x / W + 0.5f) + 8}, 1.1f, Hex(0x4FB848));
        c.FillV(Hills(W, 640, {{2, 18, 1}, {6, 6, 0.3f}}, H), Hex(0x5CBF3F), Hex(0x3E9E3E), 610, 720);
        Save("bg_sky", c, true);
    }
    {
        Canvas c(1280, 720);
        c.wrap = true, c.wrapY = false;
        c.Rows(Hex(0x7FD3C8), Hex(0xE6F8D8));
        for (int i = 0; i < 5; ++i)
            c.Fill(Poly({{200.f + i * 260, -10},
                         {260.f + i * 260, -10},
                         {120.f + i * 260 + 140, 720},
                         {i * 260.f - 40, 720}}),
                   Hex(0xFFFFFF, 0.08f));
        Rng rng(11);
        for (int i = 0; i < 22; ++i)
            Pine(c, {i * 60.f + rng.R(-10, 10), 520 + rng.R(-20, 20)}, rng.R(180, 260), Hex(0x9ED6B6));
        // The hill has the same colour as the pines before it, so the two merge into one
        // silhouette. Paler colours stand for greater distance.
        c.Fill(Hills(W, 520, {{4, 10, 0}}, H), Hex(0x9ED6B6));
        for (int i = 0; i < 14; ++i)
            Pine(c, {i * 92.f + rng.R(-15, 15), 600 + rng.R(-10, 10)}, rng.R(200, 300), Hex(0x5FAF7C));
        c.Fill(Hills(W, 600, {{3, 12, 1}}, H), Hex(0x5FAF7C));
        for (int i = 0; i < 10; ++i) RoundTree(c, {i * 128.f + 40, 676}, rng.R(1.4f, 2.0f), Hex(0x3E9A4A));
        c.FillV(Hills(W, 660, {{2, 14, 0.3f}, {5, 6, 1}}, H), Hex(0x4BAE3C), Hex(0x2F7A30), 640, 720);
        Save("bg_forest", c, true);
    }
    {
        Canvas c(1280, 720);
        c.wrap = true, c.wrapY = false;
        c.Rows(Hex(0x6EC3F0), Hex(0xFFE3A8));
        c.Fill(Circle({300, 170}, 90), Hex(0xFFF6D0, 0.35f));
        c.Fill(Circle({300, 170}, 66), Hex(0xFFF3B8));
        Cloud(c, {760, 120}, 0.8f, 0.8f);
        for (auto [x, w, h] : {std::array<float, 3>{140, 130, 150}, {600, 180, 110}, {1000, 110, 170}})
            Part(
                c,
                Grow(Poly({{x - w, 540}, {x - w * 0.7f, 540 - h}, {x + w * 0.7f, 540 - h}, {x + w, 540}}), 6),
                Hex(0xE8A46A), Look{0, true, 14, 10});
        c.Fill(Hills(W, 540, {{2, 18, 0}, {5, 8, 1}}, H), Hex(0xF2C27A));
        c.Fill(Hills(W, 600, {{3, 22, 2}, {1, 14, 0}}, H), Hex(0xF0B762));
        for (float x : {230.f, 700.f, 1150.f}) {
            // Repeats both waves of the dune above and adds 10, which sinks each cactus a little
            // into the sand.
            float y = 600 + 22 * std::sin(2 * kPi * 3 * x / W + 2) + 14 * std::sin(2 * kPi * x / W) + 10;
            Col g = Hex(0x6FB85A);
            Part(c, Capsule({x, y}, {x, y - 110}, 14), g);
            Part(c, Capsule({x - 4, y - 50}, {x - 34, y - 50}, 10), g, Look{2, false});
            Part(c, Capsule({x - 34, y - 50}, {x - 34, y - 80}, 10), g, Look{2, false});
            Part(c, Capsule({x + 4, y - 70}, {x + 30, y - 70}, 10), g, Look{2, false});
            Part(c, Capsule({x + 30, y - 70}, {x + 30, y - 98}, 10), g, Look{2, false});
        }
        c.FillV(Hills(W, 665, {{2, 12, 1}, {4, 6, 0}}, H), Hex(0xE9A94F), Hex(0xC9873A), 640, 720);
        Save("bg_desert", c, true);
    }
    {
        // Wrapping stays off here: the menu picture has a castle and light rays centred on it and
        // is one whole scene.
        Canvas c(1280, 720);
        c.Rows(Hex(0x5D7BFF), Hex(0xFFC7DD));
        for (int i = 0; i < 12; ++i) {
            // Twelve thin rays fan from left to right over the upper half, one every 180 / 11
            // degrees. Their length of 1400 carries them past the corners of the canvas.
            float a = -kPi + i * kPi / 11;
            c.Fill(
                Poly(
                    {{640, 430}, V2{640, 430} + Dir(a - 0.05f) * 1400, V2{640, 430} + Dir(a + 0.05f) * 1400}),
                Hex(0xFFFFFF, 0.07f));
        }
        Cloud(c, {170, 140}, 1.2f);
        Cloud(c, {1110, 110}, 1.0f);
        Cloud(c, {900, 260}, 0.7f, 0.85f);
        c.Fill(Hills(W, 500, {{2, 24, 1}, {5, 10, 0}}, H), Hex(0xB39DF0));
        // Castle on the hill.
        Col wall = Hex(0x8E7CD9);
        for (float x : {540.f, 740.f}) {
            c.Fill(Box({x, 360}, {34, 130}, 4), wall);
            c.Fill(Poly({{x - 44, 236}, {x + 44, 236}, {x, 150}}), Hex(0xE8413C));
        }
        c.Fill(Box({640, 410}, {110, 90}, 4), wall);
        for (int i = 0; i < 6; ++i) c.Fill(Box({548.f + i * 37, 316}, {11, 14}, 2), wall);
        c.Fill(Box({640, 280}, {40, 140}, 4), Light(wall, 0.08f));
        c.Fill(Poly({{588, 146}, {692, 146}, {640, 40}}), Hex(0xFF5A4E));
        c.Fill(Union(Box({640, 470}, {26, 36}, 2), Circle({640, 434}, 26)), Hex(0x4A3A8A));
        for (V2 p : {V2{540, 300}, V2{740, 300}, V2{640, 220}}) c.Fill(Box(p, {8, 14}, 6), Hex(0xFFE59A));
        // These nearer hills follow the castle so that they hide the lower ends of its walls.
        c.Fill(Hills(W, 560, {{1, 30, 3}, {3, 14, 1}}, H), Hex(0x77C85B));
        c.FillV(Hills(W, 640, {{2, 20, 0}, {5, 8, 2}}, H), Hex(0x5CBF3F), Hex(0x3E9E3E), 610, 720);
        for (float x : {80.f, 260.f, 1020.f, 1210.f}) RoundTree(c, {x, 650}, 1.5f, Hex(0x45AE45));
        Save("bg_menu", c, true);
    }
}

// ---------------------------------------------------------------- effects

Shape Sparkle(V2 o, float r, float thin) {
    // A star with four points; thin is the ratio of the notches to the tips, so smaller values
    // give sharper rays.
    return Star(o, r, r * thin, 4, 0, r * 0.05f);
}

void MakeEffects() {
    {
        Canvas c(32, 32);
        c.Fill(Circle({16, 16}, 10), Hex(0xFFF3A0, 0.45f));
        c.Fill(Sparkle({16, 16}, 15, 0.22f), Hex(0xFFE66B));
        c.Fill(Sparkle({16, 16}, 9, 0.25f), kWhite);
        Save("particle_spark", c);
    }
    {
        Canvas c(32, 32);
        c.Draw(Circle({16, 16}, 15), [](V2 p) {
            float r = Len(p - V2{16, 16}) / 15;
            // The opacity falls with the square of the distance, 0.9 in the middle and 0.675
            // halfway out, so the puff has a soft edge without an outline.
            return Hex(0xD9C2A0, 0.9f * (1 - r * r));
        });
        Save("particle_dust", c);
    }
    {
        Canvas c(24, 24);
        c.Fill(Sparkle({12, 12}, 11, 0.25f), Hex(0xFFC83D));
        c.Fill(Sparkle({12, 12}, 6, 0.3f), Hex(0xFFFBE0));
        Save("particle_coin_sparkle", c);
    }
    {
        Canvas c(24, 24);
        Part(c, Star({12, 13}, 10, 4.6f, 5, 0, 1), Hex(0xFFD93D), Look{1.5f, false});
        Save("particle_star", c);
    }
    for (int f = 0; f <= 4; ++f) {
        Canvas c(96, 96);
        // f = 0 is the still image puff; 1 to 4 become puff_0 to puff_3. Their sizes grow through
        // 0.63, 0.81, 0.99 and 1.17 while the opacity falls through 1, 0.78, 0.56 and 0.34.
        float g = f == 0 ? 0.7f : 0.45f + f * 0.18f;
        float a = f == 0 ? 1.f : 1.f - (f - 1) * 0.22f;
        // Created anew for each frame, so each one gets the same seven bumps and the cloud appears
        // to swell instead of flicker.
        Rng rng(7);
        for (int i = 0; i < 7; ++i) {
            float ang = i * 2 * kPi / 7 + rng.R(-0.3f, 0.3f);
            V2 p = V2{48, 50} + Dir(ang) * (16 * g + 4);
            float r = rng.R(10, 15) * g;
            Part(c, Circle(p, r), Hex(0xF2F0F7), Look{2, true, -1, -1, Hex(0x9A95B0)});
        }
        Part(c, Circle({48, 48}, 18 * g), Hex(0xFFFFFF), Look{0, true});
        // Pixels are premultiplied, so fading the finished picture means scaling all four
        // channels. Fading each part instead would let overlapping parts show through.
        for (Col& px : c.px) px = {px.r * a, px.g * a, px.b * a, px.a * a};
        Save(f == 0 ? "puff" : "puff_" + std::to_string(f - 1), c);
    }
    AddAnim("puff", "puff", 4, 12, false);
}

// ---------------------------------------------------------------- UI

const Col kIconLine = Hex(0x2A2440);

void IconPart(Canvas& c, const Shape& s, Col fill = kWhite) {
    c.Fill(Move(Grow(s, 3), {0, 3}), Hex(0x000000, 0.25f));
    // Nearly white fills, with channels adding up to more than 2.9, are drawn without shading so
    // they stay clean white; coloured ones get the bands.
    Part(c, s, fill, Look{3, fill.r + fill.g + fill.b > 2.9f ? false : true, -1, -1, kIconLine});
}

Shape Arrow(V2 o, float s, float ang) {
    std::vector<V2> v = {{-16, -6}, {2, -6}, {2, -16}, {20, 0}, {2, 16}, {2, 6}, {-16, 6}};
    // Turns the corner points rather than the finished shape; the unturned arrow points right.
    for (V2& p : v) p = o + Rot(p * s, ang);
    return Grow(Poly(v), 2 * s);
}

// Draws the named symbol centred on o. The designs reach roughly 20 units from the centre, so s =
// 1 suits a 64 pixel image. A name that matches no branch draws no symbol.
void Icon(Canvas& c, const std::string& kind, V2 o, float s) {
    auto P = [&](V2 p) { return o + p * s; };
    if (kind == "play")
        IconPart(c, Grow(Poly({P({-10, -15}), P({16, 0}), P({-10, 15})}), 3 * s));
    else if (kind == "next") {
        IconPart(c, Union(Grow(Poly({P({-16, -13}), P({4, 0}), P({-16, 13})}), 2 * s),
                          Grow(Poly({P({0, -13}), P({18, 0}), P({0, 13})}), 2 * s)));
    } else if (kind == "replay") {
        IconPart(c, Union(Arc(P({0, 2}), 14 * s, 7 * s, -30 * kDeg, 230 * kDeg),
                          Grow(Poly({P({18, -13}), P({4, -1}), P({3, -16})}), 1.5f * s)));
    } else if (kind == "home") {
        IconPart(c, Sub(Union(Grow(Poly({P({-20, -2}), P({0, -20}), P({20, -2})}), 2 * s),
                              Box(P({0, 8}), {14 * s, 13 * s}, 2 * s)),
                        Box(P({0, 14}), {5 * s, 8 * s}, 2 * s)));
    } else if (kind == "lock") {
        IconPart(c, Arc(P({0, -6}), 10 * s, 5 * s, -180 * kDeg, 0), kSteel);
        IconPart(c,
                 Sub(Box(P({0, 8}), {16 * s, 12 * s}, 4 * s),
                     Union(Circle(P({0, 5}), 3.5f * s), Box(P({0, 10}), {1.6f * s, 5 * s}))),
                 kGold);
    } else if (kind == "close") {
        IconPart(
            c, Union(Capsule(P({-13, -13}), P({13, 13}), 5 * s), Capsule(P({-13, 13}), P({13, -13}), 5 * s)));
    } else if (kind == "music" || kind == "music_off") {
        IconPart(c, Union({Ellipse(P({-9, 12}), 6 * s, 5 * s), Ellipse(P({11, 8}), 6 * s, 5 * s),
                           Box(P({-4, -3}), {2 * s, 15 * s}), Box(P({16, -7}), {2 * s, 15 * s}),
                           Grow(Poly({P({-6, -18}), P({18, -22}), P({18, -14}), P({-6, -10})}), 1)}));
    } else if (kind == "sound" || kind == "sound_off") {
        IconPart(c, Union(Box(P({-14, 0}), {5 * s, 7 * s}, 1.5f * s),
                          Grow(Poly({P({-12, -7}), P({2, -17}), P({2, 17}), P({-12, 7})}), 1.5f * s)));
        if (kind == "sound") {
            IconPart(c, Arc(P({2, 0}), 9 * s, 4 * s, -50 * kDeg, 50 * kDeg));
            IconPart(c, Arc(P({2, 0}), 17 * s, 4 * s, -50 * kDeg, 50 * kDeg));
        }
    } else if (kind == "video") {
        IconPart(c, Box(P({-4, 0}), {14 * s, 11 * s}, 4 * s), Hex(0xFF5A4E));
        IconPart(c, Grow(Poly({P({12, -3}), P({22, -10}), P({22, 10}), P({12, 3})}), 1.5f * s),
                 Hex(0xFF5A4E));
        Flat(c, Grow(Poly({P({-8, -6}), P({2, 0}), P({-8, 6})}), 1), kWhite, 0);
    } else if (kind == "coin") {
        Coin(c, o, 20 * s, 1);
    } else if (kind == "sword") {
        // The hand is placed down and left of the centre, so the sword, which points up and right,
        // ends up roughly in the middle.
        Sword(c, Xf{o + V2{-14, 14} * s, 0, s}, {0, 0}, -45, 34);
    } else if (kind == "heart") {
        Part(c, Heart(P({0, -1}), 17 * s), Hex(0xFF4D6A), Look{3, true, -1, -1, kIconLine});
    } else if (kind == "star") {
        Part(c, Star(P({0, 2}), 22 * s, 10.5f * s, 5, 0, 3 * s), Hex(0xFFD93D),
             Look{3, true, -1, -1, kIconLine});
    } else if (kind == "pause") {
        IconPart(c, Union(Box(P({-8, 0}), {5 * s, 16 * s}, 2 * s), Box(P({8, 0}), {5 * s, 16 * s}, 2 * s)));
    } else if (kind == "left") {
        IconPart(c, Arrow(o, s, kPi));
    } else if (kind == "right") {
        IconPart(c, Arrow(o, s, 0));
    } else if (kind == "jump") {
        IconPart(c, Arrow(o, s, -kPi / 2));
    }
    // The _off icons draw the normal symbol first and get a red slash here. The length test comes
    // first so that the subtraction cannot wrap around for short names.
    if (kind.size() > 4 && kind.substr(kind.size() - 4) == "_off")
        IconPart(c, Capsule(P({-18, 18}), P({18, -18}), 4 * s), Hex(0xFF4D4D));
}

void Button(Canvas& c, V2 o, V2 half, Col col) {
    float r = std::min(half.y, 30.f);
    Shape body = Box(o, half, r);
    // A dark copy 7 pixels lower forms the button's thick lower lip. With centre 42 and half
    // height 38 it ends at 80 + 2 + 7 = 89, just inside the 90 pixel canvas.
    c.Fill(Move(Grow(body, 2), {0, 7}), Dark(col, 0.55f));
    Part(c, Move(body, {0, -1}), col, Look{2.5f, false});
    c.Fill(Sub(body, Move(body, {0, -7})), Dark(col, 0.2f));
    c.Fill(Box(o + V2{0, -half.y * 0.45f}, {half.x - r * 0.5f, half.y * 0.35f}, half.y * 0.3f),
           Hex(0xFFFFFF, 0.28f));
}

void StarSlot(Canvas& c, float size, bool full) {
    float r = size * 0.46f;
    // The star is moved down by 3 percent because its upper tip reaches a full r above the centre
    // while the lower two reach only about 0.81 r below it.
    V2 o{size / 2, size / 2 + size * 0.03f};
    Shape st = Star(o, r, r * 0.48f, 5, 0, size * 0.06f);
    if (full) {
        // The outline grows with the image: 56 / 28 gives 2 pixels and 140 / 28 gives 5.
        Part(c, st, Hex(0xFFD93D), Look{std::max(2.f, size / 28), true, -1, -1, Hex(0xB5651D)});
        c.Fill(Sparkle(o + V2{-r * 0.35f, -r * 0.3f}, r * 0.22f, 0.3f), Hex(0xFFFFFF, 0.9f));
    } else {
        Part(c, st, Hex(0x5A5475), Look{std::max(2.f, size / 28), false, -1, -1, Hex(0x2A2440)});
        // Darkens the strip along the upper edges, the opposite of Part's shading, so the empty
        // slot looks sunken.
        c.Fill(Sub(st, Move(st, {0, size * 0.06f})), Hex(0x2A2440, 0.6f));
    }
}

void Logo(Canvas& c) {
    // Letters H, I (a sword), L, T from thick strokes.
    const float h = 150, sw = 19, top = 50, bot = top + h;
    Col line = Hex(0x5A2D0C);
    std::vector<Shape> strokes;
    auto seg = [&](V2 a, V2 b) { strokes.push_back(Capsule(a, b, sw)); };
    float x = 80;
    seg({x, top}, {x, bot});
    seg({x + 90, top}, {x + 90, bot});
    seg({x, top + h * 0.5f}, {x + 90, top + h * 0.5f});
    x = 420;
    seg({x, top}, {x, bot});
    seg({x, bot}, {x + 80, bot});
    x = 530;
    seg({x, top}, {x + 100, top});
    seg({x + 50, top}, {x + 50, bot});
    // The strokes become one shape before drawing, so outline, gradient and highlight run across
    // the joints without seams.
    Shape letters = Union(strokes);
    c.Fill(Move(Grow(letters, 10), {0, 10}), Hex(0x2A1405, 0.45f));
    Part(c, Grow(letters, 8), line, Look{0, false});
    // The gradient starts and ends one stroke radius beyond the letter's end points, so it covers
    // the rounded caps as well.
    c.FillV(letters, Hex(0xFFE97A), Hex(0xFFA928), top - sw, bot + sw);
    c.Fill(Sub(letters, Move(letters, {0, 10})), Hex(0xFFFFFF, 0.45f));
    // The I is a sword standing point down.
    Xf t{{300, 120}, 0, 1.f};
    Shape blade = Poly({{-16, -40}, {16, -40}, {16, 62}, {0, 92}, {-16, 62}});
    // The outline is its own grown shape with Look's line set to 0, so it has the same brown as
    // the letters.
    Part(c, Apply(Grow(blade, 6), t), line, Look{0, false});
    Part(c, Apply(blade, t), kSteel, Look{0, false});
    Flat(c, Apply(Poly({{0, -40}, {16, -40}, {16, 62}, {0, 92}}), t), Hex(0xB9C7D8), 0);
    Flat(c, Apply(Capsule({0, -34}, {0, 70}, 3), t), kWhite, 0);
    Part(c, Apply(Capsule({-48, -46}, {48, -46}, 11), t), kGold, Look{6, true, -1, -1, line});
    Part(c, Apply(Capsule({0, -60}, {0, -92}, 11), t), kGrip, Look{6, false, -1, -1, line});
    Part(c, Apply(Circle({0, -100}, 14), t), kGold, Look{6, true, -1, -1, line});
    c.Fill(Sparkle({342, 52}, 22, 0.2f), kWhite);
}

void MakeUi() {
    const std::vector<std::pair<std::string, std::string>> touch = {
        {"btn_left", "left"},    {"btn_right", "right"}, {"btn_jump", "jump"},
        {"btn_attack", "sword"}, {"btn_knife", "knife"}, {"btn_pause", "pause"}};
    for (auto& [name, icon] : touch) {
        Canvas c(120, 120);
        c.Fill(Circle({60, 60}, 56), Hex(0xFFFFFF, 0.28f));
        c.Fill(Ring({60, 60}, 55, 5), Hex(0xFFFFFF, 0.8f));
        c.Fill(Ring({60, 60}, 58.5f, 2), Hex(0x2A2440, 0.35f));
        // The knife and the sword are drawn here at their own scale, larger than the symbols that
        // go through Icon, so they fill the round button.
        if (icon == "knife") {
            Knife(c, Xf{{60, 60}, -45 * kDeg, 2.6f}, {-9, 0}, 0, 1);
        } else if (icon == "sword") {
            Sword(c, Xf{{40.8f, 79.2f}, 0, 1.7f}, {0, 0}, -45, 34);
        } else {
            Icon(c, icon, {60, 60}, 1.35f);
        }
        Save(name, c);
    }
    for (auto [name, col] : {std::pair<const char*, uint32_t>{"btn_generic", 0x5BD13A},
                             {"btn_red", 0xFF5A4E},
                             {"btn_blue", 0x3FA2FF},
                             {"btn_yellow", 0xFFC83D}}) {
        Canvas c(300, 90);
        Button(c, {150, 42}, {145, 38}, Hex(col));
        Save(name, c);
    }
    auto ribbon = [&](Canvas& c, V2 o, float hw, float hh) {
        Col red = Hex(0xE8413C);
        // Builds both tails with one mirrored formula: sgn is -1 on the left and 1 on the right.
        // The tails and the dark folds precede the main band, which covers their inner ends.
        for (float sgn : {-1.f, 1.f}) {
            V2 e = o + V2{sgn * (hw + 10), hh * 0.35f};
            Part(c,
                 Poly({e + V2{-sgn * 40, -hh * 0.8f}, e + V2{sgn * 30, -hh * 0.8f}, e + V2{sgn * 12, 0},
                       e + V2{sgn * 30, hh * 0.8f}, e + V2{-sgn * 40, hh * 0.8f}}),
                 Dark(red, 0.25f), Look{3, false});
            Flat(c,
                 Poly({o + V2{sgn * hw, hh}, o + V2{sgn * (hw - 24), hh}, o + V2{sgn * (hw - 4), hh + 14}}),
                 Dark(red, 0.6f), 0);
        }
        Part(c, Box(o, {hw, hh}, 8), red, Look{3, true});
    };
    {
        Canvas c(600, 420);
        Shape outer = Box({300, 232}, {288, 178}, 40);
        c.Fill(Move(outer, {0, 8}), Hex(0x000000, 0.25f));
        Part(c, outer, Hex(0xFFB13B), Look{4, false, -1, -1, Hex(0x6B3E1F)});
        Part(c, Box({300, 236}, {266, 156}, 28), Hex(0xFFF4DC), Look{3, false, -1, -1, Hex(0xC98B4A)});
        ribbon(c, {300, 50}, 200, 34);
        Save("panel", c);
    }
    {
        Canvas c(520, 110);
        ribbon(c, {260, 48}, 196, 36);
        Save("ribbon", c);
    }
    for (auto [size, prefix] : {std::pair<int, const char*>{56, "star_slot"}, {140, "star_big"}})
        for (int full = 0; full < 2; ++full) {
            Canvas c(size, size);
            StarSlot(c, float(size), full == 1);
            Save(std::string(prefix) + (full ? "_full" : "_empty"), c);
        }
    // Each name has to match a branch in Icon and also becomes part of the file name after icon_.
    for (const char* k : {"coin", "sword", "heart", "video", "lock", "home", "replay", "next", "play",
                          "music", "sound", "close", "music_off", "sound_off", "star", "pause"}) {
        Canvas c(64, 64);
        Icon(c, k, {32, 32}, 1);
        Save(std::string("icon_") + k, c);
    }
    for (int locked = 0; locked < 2; ++locked) {
        Canvas c(110, 110);
        Col col = locked ? Hex(0x9AA5B1) : Hex(0xFFB13B);
        c.Fill(Circle({55, 60}, 50), Hex(0x000000, 0.25f));
        Part(c, Circle({55, 55}, 50), kWhite, Look{2.5f, false, -1, -1, Hex(0x2A2440)});
        Part(c, Circle({55, 55}, 42), col, Look{2, true});
        c.Fill(Ring({55, 55}, 36, 2.5f), Alpha(Light(col, 0.4f), 0.8f));
        if (locked) Icon(c, "lock", {55, 55}, 1.15f);
        Save(locked ? "map_icon_locked" : "map_icon", c);
    }
    {
        Canvas c(2560, 720);
        c.wrapY = false;
        c.Draw(Box({1280, 360}, {1284, 364}), [](V2 p) {
            // Stays green up to x = 1100, turns to sand over the next 360 pixels and is pure sand
            // from 1460.
            float t = Clamp((p.x - 1100) / 360, 0, 1);
            return Mix(Hex(0x7CD35A), Hex(0xF0C878), t);
        });
        // The sea is what lies above a gentle wave. The lowest point of its edge is 46 + 12 = 58,
        // plus 3 for the outline, which fits the box ending at 80.
        Shape sea{[](V2 p) { return p.y - 46 - 12 * std::sin(p.x / 90); }, {0, 0, 2560, 80}};
        Part(c, sea, Hex(0x5BB8F0), Look{3, false, -1, -1, Hex(0x2F7FB0)});
        // Half the river's width is 26 and its middle sways 60 either side of 700, so it spans 614
        // to 786 at most and stays inside the box.
        Shape river{[](V2 p) { return std::fabs(p.x - (700 + 60 * std::sin(p.y / 80))) - 26; },
                    {560, 0, 840, 720}};
        Part(c, river, Hex(0x5BB8F0), Look{3, false, -1, -1, Hex(0x2F7FB0)});
        Rng rng(21);
        for (int i = 0; i < 26; ++i) {
            float x = rng.R(40, 2520), y = rng.R(90, 700);
            // Same curve as pathY below; the two must be changed together, or plants end up on the
            // path. Positions too close to the path or the river are skipped without a second try,
            // so fewer than 26 plants appear if any are rejected.
            float py = 400 + 170 * std::sin(x / 2560 * 2 * kPi * 2.5f);
            if (std::fabs(y - py) < 90 || std::fabs(x - 700) < 110) continue;
            if (x < 1250)
                RoundTree(c, {x, y}, rng.R(0.9f, 1.3f), Hex(0x3FA845));
            else {
                Col g = Hex(0x6FB85A);
                Part(c, Capsule({x, y}, {x, y - 50}, 9), g);
                Part(c, Capsule({x, y - 25}, {x - 18, y - 25}, 6), g, Look{2, false});
                Part(c, Capsule({x - 18, y - 25}, {x - 18, y - 42}, 6), g, Look{2, false});
            }
        }
        for (auto [x, y, s] :
             {std::array<float, 3>{300, 150, 1}, {420, 130, 1.3f}, {1700, 140, 1.2f}, {2200, 150, 1}}) {
            Col m = x < 1250 ? Hex(0x8E9AAE) : Hex(0xD98E4A);
            Part(c, Grow(Poly({{x - 90 * s, y + 60 * s}, {x, y - 60 * s}, {x + 90 * s, y + 60 * s}}), 6), m);
            Flat(c, Grow(Poly({{x - 26 * s, y - 22 * s}, {x, y - 56 * s}, {x + 26 * s, y - 22 * s}}), 4),
                 Hex(0xFFFFFF, x < 1250 ? 0.9f : 0.3f), 0);
        }
        auto pathY = [](float x) { return 400 + 170 * std::sin(x / 2560 * 2 * kPi * 2.5f); };
        // Short pieces 9 long at steps of 8 overlap slightly, so the path has no gaps. They have
        // no outline because each would leave a line across the path.
        for (float x = 0; x < 2560; x += 8)
            Part(c, Capsule({x, pathY(x)}, {x + 9, pathY(x + 9)}, 22), Hex(0xF2DDA8), Look{0, false});
        for (float x = 10; x < 2560; x += 34)
            Flat(c, Capsule({x, pathY(x)}, {x + 14, pathY(x + 14)}, 4), kWhite, 0);
        {
            // Estimates the path's slope at the crossing from the points 1 pixel to each side, 2
            // pixels apart, so the bridge lies along the path.
            float bx = 700, ang = std::atan2(pathY(bx + 1) - pathY(bx - 1), 2.f);
            Xf bt{{bx, pathY(bx)}, ang};
            Part(c, Apply(Box({0, 0}, {70, 30}, 6), bt), Hex(0xA8682E), Look{3, false});
            for (float x = -60; x <= 60; x += 15)
                Flat(c, Apply(Box({x, 0}, {1.2f, 28}), bt), Hex(0x6B3E1F), 0);
        }
        Save("map_bg", c, true);
    }
    {
        Canvas c(720, 270);
        Logo(c);
        Save("logo", c);
    }
    {
        Canvas c(520, 80);
        // The corner radius equals half the height, which makes both ends half circles.
        Part(c, Box({260, 40}, {254, 34}, 34), Hex(0x26213A, 0.85f),
             Look{2, false, -1, -1, Hex(0xFFFFFF, 0.5f)});
        Save("toast_bg", c);
    }
    {
        Canvas c(400, 40);
        Part(c, Box({200, 20}, {196, 16}, 16), Hex(0x3A3352), Look{2, false, -1, -1, Hex(0x1A1528)});
        c.Fill(Sub(Box({200, 20}, {196, 16}, 16), Move(Box({200, 20}, {196, 16}, 16), {0, 5})),
               Hex(0x000000, 0.3f));
        Save("progress_bar_bg", c);
    }
    {
        Canvas c(400, 40);
        // Uses the same canvas and box as progress_bar_bg, so the two images line up when laid
        // over each other.
        Part(c, Box({200, 20}, {196, 16}, 16), Hex(0x5BD13A), Look{2, true, -1, -1, Hex(0x2F7A30)});
        Save("progress_bar_fill", c);
    }
}

// ---------------------------------------------------------------- main

void WriteManifest() {
    // Run after the groups, since it lists what Save and AddAnim have collected.
    std::ofstream o(gSpriteDir / "sprites.json");
    o << "{\n  \"sprites\": [\n";
    for (size_t i = 0; i < gEntries.size(); ++i) {
        const Entry& e = gEntries[i];
        // Names are written as they are, without escaping, so they must not contain quotes or
        // backslashes. The comma is left out after the last entry because JSON does not allow it
        // there.
        o << "    {\"name\": \"" << e.name << "\", \"file\": \"" << e.name << ".png\", \"w\": " << e.w
          << ", \"h\": " << e.h << ", \"pivot\": [0.5, 0.5], \"ppu\": 64}"
          << (i + 1 < gEntries.size() ? "," : "") << "\n";
    }
    o << "  ],\n  \"animations\": [\n";
    for (size_t i = 0; i < gAnims.size(); ++i) {
        const Anim& a = gAnims[i];
        o << "    {\"name\": \"" << a.name << "\", \"fps\": " << a.fps
          << ", \"loop\": " << (a.loop ? "true" : "false") << ", \"frames\": [";
        for (size_t f = 0; f < a.frames.size(); ++f) o << (f ? ", " : "") << "\"" << a.frames[f] << "\"";
        o << "]}" << (i + 1 < gAnims.size() ? "," : "") << "\n";
    }
    o << "  ]\n}\n";
    if (!o) {
        std::fprintf(stderr, "make_sprites: cannot write %s\n", (gSpriteDir / "sprites.json").c_str());
        gFailed = true;
    }
}

// Every sprite on a checkerboard, scaled to fit a cell, for review only.
void WriteSheet(const std::filesystem::path& path) {
    const int cell = 150, cols = 14;
    int rows = int((gSheet.size() + cols - 1) / cols);
    Canvas sheet(cols * cell, rows * cell);
    for (int y = 0; y < sheet.h; ++y)
        for (int x = 0; x < sheet.w; ++x) {
            bool dark = ((x / 10) + (y / 10)) % 2;
            sheet.px[size_t(y) * sheet.w + x] = dark ? Hex(0x8F9BA8) : Hex(0xB4BEC8);
        }
    for (size_t i = 0; i < gSheet.size(); ++i) {
        const Canvas& c = gSheet[i].second;
        int ox = int(i % cols) * cell, oy = int(i / cols) * cell;
        // Leaves a margin of 4 pixels per side and shrinks only: a 128 pixel hero keeps its size,
        // while a background 1280 wide is scaled to 142 / 1280 = 0.11.
        float sc = std::min(1.f, (cell - 8.f) / std::max(c.w, c.h));
        int dw = std::max(1, int(c.w * sc)), dh = std::max(1, int(c.h * sc));
        int bx = ox + (cell - dw) / 2, by = oy + (cell - dh) / 2;
        for (int y = 0; y < dh; ++y)
            for (int x = 0; x < dw; ++x) {
                // Box filter over the source footprint.
                int sx0 = int(x / sc), sx1 = std::max(sx0 + 1, int((x + 1) / sc));
                int sy0 = int(y / sc), sy1 = std::max(sy0 + 1, int((y + 1) / sc));
                Col acc{0, 0, 0, 0};
                int n = 0;
                for (int sy = sy0; sy < std::min(sy1, c.h); ++sy)
                    for (int sx = sx0; sx < std::min(sx1, c.w); ++sx) {
                        Col s = c.px[size_t(sy) * c.w + sx];
                        acc = {acc.r + s.r, acc.g + s.g, acc.b + s.b, acc.a + s.a};
                        ++n;
                    }
                if (!n) continue;
                Col& d = sheet.px[size_t(by + y) * sheet.w + bx + x];
                float a = acc.a / n;
                // The average is premultiplied already, so it is added without another factor, and
                // the checkerboard shows through by 1 - a. The background is opaque, so the result
                // is too.
                d = {acc.r / n + d.r * (1 - a), acc.g / n + d.g * (1 - a), acc.b / n + d.b * (1 - a), 1};
            }
        for (int x = ox; x < ox + cell; ++x) sheet.px[size_t(oy) * sheet.w + x] = Hex(0x555555);
        for (int y = oy; y < oy + cell; ++y) sheet.px[size_t(y) * sheet.w + ox] = Hex(0x555555);
    }
    WriteSurface(ToSurface(sheet, true), path);
}

}  // namespace

// Runs the drawing groups, which save their images and collect entries in the globals, then writes
// the manifest and the optional contact sheet from those. Exit codes: 2 for missing arguments, 1
// for a failed write or folder, 0 for success.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: make_sprites <content-dir> [--sheet <contact-sheet.png>] [--only <prefix>]\n");
        return 2;
    }
    std::filesystem::path content = argv[1];
    std::string sheet, only;
    // Options come in pairs of name and value. A last option without a value is ignored, and an
    // unknown one is skipped together with its value.
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--sheet")
            sheet = argv[i + 1];
        else if (a == "--only")
            only = argv[i + 1];
    }
    gSpriteDir = content / "sprites";
    std::error_code ec;
    std::filesystem::create_directories(gSpriteDir, ec);
    std::filesystem::create_directories(content / "tilesets", ec);
    if (ec) {
        std::fprintf(stderr, "make_sprites: cannot create folders under %s: %s\n", content.c_str(),
                     ec.message().c_str());
        return 1;
    }
    // The order here is the order of the manifest and of the contact sheet. The tiles entry wraps
    // its call because MakeTiles takes a path; a lambda without captures still converts to a plain
    // function pointer.
    const std::vector<std::pair<std::string, void (*)()>> groups = {
        {"hero", MakeHero},
        {"enemies", MakeEnemies},
        {"projectiles", MakeProjectiles},
        {"pickups", MakePickups},
        {"objects", MakeObjects},
        {"backgrounds", MakeBackgrounds},
        {"effects", MakeEffects},
        {"ui", MakeUi},
        {"tiles", [] { MakeTiles(gSpriteDir.parent_path() / "tilesets"); }},
    };
    // --only is compared with the whole group name, such as hero or ui.
    for (auto& [name, fn] : groups)
        if (only.empty() || name == only) fn();
    // After a partial run the lists hold one group at most, so writing the manifest would drop the
    // other sprites from it.
    if (only.empty()) WriteManifest();
    // The sheet shows what was drawn in this run, so together with --only it contains just that
    // group.
    if (!sheet.empty()) WriteSheet(sheet);
    if (gFailed) return 1;
    std::printf("make_sprites: wrote %zu sprites to %s\n", gEntries.size(), gSpriteDir.c_str());
    return 0;
}
