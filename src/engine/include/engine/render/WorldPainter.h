#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/TileLayerPainter.h"
#include "engine/render/WorldView.h"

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

// The world pass: clears to the camera's background, then tile layers,
// sprites, lines and particles by sorting order; at the same order tile
// layers go first, the rest by creation order.
class WorldPainter {
public:
    WorldPainter(SDL_Renderer* renderer, SpriteLibrary& sprites, bool software);
    void Paint(const World& world, int width, int height, RenderStats& stats);

private:
    struct Item {
        int order;
        uint64_t serial;
        DrawKind kind;
        Component* component;
    };
    void Collect(const World& world);
    void DrawSprite(SpriteView& v, RenderStats& stats);
    void DrawLine(LineView& l, RenderStats& stats);
    void DrawParticles(ParticleBurst& p, RenderStats& stats);
    void FillQuad(const Vec2 corners[4], const Color& c);

    SDL_Renderer* renderer_;
    SpriteLibrary& sprites_;
    bool software_;
    TileLayerPainter tiles_;
    WorldView view_;
    float stepShare_ = 1;
    std::vector<Item> items_;
};

}  // namespace engine
