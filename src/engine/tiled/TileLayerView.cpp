/*
 * Presents one tile layer of a shared map as a component. SetLayer stores the map and an index,
 * and the size, position and image queries read the map on demand. Active views are also kept in
 * one static list of raw pointers, joined on activation and left on deactivation or destruction.
 */
#include "engine/tiled/TileLayerView.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>

#include "engine/data/Reflect.h"

namespace engine {

HILT_REGISTER(TileLayerView, Component) {
    t.HILT_FIELD(sortingOrder).HILT_FIELD(opacity).HILT_FIELD(enabled);
}

namespace {
std::vector<TileLayerView*>& ActiveList() {
    static std::vector<TileLayerView*> list;
    return list;
}
}  // namespace

// The list holds raw pointers, so a view must leave it before its memory goes.
TileLayerView::~TileLayerView() {
    Leave();
}

const std::vector<TileLayerView*>& TileLayerView::Active() {
    return ActiveList();
}

void TileLayerView::OnActivation(bool active) {
    if (!active) return Leave();
    // listed_ keeps repeated activation from adding the view twice, and lets Leave rely on finding
    // it.
    if (!listed_) ActiveList().push_back(this);
    listed_ = true;
}

void TileLayerView::Leave() {
    if (!listed_) return;
    auto& list = ActiveList();
    list.erase(std::find(list.begin(), list.end(), this));
    listed_ = false;
}

void TileLayerView::SetLayer(std::shared_ptr<const TiledMap> map, size_t layerIndex) {
    map_ = std::move(map);
    layerIndex_ = layerIndex;
}

// Null without a map, for an index past the end, or for a layer that holds no tiles; Width and
// Height then give 0.
const TiledLayer* TileLayerView::Layer() const {
    if (!map_ || layerIndex_ >= map_->layers.size()) return nullptr;
    const TiledLayer& l = map_->layers[layerIndex_];
    return l.kind == "tilelayer" ? &l : nullptr;
}

int TileLayerView::Width() const {
    return Layer() ? Layer()->width : 0;
}
int TileLayerView::Height() const {
    return Layer() ? Layer()->height : 0;
}

Vec2 TileLayerView::Origin() const {
    return Object() ? Object()->Position2D() : Vec2{};
}

// Map rows count downwards, world y upwards: in a map 10 high, row 0 lies at y 9 and row 9 at y 0,
// relative to the origin.
Vec2 TileLayerView::CellMin(int x, int y) const {
    int mapHeight = map_ ? map_->height : 0;
    return Origin() + Vec2{float(x), float(mapHeight - 1 - y)};
}

// Measured in map cells: a 32x64 tile on a 16x16 grid is 2 by 4.
Vec2 TileLayerView::TileSize(const TiledTileset& ts) const {
    if (!map_ || ts.tileWidth <= 0 || ts.tileHeight <= 0) return {1, 1};
    return {float(ts.tileWidth) / float(map_->tileWidth), float(ts.tileHeight) / float(map_->tileHeight)};
}

std::string TileLayerView::ImagePath(const TiledTileset& ts, int localId) const {
    namespace fs = std::filesystem;
    std::string image = ts.image;
    if (auto it = ts.tileImage.find(localId); it != ts.tileImage.end()) image = it->second;
    if (image.empty() || !map_) return image;
    return (fs::path(map_->path).parent_path() / image).lexically_normal().string();
}

// With margin 1, spacing 2, 16x16 tiles and 4 columns, id 5 is column 1, row 1, so x and y are 1 +
// 18 = 19. Tiles with an image of their own have no rectangle; on false the outputs are untouched.
bool TileLayerView::SourceRect(const TiledTileset& ts, int localId, int& x, int& y, int& w, int& h) {
    if (ts.columns <= 0 || ts.tileImage.count(localId) || localId < 0 || localId >= ts.tileCount)
        return false;
    // In 64 bits: a hostile tileset's sizes must not wrap into a valid-looking rectangle.
    int64_t sx = int64_t(ts.margin) + int64_t(localId % ts.columns) * (int64_t(ts.tileWidth) + ts.spacing);
    int64_t sy = int64_t(ts.margin) + int64_t(localId / ts.columns) * (int64_t(ts.tileHeight) + ts.spacing);
    if (sx + ts.tileWidth > INT_MAX || sy + ts.tileHeight > INT_MAX) return false;
    w = ts.tileWidth;
    h = ts.tileHeight;
    x = int(sx);
    y = int(sy);
    return true;
}

}  // namespace engine
