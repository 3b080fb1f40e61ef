#pragma once
// A premultiplied RGBA canvas that shapes are drawn into, anti-aliased, and
// the house style of drawing a part.
#include <functional>
#include <vector>

#include "Colour.h"
#include "Shapes.h"

namespace sprites {

using Paint = std::function<Col(V2)>;

struct Canvas {
    int w, h;
    bool wrap = false, wrapY = true;  // tiles: shapes repeat across the edges
    std::vector<Col> px;              // premultiplied
    Canvas(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_, Col{0, 0, 0, 0}) {}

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
                V2 p{x + 0.5f - shift.x, y + 0.5f - shift.y};
                float d = s.d(p);
                if (d > 1.0f) continue;
                float cov = 1.f;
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
        FillV(Box({w * 0.5f, h * 0.5f}, {w * 0.5f + 4, h * 0.5f + 4}), top, bottom, 0, float(h));
    }
};

// A part in the house style: dark outline, flat body, a darker band along
// the bottom and a soft highlight along the top.
struct Look {
    float line = 2.f;
    bool shade = true;
    float shadow = -1, gloss = -1;
    Col lineCol{-1, 0, 0, 0};
};

void Part(Canvas& c, const Shape& s, Col fill, Look k = {});
void Flat(Canvas& c, const Shape& s, Col fill, float line = 2.f);
// Pulls every pixel's colour towards `to` by t, keeping its coverage.
void Tint(Canvas& c, Col to, float t);

}  // namespace sprites
