#pragma once
#include <SDL.h>

#include "engine/core/Math.h"

namespace engine::paint {

inline Uint8 ToByte(float v) {
    return static_cast<Uint8>(Clamp01(v) * 255.f + 0.5f);
}

inline Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

inline void Tint(SDL_Texture* t, const Color& c) {
    SDL_SetTextureColorMod(t, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(t, ToByte(c.a));
}

inline void DrawColor(SDL_Renderer* r, const Color& c) {
    SDL_SetRenderDrawColor(r, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}

// What draws in place of a sprite that could not be loaded: loud on purpose.
inline constexpr Color kPlaceholder{1.f, 0.f, 1.f, 1.f};

}  // namespace engine::paint
