#pragma once
#include <SDL_rect.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/TileCover.h"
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
struct SpriteInfo;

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
    // A sprite's place on screen, worked out before it is drawn.
    struct Placed {
        const SpriteInfo* sprite = nullptr;  // null: a coloured quad
        SDL_Texture* copy = nullptr;         // a whole-pixel copy at `rect` (software renderer)
        SDL_Rect rect{};
        SDL_FRect dst{};
        SDL_FPoint pivot{};
        float angle = 0;
        bool mirrorX = false, mirrorY = false, placeholder = false;
        // Fully opaque, unturned and at full alpha: it replaces what is below.
        bool solid = false;
        bool shown = false;  // bottom_ only: whether there is anything to draw
    };
    void Collect(const World& world);
    bool Place(SpriteView& v, Placed& p, RenderStats& stats);
    void DrawSprite(SpriteView& v, int order, RenderStats& stats);
    // Whether opaque sprites at the bottom of the order cover the whole view.
    bool BottomCovers(int width, int height, RenderStats& stats);
    void CopySprite(const Placed& p, const Color& tint, int order, RenderStats& stats);
    void DrawLine(LineView& l, RenderStats& stats);
    void DrawParticles(ParticleBurst& p, RenderStats& stats);
    void FillQuad(const Vec2 corners[4], const Color& c);

    SDL_Renderer* renderer_;
    SpriteLibrary& sprites_;
    bool software_;
    TileLayerPainter tiles_;
    TileCover cover_;
    WorldView view_;
    float stepShare_ = 1;
    std::vector<Item> items_;
    std::vector<Placed> bottom_;  // the items at the start of the order, placed before the clear
    std::vector<std::pair<int, int>> spans_;
    std::vector<SDL_Rect> clips_;
};

}  // namespace engine
