#pragma once
#include "engine/core/Math.h"

namespace engine {

// How the canvas sits on the real screen. The canvas keeps the reference
// size's scale and grows along the longer side ("expand"): it fills any
// window, its edges are the window's edges, and nothing is cut off. At the
// reference aspect the canvas is exactly the reference size.
class UiScreen {
public:
    static void SetPixelSize(int width, int height);
    static Vec2 PixelSize();
    // Canvas pixels per reference unit on screen.
    static float Scale();
    // The canvas size in reference units (1280x720 at the reference aspect).
    static Vec2 CanvasSize();
    static Vec2 PixelToCanvas(Vec2 pixel);
    static Vec2 CanvasToPixel(Vec2 canvas);

    // The strips along the window's edges that the display cannot use (a
    // task bar or dock the window reaches under), so touch buttons stay off them.
    struct Insets {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Insets&) const = default;
    };
    static void SetUnusableInsetsPixels(Insets pixels);
    static Insets UnusableInsets();  // canvas units
};

}  // namespace engine
