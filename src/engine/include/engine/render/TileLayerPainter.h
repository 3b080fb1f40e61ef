#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TileCopies.h"
#include "engine/render/TileCover.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SpriteLibrary;
class TileLayerView;
struct RenderStats;
struct SpriteInfo;
struct WorldView;

// Draws the cells of a tile layer that the view can see, from their tileset
// images, with whole-pixel edges so neighbouring tiles meet without seams.
class TileLayerPainter {
public:
    TileLayerPainter(SDL_Renderer* renderer, SpriteLibrary& sprites, bool software);

    // Once a frame, before any layer, with the view's pixels per unit.
    void BeginFrame(float unit);
    void Draw(const TileLayerView& layer, const WorldView& view, RenderStats& stats);
    // The screen rectangles that the layer's opaque tiles will fill when drawn.
    void AddCover(const TileLayerView& layer, const WorldView& view, TileCover& cover);

private:
    struct Tileset {
        bool resolved = false;
        const SpriteInfo* atlas = nullptr;
        Vec2 size{1, 1};
    };
    struct Cell {
        const SpriteInfo* image;
        int sx, sy, sw, sh;
        Vec2 size;  // world units
        bool opaque = false;
    };

    // fn(cell or null when it cannot be drawn, tile, screen rectangle) for each cell in sight.
    template <class Fn>
    void ForVisibleCells(const TileLayerView& layer, const WorldView& view, RenderStats* stats, Fn&& fn);
    bool Solid(const Cell& cell, TileTurn turn, int w, int h, uint8_t alpha) const;
    void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, bool solid);

    bool Resolve(const TileLayerView& layer, size_t tilesetIndex, int localId, Cell& cell);
    void DrawTile(const Cell& cell, TileTurn turn, int x0, int y0, int x1, int y1, uint8_t alpha);
    void DrawTurned(SDL_Texture* texture, const Cell& cell, TileTurn turn, int x0, int y0, int x1, int y1,
                    bool solid);
    // A tile much larger than the screen: only the part of it on screen goes to SDL.
    void DrawClipped(SDL_Texture* texture, const Cell& cell, TileTurn turn, int x0, int y0, int x1, int y1);

    SDL_Renderer* renderer_;
    SpriteLibrary& sprites_;
    bool software_;
    int screenW_ = 1, screenH_ = 1;  // of the view being drawn
    TileCopies copies_;
    bool mayMakeCopies_ = true;
    float lastUnit_ = 0, unitBefore_ = 0;
    std::vector<Tileset> tilesets_;                              // of the layer being drawn
    std::unordered_map<uint64_t, const SpriteInfo*> ownImages_;  // image-collection tiles, same
};

}  // namespace engine
