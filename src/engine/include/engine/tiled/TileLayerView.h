#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tiled/TiledMap.h"

namespace engine {

// One tile layer of a level, kept as its grid rather than an object per tile;
// the renderer draws it. The layer object's position is the world point of
// the map's bottom-left corner (plus the layer's offset).
class TileLayerView : public Component {
public:
    int sortingOrder = 0;
    float opacity = 1;
    bool enabled = true;

    ~TileLayerView() override;

    void SetLayer(std::shared_ptr<const TiledMap> map, size_t layerIndex);
    const TiledMap* Map() const { return map_.get(); }
    const TiledLayer* Layer() const;
    int Width() const;
    int Height() const;

    // fn(x, y, tile, tileset, localId) for every non-empty cell, rows from
    // the top as Tiled counts them.
    template <class Fn>
    void ForEachTile(Fn&& fn) const {
        const TiledLayer* layer = Layer();
        if (!layer) return;
        for (int y = 0; y < layer->height; ++y)
            for (int x = 0; x < layer->width; ++x) {
                const TiledTile& tile = layer->TileAt(x, y);
                if (tile.gid == 0) continue;
                const TiledTileset* ts = map_->TilesetFor(tile.gid);
                if (ts) fn(x, y, tile, *ts, int(tile.gid - uint32_t(ts->firstGid)));
            }
    }

    Vec2 Origin() const;
    // World bottom-left corner of cell (x, y); the cell is one unit square.
    Vec2 CellMin(int x, int y) const;
    // World size of a tile of this tileset: tiles larger than the map's grid
    // stand on their cell's bottom-left corner, as in Tiled.
    Vec2 TileSize(const TiledTileset& ts) const;
    // The image holding the tile, as a path from the working directory.
    std::string ImagePath(const TiledTileset& ts, int localId) const;
    // The tile's pixel rectangle in its tileset image; false for tiles with their own image.
    static bool SourceRect(const TiledTileset& ts, int localId, int& x, int& y, int& w, int& h);

    // Views whose objects are active, in activation order.
    static const std::vector<TileLayerView*>& Active();

    void OnActivation(bool active) override;
    void OnDestroyed() override { Leave(); }

private:
    void Leave();

    std::shared_ptr<const TiledMap> map_;
    size_t layerIndex_ = 0;
    bool listed_ = false;
};

}  // namespace engine
