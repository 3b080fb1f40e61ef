#include "engine/render/TileLayerPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/PaintHelpers.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/WorldView.h"
#include "engine/tiled/TileLayerView.h"

namespace engine {

namespace {
// Cell index range [lo, hi) from a float bound that may be far off the map.
int ClampCell(float v, int count) {
    if (!(v > 0)) return 0;
    return v >= float(count) ? count : int(v);
}
int Snap(float pixel) {
    return int(std::lround(pixel));
}
}  // namespace

TileLayerPainter::TileLayerPainter(SDL_Renderer* renderer, SpriteLibrary& sprites, bool software)
    : renderer_(renderer), sprites_(sprites), software_(software), copies_(renderer) {}

void TileLayerPainter::BeginFrame(float unit) {
    // A zoom changes the tile sizes every frame: copies made for them would
    // be dropped unused, so while it lasts tiles are stretched as drawn.
    mayMakeCopies_ = !(unit != lastUnit_ && lastUnit_ != unitBefore_);
    unitBefore_ = lastUnit_;
    lastUnit_ = unit;
    copies_.EndFrame();
}

bool TileLayerPainter::Resolve(const TileLayerView& layer, size_t tilesetIndex, int localId, Cell& cell) {
    const TiledMap& map = *layer.Map();
    const TiledTileset& ts = map.tilesets[tilesetIndex];
    Tileset& t = tilesets_[tilesetIndex];
    if (TileLayerView::SourceRect(ts, localId, cell.sx, cell.sy, cell.sw, cell.sh)) {
        if (!t.resolved) {
            t.resolved = true;
            t.atlas = sprites_.Atlas(layer.ImagePath(ts, localId));
        }
        cell.image = t.atlas;
        cell.size = t.size;
        if (!cell.image || cell.sx + cell.sw > cell.image->w || cell.sy + cell.sh > cell.image->h)
            return false;
        cell.opaque = cell.image->OpaqueRect(cell.sx, cell.sy, cell.sw, cell.sh);
        return true;
    }
    uint64_t key = uint64_t(tilesetIndex) << 32 | uint32_t(localId);
    auto it = ownImages_.find(key);
    if (it == ownImages_.end())
        it = ownImages_.emplace(key, sprites_.Atlas(layer.ImagePath(ts, localId))).first;
    cell.image = it->second;
    if (!cell.image) return false;
    cell.sx = cell.sy = 0;
    cell.sw = cell.image->w;
    cell.sh = cell.image->h;
    cell.opaque = cell.image->opaque;
    cell.size = {float(cell.sw) / float(std::max(map.tileWidth, 1)),
                 float(cell.sh) / float(std::max(map.tileHeight, 1))};
    return true;
}

template <class Fn>
void TileLayerPainter::ForVisibleCells(const TileLayerView& view, const WorldView& v, RenderStats* stats,
                                       Fn&& fn) {
    const TiledLayer* layer = view.Layer();
    const TiledMap* map = view.Map();
    if (!layer || !map || layer->width <= 0 || layer->height <= 0 ||
        layer->tiles.size() < size_t(layer->width) * size_t(layer->height))
        return;
    if (Clamp01(view.opacity) <= 0) return;

    tilesets_.assign(map->tilesets.size(), Tileset{});
    ownImages_.clear();
    Vec2 reach{1, 1};  // the largest tile: cells that far outside the view may still reach into it
    for (size_t i = 0; i < map->tilesets.size(); ++i) {
        tilesets_[i].size = view.TileSize(map->tilesets[i]);
        float side =
            std::max(tilesets_[i].size.x, tilesets_[i].size.y);  // either way round, for turned tiles
        reach = {std::max(reach.x, side), std::max(reach.y, side)};
    }

    // Cell (x, y) has its bottom-left corner at base + (x, -y).
    Vec2 base = view.CellMin(0, 0);
    int x0 = ClampCell(std::floor(v.Left() - base.x - reach.x), layer->width);
    int x1 = ClampCell(std::ceil(v.Right() - base.x), layer->width);
    int y0 = ClampCell(std::floor(base.y - v.Top()), layer->height);
    int y1 = ClampCell(std::ceil(base.y - v.Bottom() + reach.y), layer->height);
    if (x1 <= x0 || y1 <= y0) return;
    if (stats) stats->tileCells += (x1 - x0) * (y1 - y0);

    // Both sides of a shared edge snap the same float, so tiles meet exactly.
    float ox = v.halfW + (base.x - v.center.x) * v.unit;
    float oy = v.halfH + (v.center.y - base.y) * v.unit;
    int width = Snap(2 * v.halfW), height = Snap(2 * v.halfH);
    screenW_ = std::max(width, 1);
    screenH_ = std::max(height, 1);
    const TiledTileset* first = map->tilesets.data();
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const TiledTile& tile = layer->TileAt(x, y);
            if (tile.gid == 0) continue;
            const TiledTileset* ts = map->TilesetFor(tile.gid);
            if (!ts) continue;
            Cell cell{};
            bool ok = Resolve(view, size_t(ts - first), int(tile.gid - uint32_t(ts->firstGid)), cell);
            if (!ok) cell.size = tilesets_[size_t(ts - first)].size;
            if (tile.flipD) std::swap(cell.size.x, cell.size.y);
            int px0 = Snap(ox + float(x) * v.unit), px1 = Snap(ox + (float(x) + cell.size.x) * v.unit);
            int py0 = Snap(oy + (float(y) - cell.size.y) * v.unit), py1 = Snap(oy + float(y) * v.unit);
            if (px1 <= px0 || py1 <= py0 || px1 <= 0 || py1 <= 0 || px0 >= width || py0 >= height) continue;
            fn(ok ? &cell : nullptr, tile, SDL_Rect{px0, py0, px1 - px0, py1 - py0});
        }
    }
}

void TileLayerPainter::Draw(const TileLayerView& view, const WorldView& v, RenderStats& stats) {
    float opacity = Clamp01(view.opacity);
    uint8_t alpha = paint::ToByte(opacity);
    ForVisibleCells(view, v, &stats, [&](const Cell* cell, const TiledTile& tile, const SDL_Rect& r) {
        if (!cell) {
            paint::DrawColor(renderer_,
                             {paint::kPlaceholder.r, paint::kPlaceholder.g, paint::kPlaceholder.b, opacity});
            SDL_RenderFillRect(renderer_, &r);
            ++stats.placeholders;
            return;
        }
        DrawTile(*cell, {tile.flipH, tile.flipV, tile.flipD}, r.x, r.y, r.x + r.w, r.y + r.h, alpha);
        ++stats.tiles;
    });
}

void TileLayerPainter::AddCover(const TileLayerView& view, const WorldView& v, TileCover& cover) {
    if (paint::ToByte(Clamp01(view.opacity)) != 255) return;
    ForVisibleCells(view, v, nullptr, [&](const Cell* cell, const TiledTile& tile, const SDL_Rect& r) {
        if (cell && Solid(*cell, {tile.flipH, tile.flipV, tile.flipD}, r.w, r.h, 255))
            cover.Add(view.sortingOrder, r);
    });
}

bool TileLayerPainter::Solid(const Cell& cell, TileTurn turn, int w, int h, uint8_t alpha) const {
    if (alpha != 255 || !cell.opaque || w > 2 * screenW_ || h > 2 * screenH_) return false;
    // A quarter turn of a tile one pixel wider than high lands on half
    // pixels, and the software renderer may turn or flip through a scratch
    // image: either can leave an edge of the cell unfilled.
    return !turn.flipD && (!software_ || !turn.Any());
}

void TileLayerPainter::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, bool solid) {
    // An opaque tile replaces what is below; blending it would give the same
    // pixels at more cost.
    if (solid) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, texture, src, &dst);
    if (solid) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void TileLayerPainter::DrawTile(const Cell& cell, TileTurn turn, int x0, int y0, int x1, int y1,
                                uint8_t alpha) {
    SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    // A tile far larger than the screen (a tiny camera): a copy of it, or
    // SDL's own scaled blit of it, would take gigabytes.
    if (dst.w > 2 * screenW_ || dst.h > 2 * screenH_) {
        SDL_SetTextureAlphaMod(cell.image->texture, alpha);
        DrawClipped(cell.image->texture, cell, turn, x0, y0, x1, y1);
        return;
    }
    const bool solid = alpha == 255 && cell.opaque;
    if (software_) {
        // The software renderer blends fast only a same-size, unturned copy.
        if (!turn.Any() && dst.w == cell.sw && dst.h == cell.sh) {
            SDL_Rect src{cell.sx, cell.sy, cell.sw, cell.sh};
            SDL_SetTextureAlphaMod(cell.image->texture, alpha);
            Copy(cell.image->texture, &src, dst, solid);
            return;
        }
        if (SDL_Texture* copy = copies_.Get(*cell.image, cell.sx, cell.sy, cell.sw, cell.sh, turn, dst.w,
                                            dst.h, mayMakeCopies_)) {
            SDL_SetTextureAlphaMod(copy, alpha);
            Copy(copy, nullptr, dst, solid);
            return;
        }
    }
    SDL_SetTextureAlphaMod(cell.image->texture, alpha);
    DrawTurned(cell.image->texture, cell, turn, x0, y0, x1, y1, solid);
}

void TileLayerPainter::DrawClipped(SDL_Texture* texture, const Cell& cell, TileTurn turn, int x0, int y0,
                                   int x1, int y1) {
    // The part on screen, as fractions of the tile across and down; a
    // quarter turn this large is drawn unturned, which no one can tell.
    double w = double(x1) - x0, h = double(y1) - y0;
    double fx0 = std::max(0.0, -x0 / w), fx1 = std::min(1.0, (screenW_ - double(x0)) / w);
    double fy0 = std::max(0.0, -y0 / h), fy1 = std::min(1.0, (screenH_ - double(y0)) / h);
    if (fx1 <= fx0 || fy1 <= fy0) return;
    auto span = [](double f0, double f1, bool flip, int start, int size, int& outStart, int& outSize) {
        double a = flip ? 1 - f1 : f0, b = flip ? 1 - f0 : f1;
        int s0 = int(std::floor(a * size)), s1 = std::max(s0 + 1, int(std::ceil(b * size)));
        outStart = start + s0;
        outSize = std::min(s1, size) - s0;
        return std::pair{flip ? 1 - double(s0 + outSize) / size : double(s0) / size,
                         flip ? 1 - double(s0) / size : double(s0 + outSize) / size};
    };
    SDL_Rect src{};
    auto [ax0, ax1] = span(fx0, fx1, turn.flipH, cell.sx, cell.sw, src.x, src.w);
    auto [ay0, ay1] = span(fy0, fy1, turn.flipV, cell.sy, cell.sh, src.y, src.h);
    SDL_FRect dst{float(x0 + ax0 * w), float(y0 + ay0 * h), float((ax1 - ax0) * w), float((ay1 - ay0) * h)};
    int flip = (turn.flipH ? SDL_FLIP_HORIZONTAL : 0) | (turn.flipV ? SDL_FLIP_VERTICAL : 0);
    // The software renderer scales a flipped copy into a buffer of the
    // destination's size first: this large, the flip is left out.
    if (!flip || software_)
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
}

void TileLayerPainter::DrawTurned(SDL_Texture* texture, const Cell& cell, TileTurn turn, int x0, int y0,
                                  int x1, int y1, bool solid) {
    SDL_Rect src{cell.sx, cell.sy, cell.sw, cell.sh};
    int w = x1 - x0, h = y1 - y0;
    if (!turn.flipD) {
        SDL_Rect dst{x0, y0, w, h};
        int flip = (turn.flipH ? SDL_FLIP_HORIZONTAL : 0) | (turn.flipV ? SDL_FLIP_VERTICAL : 0);
        if (!flip)
            Copy(texture, &src, dst, solid);
        else
            SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        return;
    }
    // Swapping x and y is a vertical flip turned a quarter clockwise; the
    // tile's own flips trade axes on the way through the turn.
    SDL_FRect dst{x0 + (w - h) * 0.5f, y0 + (h - w) * 0.5f, float(h), float(w)};
    int flip = (turn.flipV ? SDL_FLIP_HORIZONTAL : 0) | (turn.flipH ? 0 : SDL_FLIP_VERTICAL);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, 90, nullptr, SDL_RendererFlip(flip));
}

}  // namespace engine
