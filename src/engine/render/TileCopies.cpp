/*
 * Cuts single tiles out of an atlas, turns and resizes them on the CPU, and keeps the results as
 * textures for reuse. Get searches by atlas, source rectangle, target size and turn, and calls
 * Make on a miss. EndFrame has to run once per frame to age the copies.
 */
#include "engine/render/TileCopies.h"

#include <SDL.h>

#include <functional>

#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {
constexpr uint64_t kKeepFrames = 120;
constexpr int kMaxSide = 2048;

// Frees its surface on leaving the scope, so the early returns in Make need no cleanup.
struct SurfaceHolder {
    SDL_Surface* s;
    ~SurfaceHolder() {
        if (s) SDL_FreeSurface(s);
    }
};

Uint32& PixelOf(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}
}  // namespace

TileCopies::~TileCopies() {
    for (auto& [key, copy] : copies_) SDL_DestroyTexture(copy.texture);
}

size_t TileCopies::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.atlas);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, int(k.turn)}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

SDL_Texture* TileCopies::Get(const SpriteInfo& atlas, int sx, int sy, int sw, int sh, TileTurn turn, int w,
                             int h, bool mayMake) {
    // The atlas is identified by its address, so its record must stay in place while copies of it
    // are held.
    Key key{&atlas, sx, sy, sw, sh, w, h, turn.Bits()};
    if (auto it = copies_.find(key); it != copies_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    // With mayMake false, existing copies are still found but no new ones are built. A failed
    // build is not stored, so the next call tries again.
    if (!mayMake || !atlas.surface || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
    SDL_Texture* tex = Make(atlas, key, turn);
    if (tex) copies_[key] = {tex, frame_};
    return tex;
}

SDL_Texture* TileCopies::Make(const SpriteInfo& atlas, const Key& key, TileTurn turn) {
    SDL_Surface* src = atlas.surface;  // ARGB8888, kept by the library
    if (key.sw <= 0 || key.sh <= 0 || key.sx < 0 || key.sy < 0 || key.sx + key.sw > src->w ||
        key.sy + key.sh > src->h)
        return nullptr;
    // A diagonal flip swaps the sides: a 16 by 32 tile becomes 32 by 16.
    int tw = turn.flipD ? key.sh : key.sw, th = turn.flipD ? key.sw : key.sh;
    SurfaceHolder turned{SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888)};
    if (!turned.s) return nullptr;
    SDL_LockSurface(src);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            // Works backwards from each target pixel: undo the flips first, then swap the axes.
            // For a tile 2 wide and 3 high with flipH and flipD, target (0, 0) gives ux 2 and uy
            // 0, so it reads source (0, 2), the bottom-left pixel: a clockwise quarter turn.
            int ux = turn.flipH ? tw - 1 - x : x, uy = turn.flipV ? th - 1 - y : y;
            int cx = turn.flipD ? uy : ux, cy = turn.flipD ? ux : uy;
            PixelOf(turned.s, x, y) = PixelOf(src, key.sx + cx, key.sy + cy);
        }
    SDL_UnlockSurface(src);
    // Declared outside the branch so that the stretched surface lives until the texture has been
    // made from it.
    SurfaceHolder sized{nullptr};
    SDL_Surface* out = turned.s;
    if (tw != key.w || th != key.h) {
        sized.s = SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!sized.s || SDL_SoftStretchLinear(turned.s, nullptr, sized.s, nullptr) != 0) return nullptr;
        out = sized.s;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, out);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

void TileCopies::EndFrame() {
    ++frame_;
    if (frame_ % kKeepFrames != 0) return;
    for (auto it = copies_.begin(); it != copies_.end();) {
        // Checked every 120 frames, so an unused copy lasts between 121 and 240 frames.
        if (it->second.lastUsed + kKeepFrames < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = copies_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
