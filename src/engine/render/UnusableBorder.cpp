/*
 * Measures which strips of the window lie outside the display area that SDL reports as usable, and
 * passes them to UiScreen as insets in pixels. Update asks again when the window or its pixel size
 * changes, or once two seconds have passed.
 */
#include "engine/render/UnusableBorder.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

UiScreen::Insets UnusableBorder::Outside(Box window, Box usable, int pixelWidth, int pixelHeight) {
    if (window.w <= 0 || window.h <= 0 || usable.w <= 0 || usable.h <= 0) return {};
    // A usable area inside the window edge gives a positive strip; one beyond it gives 0. With a
    // window 1000 high, 40 of it below the usable area, and 2000 pixels, the bottom inset is 40 *
    // 2 = 80.
    auto strip = [](int over, int size) { return static_cast<float>(std::clamp(over, 0, size)); };
    const float sx = static_cast<float>(pixelWidth) / static_cast<float>(window.w);
    const float sy = static_cast<float>(pixelHeight) / static_cast<float>(window.h);
    return {strip(usable.x - window.x, window.w) * sx, strip(usable.y - window.y, window.h) * sy,
            strip(window.x + window.w - (usable.x + usable.w), window.w) * sx,
            strip(window.y + window.h - (usable.y + usable.h), window.h) * sy};
}

void UnusableBorder::Update(SDL_Window* window, int pixelWidth, int pixelHeight) {
    if (!window) return;
    Box at;
    SDL_GetWindowPosition(window, &at.x, &at.y);
    SDL_GetWindowSize(window, &at.w, &at.h);
    const std::uint64_t now = SDL_GetTicks64();
    // A task bar can come and go without the window moving.
    if (asked_ && at == window_ && pixelWidth == pixelWidth_ && pixelHeight == pixelHeight_ &&
        now - askedAt_ < 2000)
        return;
    asked_ = true, askedAt_ = now, window_ = at, pixelWidth_ = pixelWidth, pixelHeight_ = pixelHeight;
    SDL_Rect usable{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        // Without bounds the insets are reset, so old ones do not linger.
        UiScreen::SetUnusableInsetsPixels({});
        return;
    }
    UiScreen::SetUnusableInsetsPixels(
        Outside(at, {usable.x, usable.y, usable.w, usable.h}, pixelWidth, pixelHeight));
}

}  // namespace engine
