/*
 * Converts between screen pixels and canvas units, using one scale derived from the pixel size and
 * the project's reference size. Until both pixel dimensions are positive, the reference size
 * stands in and the scale is 1.
 */
#include "engine/ui/UiScreen.h"

#include <algorithm>

#include "engine/data/Project.h"

namespace engine {

namespace {
Vec2 gPixels{0, 0};  // {0,0}: the reference size
UiScreen::Insets gInsetPixels;

Vec2 Reference() {
    const Project& p = Project::Get();
    return {static_cast<float>(std::max(1, p.referenceWidth)),
            static_cast<float>(std::max(1, p.referenceHeight))};
}
}  // namespace

void UiScreen::SetPixelSize(int width, int height) {
    gPixels = {static_cast<float>(std::max(0, width)), static_cast<float>(std::max(0, height))};
}

Vec2 UiScreen::PixelSize() {
    return gPixels.x > 0 && gPixels.y > 0 ? gPixels : Reference();
}

float UiScreen::Scale() {
    Vec2 ref = Reference();
    Vec2 px = PixelSize();
    // The smaller ratio keeps the whole reference area on screen: reference 1000x500 on 3000x1000
    // pixels gives min(3, 2) = 2 and a canvas of 1500x500. The floor keeps the divisions by it
    // finite.
    return std::max(1e-4f, std::min(px.x / ref.x, px.y / ref.y));
}

Vec2 UiScreen::CanvasSize() {
    return PixelSize() / Scale();
}

Vec2 UiScreen::PixelToCanvas(Vec2 pixel) {
    return pixel / Scale();
}

Vec2 UiScreen::CanvasToPixel(Vec2 canvas) {
    return canvas * Scale();
}

void UiScreen::SetUnusableInsetsPixels(Insets pixels) {
    // NaN fails both comparisons and becomes 0, as do negative and huge values.
    auto clean = [](float v) { return v > 0 && v < 1e6f ? v : 0.f; };
    gInsetPixels = {clean(pixels.left), clean(pixels.top), clean(pixels.right), clean(pixels.bottom)};
}

UiScreen::Insets UiScreen::UnusableInsets() {
    const float s = Scale();
    return {gInsetPixels.left / s, gInsetPixels.top / s, gInsetPixels.right / s, gInsetPixels.bottom / s};
}

}  // namespace engine
