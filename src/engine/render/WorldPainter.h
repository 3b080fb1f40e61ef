/*
 * Declares the painter that brings drawables of different types into one sorted list and draws
 * them through one shared view. It owns neither the renderer nor the sprite library, so both must
 * outlive it.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Camera;
class Component;
class LineView;
class ParticleBurst;
class SpriteLibrary;
class SpriteView;
class World;
struct RenderStats;

// The world pass: clears to the camera's background, then sprites, lines and
// particles by sorting order, then creation order.
class WorldPainter {
public:
    WorldPainter(SDL_Renderer* renderer, SpriteLibrary& sprites, bool software);
    void Paint(const World& world, int width, int height, RenderStats& stats);

private:
    // The kind tells which type the component pointer is cast back to when drawing, so the two
    // must be set together.
    struct Item {
        int order;
        uint64_t serial;
        DrawKind kind;
        Component* component;
    };
    struct View {
        Vec2 center;
        float unit = 64;  // pixels per world unit
        float halfW = 640, halfH = 360;
        // World y points up and pixel y down: with the default values a point one unit above the
        // centre lands at 360 - 64 = 296.
        Vec2 ToPixel(Vec2 w) const { return {halfW + (w.x - center.x) * unit, halfH - (w.y - center.y) * unit}; }
        // Something that just touches the edge still counts as inside.
        bool Outside(Vec2 pixel, float radius) const {
            return pixel.x + radius < 0 || pixel.y + radius < 0 || pixel.x - radius > 2 * halfW ||
                   pixel.y - radius > 2 * halfH;
        }
    };

    void Collect(const World& world);
    void DrawSprite(SpriteView& v, RenderStats& stats);
    void DrawLine(LineView& l, RenderStats& stats);
    void DrawParticles(ParticleBurst& p, RenderStats& stats);
    void FillQuad(const Vec2 corners[4], const Color& c);

    SDL_Renderer* renderer_;
    SpriteLibrary& sprites_;
    bool software_;
    View view_;
    std::vector<Item> items_;
};

}  // namespace engine
