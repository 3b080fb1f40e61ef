/*
 * Draws a shape in layers, first a wider outline, then the body, then bands left over when a
 * shifted copy is subtracted from it, and separately recolours a whole canvas.
 */
#include "Canvas.h"

namespace sprites {

void Part(Canvas& c, const Shape& s, Col fill, Look k) {
    Col line = k.lineCol.r >= 0 ? k.lineCol : Outline(fill);
    line.a *= fill.a > 0.99f ? 1.f : fill.a;
    if (k.line > 0) c.Fill(Grow(s, k.line), line);
    c.Fill(s, fill);
    if (!k.shade) return;
    float hgt = s.b.y1 - s.b.y0;
    float sh = k.shadow >= 0 ? k.shadow : Clamp(hgt * 0.16f, 1.5f, 12.f);
    float gl = k.gloss >= 0 ? k.gloss : Clamp(hgt * 0.22f, 2.f, 16.f);
    if (sh > 0) c.Fill(Sub(s, Move(s, {0, -sh})), Alpha(Dark(fill, 0.22f), fill.a));
    if (gl > 0) {
        float inset = Clamp(hgt * 0.07f, 1.2f, 6.f);
        c.Fill(Sub(Grow(s, -inset), Move(s, {0, gl})), Alpha(Light(fill, 0.5f), 0.7f * fill.a));
    }
}
void Flat(Canvas& c, const Shape& s, Col fill, float line) {
    Part(c, s, fill, Look{line, false});
}
void Tint(Canvas& c, Col to, float t) {
    // Pixels are premultiplied, so the target is scaled by each pixel's own alpha; without that,
    // empty pixels would pick up colour.
    for (Col& p : c.px) {
        p.r = Lerp(p.r, to.r * p.a, t);
        p.g = Lerp(p.g, to.g * p.a, t);
        p.b = Lerp(p.b, to.b * p.a, t);
    }
}

}  // namespace sprites
