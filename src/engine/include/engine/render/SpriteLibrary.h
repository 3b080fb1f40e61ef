#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SpriteCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct SpriteInfo {
    // A copy already stretched (and maybe mirrored) to a size on screen.
    struct Prepared {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool mirrored = false;
        uint64_t lastUsed = 0;
    };

    std::string name;
    std::string file;
    int w = 0, h = 0;
    Vec2 pivot{0.5f, 0.5f};
    float ppu = 64;
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;      // kept to prepare copies from (software renderer only)
    std::array<Prepared, 8> prepared{};  // whole-pixel edges give two widths and heights, each maybe mirrored
    bool loaded = false;
    bool missing = false;
    // Every pixel fully opaque: drawn at full alpha it can replace what is
    // below instead of blending with it, which costs a rasteriser less.
    bool opaque = false;
    // Atlases only: pixels short of full alpha, summed over (0, 0)-(x, y),
    // (w + 1) x (h + 1) entries, so any cell can be asked whether it is opaque.
    std::vector<uint32_t> seeThrough;

    Vec2 WorldSize() const { return {w / ppu, h / ppu}; }
    // Whether the pixel rectangle is fully opaque (atlases; false elsewhere but for opaque images).
    bool OpaqueRect(int x, int y, int rw, int rh) const;
};

// The sprites of content/sprites/sprites.json as textures of one renderer,
// loaded on first use and kept by name. A name that is not listed, or whose
// file does not load, is logged once and reads as missing.
class SpriteLibrary {
public:
    // prepareCopies: the software renderer blends a texture fast only at its
    // own size and unflipped, so it keeps copies stretched and mirrored to the
    // few sizes each sprite is drawn at.
    SpriteLibrary(SDL_Renderer* renderer, std::string directory, bool prepareCopies = false);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // Null for an empty name or a missing sprite.
    const SpriteInfo* Find(const std::string& name, SpriteCache& cache);
    const SpriteInfo* Find(const std::string& name);
    // A texture of exactly w x h pixels, mirrored left-right if asked, or
    // null when copies are off or this sprite's sizes keep changing (a
    // tweened scale): then draw the original stretched.
    SDL_Texture* Prepared(const SpriteInfo& sprite, int w, int h, bool mirrored);
    // A tileset image by file path, loaded on first use and kept by path; null
    // (logged once) when it does not load. Sampled nearest, so a cell of the
    // atlas never picks up its neighbours' edges.
    const SpriteInfo* Atlas(const std::string& path);
    // A sprite made in code; the library takes the surface.
    void Add(const std::string& name, SDL_Surface* surface, float ppu = 64, Vec2 pivot = {0.5f, 0.5f});
    bool Has(const std::string& name);
    void EndFrame() { ++frame_; }
    const std::string& Directory() const { return directory_; }
    size_t LoadedCount() const;
    size_t PreparedCount() const;

private:
    void LoadManifest();
    int IndexOf(const std::string& name);
    void LoadTexture(SpriteInfo& s);
    void SetImage(SpriteInfo& s, SDL_Surface* surface, bool atlas = false);
    static void Release(SpriteInfo& s);

    SDL_Renderer* renderer_;
    std::string directory_;
    uint32_t id_;
    bool prepareCopies_;
    bool manifestRead_ = false;
    uint64_t frame_ = 2;
    std::deque<SpriteInfo> sprites_;  // stable addresses
    std::unordered_map<std::string, int> byName_;
    std::deque<SpriteInfo> atlases_;
    std::unordered_map<std::string, SpriteInfo*> atlasByPath_;
};

}  // namespace engine
