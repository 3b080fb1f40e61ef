/*
 * Maps sprite names to textures, reading the sprite list at first use and an image file when its
 * sprite is first asked for. Find goes through IndexOf to an entry in sprites_, LoadTexture hands
 * the decoded surface to SetImage, and a failure marks the entry missing so it is not tried again.
 * Tileset images take a similar route through Atlas, but are kept by path along with the pixel
 * sums that tell whether a cell is opaque. Prepared keeps a few scaled or mirrored copies per
 * sprite, built from the surface SetImage leaves behind.
 */
#include "engine/render/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include "engine/data/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/ImageFile.h"

namespace engine {

namespace {
// A distinct id per library makes Find refresh a SpriteCache filled by another library, whose
// index could mean a different sprite here.
uint32_t gNextLibraryId = 1;

// Returns a new surface the caller must free, or null if the conversion fails. At four bytes a
// pixel, swapping 32-bit values from both ends reverses a row; the middle pixel of an odd width
// stays put.
SDL_Surface* MirrorCopy(SDL_Surface* src) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int a = 0, b = s->w - 1; a < b; ++a, --b) std::swap(row[a], row[b]);
    }
    SDL_UnlockSurface(s);
    return s;
}

// Summed counts of pixels short of full alpha; empty when the image has none.
std::vector<uint32_t> SeeThroughSums(SDL_Surface* surface) {
    if (!surface->format->Amask && SDL_HasColorKey(surface) == SDL_FALSE) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // One element cannot match the (w + 1) * (h + 1) size OpaqueRect expects, and being non-empty
    // it also keeps SetImage from setting opaque.
    if (!s) return {1};  // unknown: treated as see-through
    const size_t w = size_t(s->w), h = size_t(s->h);
    std::vector<uint32_t> sums((w + 1) * (h + 1), 0);
    bool any = false;
    SDL_LockSurface(s);
    for (size_t y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        uint32_t line = 0;
        for (size_t x = 0; x < w; ++x) {
            const bool clear = (row[x] >> 24) != 0xff;
            any = any || clear;
            line += clear ? 1 : 0;
            // Row 0 and column 0 of the table stay zero, so rectangles touching the image's edge
            // need no special case. A 2x1 image whose right pixel is see-through gives the rows 0
            // 0 0 and 0 0 1.
            sums[(y + 1) * (w + 1) + x + 1] = sums[y * (w + 1) + x + 1] + line;
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    if (!any) return {};
    return sums;
}
}  // namespace

bool SpriteInfo::OpaqueRect(int x, int y, int rw, int rh) const {
    if (opaque) return true;
    // Sprites that are not atlases have had their sums dropped, so unless wholly opaque they fail
    // the size test here.
    if (seeThrough.size() != size_t(w + 1) * size_t(h + 1) || x < 0 || y < 0 || rw <= 0 || rh <= 0 ||
        x + rw > w || y + rh > h)
        return false;
    const size_t stride = size_t(w) + 1;
    auto at = [&](int cx, int cy) { return seeThrough[size_t(cy) * stride + size_t(cx)]; };
    // With the rows 0 0 0 and 0 0 1, the right pixel (x 1, y 0, 1x1) gives 1 + 0 - 0 - 0 = 1 and
    // is not opaque; the left one gives 0.
    return at(x + rw, y + rh) + at(x, y) - at(x + rw, y) - at(x, y + rh) == 0;
}

SpriteLibrary::SpriteLibrary(SDL_Renderer* renderer, std::string directory, bool prepareCopies)
    : renderer_(renderer),
      directory_(std::move(directory)),
      id_(gNextLibraryId++),
      prepareCopies_(prepareCopies) {}

// SDL_DestroyRenderer frees the textures made with it, so the library has to be destroyed before
// its renderer.
SpriteLibrary::~SpriteLibrary() {
    for (SpriteInfo& s : sprites_) Release(s);
    for (SpriteInfo& s : atlases_) Release(s);
}

void SpriteLibrary::Release(SpriteInfo& s) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.surface) SDL_FreeSurface(s.surface);
    for (SpriteInfo::Prepared& p : s.prepared)
        if (p.texture) SDL_DestroyTexture(p.texture);
    s.texture = nullptr;
    s.surface = nullptr;
    s.prepared = {};
}

// Takes ownership of surface, on failure too. A size already set in s is kept, so it may differ
// from the image's; such a sprite is never marked opaque.
void SpriteLibrary::SetImage(SpriteInfo& s, SDL_Surface* surface, bool atlas) {
    s.loaded = true;
    s.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!s.texture) {
        Log::Warn("sprite '", s.name, "': cannot make a texture (", SDL_GetError(), ")");
        SDL_FreeSurface(surface);
        s.missing = true;
        return;
    }
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    if (s.w <= 0 || s.h <= 0) s.w = surface->w, s.h = surface->h;
    s.seeThrough = SeeThroughSums(surface);
    s.opaque = s.seeThrough.empty() && s.w == surface->w && s.h == surface->h;
    if (!atlas) s.seeThrough = {};
    // Prepared scales from this copy. Without it, only the plain texture at its own size can be
    // had.
    SDL_Surface* kept =
        prepareCopies_ ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(surface);
    s.surface = kept;
}

void SpriteLibrary::LoadManifest() {
    // Set before reading, so a list that cannot be read is reported once and not tried again on
    // each lookup.
    manifestRead_ = true;
    std::string path = directory_ + "/sprites.json";
    std::string text, error;
    if (!Resources::ReadTextFile(path, text, error)) {
        Log::Warn(path, ": cannot read the sprite list (", error, "); sprites draw as placeholders");
        return;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the check below
    // reports.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    const nlohmann::json* list = &j;
    if (j.is_object() && j.contains("sprites")) list = &j["sprites"];
    if (j.is_discarded() || !list->is_array()) {
        Log::Error(path, ": not a sprite list (expected {\"sprites\": [...]} or a list)");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& e = (*list)[i];
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
            Log::Error(path, ": sprite ", i, ": needs a \"name\"");
            continue;
        }
        SpriteInfo s;
        s.name = e["name"].get<std::string>();
        // value() throws when a key is there with the wrong type; catching it inside the loop
        // loses that one sprite and not the rest of the list.
        try {
            s.file = e.value("file", s.name + ".png");
            s.w = e.value("w", 0);
            s.h = e.value("h", 0);
            s.ppu = e.value("ppu", 64.f);
            if (e.contains("pivot") && e["pivot"].is_array() && e["pivot"].size() == 2)
                s.pivot = {e["pivot"][0].get<float>(), e["pivot"][1].get<float>()};
        } catch (const nlohmann::json::exception& ex) {
            Log::Error(path, ": sprite '", s.name, "': ", ex.what());
            continue;
        }
        if (s.ppu <= 0) {
            Log::Error(path, ": sprite '", s.name, "': ppu must be above 0; using 64");
            s.ppu = 64;
        }
        // The first entry with a name wins; later duplicates are dropped silently.
        if (byName_.count(s.name)) continue;
        byName_[s.name] = static_cast<int>(sprites_.size());
        sprites_.push_back(std::move(s));
    }
}

// An unknown name gets an entry of its own, marked loaded and missing, so the warning comes once
// and Find does not try to load a file for it.
int SpriteLibrary::IndexOf(const std::string& name) {
    if (!manifestRead_) LoadManifest();
    auto it = byName_.find(name);
    if (it != byName_.end()) return it->second;
    Log::Warn("sprite '", name, "' is not in ", directory_, "/sprites.json; drawing a placeholder");
    SpriteInfo s;
    s.name = name;
    s.loaded = s.missing = true;
    byName_[name] = static_cast<int>(sprites_.size());
    sprites_.push_back(std::move(s));
    return byName_[name];
}

void SpriteLibrary::LoadTexture(SpriteInfo& s) {
    s.loaded = true;
    std::string path = directory_ + "/" + s.file;
    std::string error;
    SDL_Surface* surface = ImageFile::Load(path, error);
    if (!surface) {
        Log::Warn("sprite '", s.name, "': cannot load ", path, " (", error, "); drawing a placeholder");
        s.missing = true;
        return;
    }
    SetImage(s, surface);
}

const SpriteInfo* SpriteLibrary::Find(const std::string& name, SpriteCache& cache) {
    if (name.empty()) return nullptr;
    // While the cache matches, the map lookup is skipped. The stored index stays right because Add
    // replaces an entry in its place.
    if (cache.library != id_ || cache.name != name) {
        cache.library = id_;
        cache.name = name;
        cache.index = IndexOf(name);
    }
    SpriteInfo& s = sprites_[static_cast<size_t>(cache.index)];
    if (!s.loaded) LoadTexture(s);
    return s.missing ? nullptr : &s;
}

const SpriteInfo* SpriteLibrary::Find(const std::string& name) {
    SpriteCache cache;
    return Find(name, cache);
}

// Loads no image: a listed sprite counts as present until an attempt to load it has failed.
bool SpriteLibrary::Has(const std::string& name) {
    if (!manifestRead_) LoadManifest();
    auto it = byName_.find(name);
    return it != byName_.end() && !sprites_[static_cast<size_t>(it->second)].missing;
}

// Null tells the caller to stretch the original itself. The sprite must be one of this library's
// own entries, since its copies are changed through the const reference.
SDL_Texture* SpriteLibrary::Prepared(const SpriteInfo& sprite, int w, int h, bool mirrored) {
    if (!mirrored && w == sprite.w && h == sprite.h) return sprite.texture;
    if (!sprite.surface || w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    auto& s = const_cast<SpriteInfo&>(sprite);
    // Looks for a matching copy and the least recently used slot in one pass. At frame 10, a slot
    // last used at 9 is left alone and one last used at 8 is replaced.
    SpriteInfo::Prepared* oldest = &s.prepared[0];
    for (SpriteInfo::Prepared& p : s.prepared) {
        if (p.texture && p.w == w && p.h == h && p.mirrored == mirrored) {
            p.lastUsed = frame_;
            return p.texture;
        }
        if (p.lastUsed < oldest->lastUsed) oldest = &p;
    }
    // Every copy is in use now or was a frame ago: the sizes churn, so stretch the original.
    if (oldest->texture && oldest->lastUsed + 1 >= frame_) return nullptr;
    // A mirrored source is a temporary freed below; s.surface stays with the sprite for later
    // copies.
    SDL_Surface* src = mirrored ? MirrorCopy(s.surface) : s.surface;
    if (!src) return nullptr;
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* tex = nullptr;
    if (dst && (w == src->w && h == src->h ? SDL_BlitSurface(src, nullptr, dst, nullptr)
                                           : SDL_SoftStretchLinear(src, nullptr, dst, nullptr)) == 0)
        tex = SDL_CreateTextureFromSurface(renderer_, dst);
    if (dst) SDL_FreeSurface(dst);
    if (src != s.surface) SDL_FreeSurface(src);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // The old copy goes only now that the new texture exists, so a failure above leaves the slot
    // as it was.
    if (oldest->texture) SDL_DestroyTexture(oldest->texture);
    *oldest = {tex, w, h, mirrored, frame_};
    return tex;
}

const SpriteInfo* SpriteLibrary::Atlas(const std::string& path) {
    auto it = atlasByPath_.find(path);
    if (it != atlasByPath_.end()) return it->second->missing ? nullptr : it->second;
    SpriteInfo& s = atlases_.emplace_back();
    // The map holds the entry's address, so atlases_ must not move its elements as it grows.
    // Storing it before loading also remembers failures.
    atlasByPath_[path] = &s;
    s.name = s.file = path;
    s.loaded = true;
    std::string error;
    SDL_Surface* surface = ImageFile::Load(path, error);
    if (!surface) {
        Log::Warn("tileset image ", path, ": cannot load (", error, "); its tiles draw as placeholders");
        s.missing = true;
        return nullptr;
    }
    SetImage(s, surface, true);
    if (s.missing) return nullptr;
    SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeNearest);
    return &s;
}

// Takes over surface, which must not be null because its size is read before SetImage frees it.
void SpriteLibrary::Add(const std::string& name, SDL_Surface* surface, float ppu, Vec2 pivot) {
    if (!manifestRead_) LoadManifest();
    SpriteInfo s;
    s.name = name;
    s.file = "<memory>";
    s.w = surface->w;
    s.h = surface->h;
    s.ppu = ppu > 0 ? ppu : 64;
    s.pivot = pivot;
    SetImage(s, surface);
    auto it = byName_.find(name);
    if (it != byName_.end()) {
        SpriteInfo& old = sprites_[static_cast<size_t>(it->second)];
        // The assignment would only overwrite the raw handles, so the old textures and surface are
        // freed first.
        Release(old);
        old = std::move(s);
        return;
    }
    byName_[name] = static_cast<int>(sprites_.size());
    sprites_.push_back(std::move(s));
}

size_t SpriteLibrary::LoadedCount() const {
    size_t n = 0;
    // Atlases are not counted, nor are sprites still waiting for their first Find.
    for (const SpriteInfo& s : sprites_) n += s.texture != nullptr;
    return n;
}

size_t SpriteLibrary::PreparedCount() const {
    size_t n = 0;
    for (const SpriteInfo& s : sprites_)
        for (const SpriteInfo::Prepared& p : s.prepared) n += p.texture != nullptr;
    return n;
}

}  // namespace engine
