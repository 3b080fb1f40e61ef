/*
 * Builds signed distance functions, each paired with the box it covers. Primitives measure the
 * distance from a point directly; combiners copy the functions of their inputs into a new one, so
 * a finished shape owns its whole tree and outlives the shapes it was made from. A point is tested
 * from the outermost function inwards. Boxes are computed once, when a shape is built, and must be
 * kept in step with any change to a distance formula.
 */
#include "Shapes.h"

namespace sprites {

Shape Circle(V2 c, float r) {
    return {[=](V2 p) { return Len(p - c) - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

Shape Ellipse(V2 c, float rx, float ry) {
    return {[=](V2 p) {
                // Estimates the distance from the scaled length k0 and its gradient; the value is
                // exact on the outline, where k0 is 1.
                V2 q = p - c;
                float k0 = Len({q.x / rx, q.y / ry});
                float k1 = Len({q.x / (rx * rx), q.y / (ry * ry)});
                // At the centre the gradient vanishes, so the smaller radius is returned instead
                // of dividing by zero.
                if (k1 < 1e-6f) return -std::min(rx, ry);
                return k0 * (k0 - 1.f) / k1;
            },
            {c.x - rx, c.y - ry, c.x + rx, c.y + ry}};
}

Shape Box(V2 c, V2 half, float radius, float ang) {
    float ext = ang == 0 ? 0 : std::max(half.x, half.y) * 0.42f;
    return {[=](V2 p) {
                V2 q = Rot(p - c, -ang);
                // The straight sides are pulled in by the radius and the last line adds it back,
                // so rounding trims the corners without changing the overall size.
                V2 k{std::fabs(q.x) - half.x + radius, std::fabs(q.y) - half.y + radius};
                V2 m{std::max(k.x, 0.f), std::max(k.y, 0.f)};
                return Len(m) + std::min(std::max(k.x, k.y), 0.f) - radius;
            },
            {c.x - half.x - ext, c.y - half.y - ext, c.x + half.x + ext, c.y + half.y + ext}};
}

Shape Capsule(V2 a, V2 b, float ra, float rb) {
    // A negative rb, the default, means the same radius at both ends.
    if (rb < 0) rb = ra;
    float r = std::max(ra, rb);
    return {[=](V2 p) {
                V2 pa = p - a, ba = b - a;
                // h is the place along the segment, held to 0..1 so the ends become round. The
                // small floor handles a equal to b, which yields a plain circle.
                float h = Clamp(Dot(pa, ba) / std::max(1e-6f, Dot(ba, ba)), 0.f, 1.f);
                return Len(pa - ba * h) - Lerp(ra, rb, h);
            },
            {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r}};
}

// Needs at least one point, and neighbouring points must differ, since each edge's squared length
// is a divisor. Either winding order works.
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
                    // Flips the sign for each edge crossed by a ray from p, so an odd number of
                    // crossings means inside.
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                // Squared distances are compared in the loop, leaving a single root for the end.
                return s * std::sqrt(d);
            },
            b};
}

Shape Grow(Shape a, float r) {
    // A negative r shrinks the shape; the box then stays as it was, merely larger than needed.
    return {[f = a.d, r](V2 p) { return f(p) - r; }, Expand(a.b, std::max(r, 0.f))};
}
Shape Union(Shape a, Shape b) {
    return {[f = a.d, g = b.d](V2 p) { return std::min(f(p), g(p)); }, Cover(a.b, b.b)};
}
Shape Union(std::vector<Shape> v) {
    // Starts from the first entry, so the list must not be empty.
    Shape s = v[0];
    for (size_t i = 1; i < v.size(); ++i) s = Union(s, v[i]);
    return s;
}
Shape Smooth(Shape a, Shape b, float k) {
    return {[f = a.d, g = b.d, k](V2 p) {
                float x = f(p), y = g(p);
                float h = Clamp(0.5f + 0.5f * (y - x) / k, 0.f, 1.f);
                // Where both distances are equal, h is 0.5 and the result sinks by k / 4: 1.5 px
                // for k = 6. The box grows by the same amount to hold the bulge. k must not be
                // zero.
                return Lerp(y, x, h) - k * h * (1.f - h);
            },
            Expand(Cover(a.b, b.b), k * 0.25f)};
}
Shape Inter(Shape a, Shape b) {
    return {[f = a.d, g = b.d](V2 p) { return std::max(f(p), g(p)); }, Overlap(a.b, b.b)};
}
Shape Sub(Shape a, Shape b) {
    // Negating g turns b inside out. Cutting can't enlarge a, so its box is kept.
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
Shape Arc(V2 c, float r, float w, float a0, float a1, float taper) {
    float mid = (a0 + a1) * 0.5f, half = std::fabs(a1 - a0) * 0.5f;
    return {[=](V2 p) {
                // Turning the arc's middle to angle 0 makes both halves symmetric and moves the
                // atan2 jump to the opposite side.
                V2 q = Rot(p - c, -mid);
                float ang = std::atan2(q.y, q.x);
                float t = Clamp(std::fabs(ang) / std::max(half, 1e-4f), 0.f, 1.f);
                // taper is the share of width lost at the ends: 0.8 leaves a fifth there.
                float ww = w * 0.5f * (1.f - taper * t);
                float band = std::fabs(Len(q) - r) - ww;
                // Cap the ends with half-planes.
                float over = std::fabs(ang) - half;
                float capd = over > 0 ? Len(q) * std::sin(std::min(over, kPi * 0.5f)) : over * r;
                return std::max(band, capd);
            },
            Expand({c.x - r, c.y - r, c.x + r, c.y + r}, w)};
}

Shape Star(V2 c, float ro, float ri, int n, float rot, float round) {
    std::vector<V2> v;
    for (int i = 0; i < n * 2; ++i) {
        // Points are placed short by the rounding, and Grow gives it back: an outer radius of 22
        // with rounding 3 puts vertices at 19. Even indices are the outer points, the first one
        // straight up when rot is 0.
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
    // Two circles form the lobes and the triangle the point; the smooth join fills the creases
    // between them.
    return Smooth(Union(l, r), Grow(t, -s * 0.02f), s * 0.25f);
}

Shape Apply(Shape a, Xf t) {
    Rect b{1e9f, 1e9f, -1e9f, -1e9f};
    // All four corners are needed because a rotation can make any of them the outermost.
    for (V2 c : {V2{a.b.x0, a.b.y0}, V2{a.b.x1, a.b.y0}, V2{a.b.x0, a.b.y1}, V2{a.b.x1, a.b.y1}}) {
        V2 q = t.Apply(c);
        b = Cover(b, {q.x, q.y, q.x, q.y});
    }
    // The point is taken back to the shape's own space, and the distance found there is multiplied
    // by the scale to be in pixels again. The scale must be positive, as Inverse divides by it and
    // a negative one would swap inside and outside.
    return {[f = a.d, t](V2 q) { return f(t.Inverse(q)) * t.s; }, b};
}

}  // namespace sprites
