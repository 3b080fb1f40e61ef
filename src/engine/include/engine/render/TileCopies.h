#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct SpriteInfo;

// How a tile is turned, as Tiled's flip flags: the diagonal flip swaps x and
// y first, then the horizontal and vertical flips mirror.
struct TileTurn {
    bool flipH = false, flipV = false, flipD = false;
    bool Any() const { return flipH || flipV || flipD; }
    uint8_t Bits() const { return uint8_t((flipH ? 1 : 0) | (flipV ? 2 : 0) | (flipD ? 4 : 0)); }
};

// Tiles cut from their atlas, turned and stretched to the size they are
// drawn at, for the software renderer: it blends fast only unscaled and
// unturned. Copies not used for a while are dropped.
class TileCopies {
public:
    explicit TileCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TileCopies();
    TileCopies(const TileCopies&) = delete;
    TileCopies& operator=(const TileCopies&) = delete;

    // The copy of the atlas cell (sx, sy, sw, sh) turned and w x h pixels;
    // made now only if `mayMake`. Null when there is none (or the atlas kept
    // no pixels): draw from the atlas then.
    SDL_Texture* Get(const SpriteInfo& atlas, int sx, int sy, int sw, int sh, TileTurn turn, int w, int h,
                     bool mayMake);
    void EndFrame();
    size_t Count() const { return copies_.size(); }

private:
    struct Key {
        const SpriteInfo* atlas;
        int sx, sy, sw, sh, w, h;
        uint8_t turn;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Copy {
        SDL_Texture* texture;
        uint64_t lastUsed;
    };

    SDL_Texture* Make(const SpriteInfo& atlas, const Key& key, TileTurn turn);

    SDL_Renderer* renderer_;
    uint64_t frame_ = 0;
    std::unordered_map<Key, Copy, KeyHash> copies_;
};

}  // namespace engine
