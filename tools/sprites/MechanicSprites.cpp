// Art of the level mechanics: the door key, vanishing box frames, the
// slow-time overlay and badge, the speech box, the talk button and prompt,
// the sign panel and the magic glow.
#include <cmath>

#include "Palette.h"
#include "SpriteTable.h"

namespace sprites {

namespace {

const Col kMagic = Hex(0x9B5CF6), kIce = Hex(0x7FD3FF);

void DoorKey(Canvas& c) {
    Shape bow = Sub(Circle({20, 32}, 13), Circle({20, 32}, 6));
    Shape shaft = Box({40, 32}, {16, 4.5f}, 2);
    Shape teeth = Union(Box({50, 40}, {3, 5}), Box({42, 39}, {2.5f, 4}));
    Part(c, Union({bow, shaft, teeth}), kGold);
    c.Fill(Circle({15, 26}, 3), Alpha(kWhite, 0.7f));
}

// The vanishing ice block while it blinks away (pale, see-through) and as
// it comes back (lit, with a warm rim).
void IceFrame(Canvas& c, float alpha, float glow) {
    const Col ice = Hex(0x9ADCF7);
    if (glow > 0) c.Fill(Grow(Box({32, 32}, {28, 28}, 7), 2 + glow * 4), Alpha(Hex(0xFFF3A0), 0.6f * glow));
    Col body = Alpha(Light(ice, glow * 0.6f), alpha);
    Part(c, Box({32, 32}, {28, 28}, 6), body, Look{2.5f, true, -1, -1, Alpha(Hex(0x3A8FC4), alpha)});
    c.Fill(Capsule({18, 40}, {40, 18}, 2.2f), Alpha(kWhite, 0.85f * alpha));
    c.Fill(Capsule({30, 46}, {46, 30}, 1.4f), Alpha(kWhite, 0.6f * alpha));
    for (V2 d : {V2{12, 12}, V2{52, 12}, V2{12, 52}, V2{52, 52}})
        c.Fill(Circle(d, 1.8f), Alpha(kWhite, 0.9f * alpha));
}

// Full-screen: a cold vignette.
void SlowTimeOverlay(Canvas& c) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float dx = (x + 0.5f) / c.w - 0.5f, dy = (y + 0.5f) / c.h - 0.5f;
            float r = std::sqrt(dx * dx * 1.4f + dy * dy * 2.2f);
            float a = Clamp((r - 0.32f) / 0.42f, 0, 1);
            c.Blend(x, y, Hex(0x2A6BD8), 0.62f * a * a);
        }
}

// The hourglass badge shown in the top corner while time is slow.
void SlowTimeBadge(Canvas& c) {
    Part(c, Circle({48, 48}, 42), Hex(0x1E3A8A), Look{3, false});
    c.Fill(Ring({48, 48}, 36, 4), Alpha(kIce, 0.9f));
    Shape glass = Union(Poly({{30, 24}, {66, 24}, {48, 48}}), Poly({{48, 48}, {66, 72}, {30, 72}}));
    Part(c, glass, Alpha(kIce, 0.85f), Look{2.5f, false, -1, -1, kWhite});
    c.Fill(Poly({{36, 30}, {60, 30}, {48, 44}}), Hex(0xFFE08A));
    c.Fill(Poly({{48, 58}, {62, 70}, {34, 70}}), Hex(0xFFE08A));
    c.Fill(Box({48, 22}, {22, 3}, 1.5f), kGold);
    c.Fill(Box({48, 74}, {22, 3}, 1.5f), kGold);
}

// White so the zone's colours tint it; a soft rim keeps the edge readable.
void SpeechPanel(Canvas& c) {
    c.Fill(Box({95, 28}, {93, 26}, 14), Alpha(kWhite, 1));
    c.Fill(Sub(Box({95, 28}, {93, 26}, 14), Box({95, 28}, {89, 22}, 11)), Alpha(Hex(0xD8DCE8), 1));
}

void SpeechArrow(Canvas& c) {
    c.Fill(Poly({{2, 0}, {34, 0}, {18, 26}}), kWhite);
}

// The press-to-continue marker: a small gold triangle in a ring.
void SpeechMarker(Canvas& c) {
    Part(c, Circle({24, 24}, 20), kGold, Look{2.5f, true});
    c.Fill(Poly({{15, 17}, {33, 17}, {24, 32}}), kInk);
}

void SpeechBubbleIcon(Canvas& c, float s) {
    V2 m{c.w * 0.5f, c.h * 0.46f};
    Shape bubble = Union(
        Box(m, {30 * s, 21 * s}, 12 * s),
        Poly({{m.x - 14 * s, m.y + 14 * s}, {m.x - 2 * s, m.y + 16 * s}, {m.x - 20 * s, m.y + 32 * s}}));
    Part(c, bubble, kWhite, Look{3 * s, true, -1, -1, kInk});
    for (int i = -1; i <= 1; ++i) c.Fill(Circle({m.x + i * 13 * s, m.y}, 4.5f * s), kInk);
}

void TalkButton(Canvas& c) {
    Part(c, Circle({64, 64}, 58), Hex(0x37B26C), Look{4, true});
    c.Fill(Ring({64, 64}, 52, 3), Alpha(kWhite, 0.35f));
    // The bubble is drawn on its own layer and laid over the button whole.
    Canvas icon(c.w, c.h);
    SpeechBubbleIcon(icon, 1.25f);
    for (size_t i = 0; i < c.px.size(); ++i) {
        Col s = icon.px[i];
        Col& d = c.px[i];
        d = {s.r + d.r * (1 - s.a), s.g + d.g * (1 - s.a), s.b + d.b * (1 - s.a), s.a + d.a * (1 - s.a)};
    }
}

// A wooden board for the fading signs' words.
void SignPanel(Canvas& c) {
    Part(c, Box({128, 40}, {124, 36}, 10), Hex(0xD9A35F), Look{3, true});
    c.Fill(Sub(Box({128, 40}, {116, 28}, 7), Box({128, 40}, {113, 25}, 5)),
           Alpha(Dark(Hex(0xD9A35F), 0.3f), 0.8f));
    for (V2 n : {V2{16, 14}, V2{240, 14}, V2{16, 66}, V2{240, 66}})
        Part(c, Circle(n, 3.5f), Hex(0x8C8C96), Look{1, false});
}

void MagicGlow(Canvas& c) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float d = Len({x + 0.5f - 32, y + 0.5f - 32}) / 32;
            c.Blend(x, y, Light(kMagic, 0.4f), Clamp(1 - d, 0, 1) * Clamp(1 - d, 0, 1));
        }
}

}  // namespace

void AddMechanics(SpriteTable& table) {
    table.Add("door_key", 64, 64, DoorKey);
    table.Add("vanishing_box_blink", 64, 64, [](Canvas& c) { IceFrame(c, 0.4f, 0); });
    table.Add("vanishing_box_glow", 64, 64, [](Canvas& c) { IceFrame(c, 1, 0.7f); });
    table.Add("slow_time_overlay", 320, 180, SlowTimeOverlay);
    table.Add("slow_time_badge", 96, 96, SlowTimeBadge);
    table.Add("speech_panel", 190, 56, SpeechPanel);
    table.Add("speech_arrow", 36, 28, SpeechArrow);
    table.Add("speech_marker", 48, 48, SpeechMarker);
    table.Add("talk_prompt", 72, 72, [](Canvas& c) { SpeechBubbleIcon(c, 0.95f); });
    table.Add("btn_talk", 128, 128, TalkButton);
    table.Add("sign_panel", 256, 80, SignPanel);
    table.Add("particle_magic", 64, 64, MagicGlow);
}

}  // namespace sprites
