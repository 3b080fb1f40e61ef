#pragma once
// Shapes as signed distances in pixels (negative inside) with the box each
// lives in, and the ways to combine, grow and place them.
#include <functional>
#include <vector>

#include "Geometry.h"

namespace sprites {

struct Rect {
    float x0, y0, x1, y1;
};
inline Rect Cover(Rect a, Rect b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
inline Rect Overlap(Rect a, Rect b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
inline Rect Expand(Rect a, float r) {
    return {a.x0 - r, a.y0 - r, a.x1 + r, a.y1 + r};
}

// A signed distance in pixels (negative inside) and the box it lives in.
struct Shape {
    std::function<float(V2)> d;
    Rect b;
};

Shape Circle(V2 c, float r);
Shape Ellipse(V2 c, float rx, float ry);
Shape Box(V2 c, V2 half, float radius = 0, float ang = 0);
// Segment with a radius that changes along it.
Shape Capsule(V2 a, V2 b, float ra, float rb = -1);
Shape Poly(std::vector<V2> v);
Shape Grow(Shape a, float r);
Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> v);
Shape Smooth(Shape a, Shape b, float k);
Shape Inter(Shape a, Shape b);
Shape Sub(Shape a, Shape b);
Shape Move(Shape a, V2 o);
Shape Ring(V2 c, float r, float w);
// Circular band between two angles (radians, y down so positive turns clockwise).
Shape Arc(V2 c, float r, float w, float a0, float a1, float taper = 0);
Shape Star(V2 c, float ro, float ri, int n, float rot, float round = 0);
Shape Heart(V2 c, float s);

// Placement: offset, rotation, scale and a mirror.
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
Shape Apply(Shape a, Xf t);

}  // namespace sprites
