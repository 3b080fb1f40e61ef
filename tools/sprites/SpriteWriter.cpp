/*
 * Turns painted canvases into PNG files and keeps what it needs to describe them afterwards. Save
 * converts one canvas to an SDL surface, writes it and records its name, size and pixels;
 * WriteManifest and WriteSheet read those records, so they belong after the last Save.
 * WriteTileset works from its own list of tiles and takes each one's cell from the tileset's JSON.
 * The images all go through WriteSurface, and an error anywhere sets failed_, which is never
 * cleared, so one look at Failed() at the end covers the run.
 */
#include "SpriteWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace sprites {

namespace {
// Canvas colours are premultiplied by alpha while PNG wants them straight, so each channel is
// divided by alpha first: r 0.25 at alpha 0.5 becomes 0.5 and is stored as 128. An opaque canvas
// keeps its colours undivided and gets alpha 255. The caller owns the surface, which is null if
// SDL could not create it.
SDL_Surface* ToSurface(const Canvas& c, bool opaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* out = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            Col p = c.px[size_t(y) * c.w + x];
            float a = opaque ? 1.f : p.a;
            // Near-zero alpha would blow up the division, so such pixels take colour 0.
            float inv = p.a > 1e-5f ? 1.f / p.a : 0.f;
            if (opaque) inv = 1.f;
            // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond w * 4.
            uint8_t* o = out + y * s->pitch + x * 4;
            o[0] = uint8_t(std::lround(Clamp(p.r * inv, 0, 1) * 255));
            o[1] = uint8_t(std::lround(Clamp(p.g * inv, 0, 1) * 255));
            o[2] = uint8_t(std::lround(Clamp(p.b * inv, 0, 1) * 255));
            o[3] = uint8_t(std::lround(Clamp(a, 0, 1) * 255));
            // Alpha below about 0.002 rounds to 0; clearing the colour too makes all invisible
            // pixels identical.
            if (o[3] == 0) o[0] = o[1] = o[2] = 0;
        }
    }
    return s;
}
}  // namespace

// Takes ownership of s and frees it whether or not the write succeeds. A null s is reported as a
// failure, so callers can pass on a conversion's result unchecked.
void SpriteWriter::WriteSurface(SDL_Surface* s, const std::filesystem::path& path) {
    if (!s) {
        std::fprintf(stderr, "make_sprites: cannot make surface for %s: %s\n", path.c_str(), SDL_GetError());
        failed_ = true;
        return;
    }
    if (IMG_SavePNG(s, path.c_str()) != 0) {
        std::fprintf(stderr, "make_sprites: cannot write %s: %s\n", path.c_str(), IMG_GetError());
        failed_ = true;
    }
    SDL_FreeSurface(s);
}

void SpriteWriter::Save(const std::string& name, const Canvas& c, bool opaque) {
    SDL_Surface* s = ToSurface(c, opaque);
    if (s && opaque) {
        // The conversion makes a second surface and leaves the first alone, so the first is freed
        // here. If it fails, s becomes null and WriteSurface reports it.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(s);
        s = rgb;
    }
    WriteSurface(s, dir_ / (name + ".png"));
    entries_.push_back({name, c.w, c.h});
    sheet_.emplace_back(name, c);
}

// Checks everything before writing: the grid, then each tile's id and name, then that tiles and
// paintings match in both directions. A refusal therefore leaves tiles.png untouched.
bool SpriteWriter::WriteTileset(const std::vector<std::pair<const Sprite*, Canvas>>& defs,
                                const std::filesystem::path& tileset, std::string& error) {
    std::ifstream in(tileset);
    // With exceptions turned off, bad JSON gives a discarded value, which is tested below.
    const nlohmann::json tsj = nlohmann::json::parse(in, nullptr, false);
    auto refuse = [&](const std::string& why) {
        error = tileset.string() + ": " + why;
        failed_ = true;
        return false;
    };
    if (!in || tsj.is_discarded() || !tsj.is_object()) return refuse("cannot read it as a tileset");
    // A missing field reads as 0, which the checks below refuse.
    const int cols = tsj.value("columns", 0), w = tsj.value("imagewidth", 0), h = tsj.value("imageheight", 0);
    if (tsj.value("tilewidth", 0) != 64 || tsj.value("tileheight", 0) != 64 || cols <= 0 || w != cols * 64 ||
        h <= 0 || h % 64 != 0 || !tsj.contains("tiles") || !tsj["tiles"].is_array())
        return refuse("not a tileset of 64x64 tiles with its columns, image size and tiles");
    // Eight columns and a height of 192 give 24 cells, so ids 0 to 23.
    const int count = cols * (h / 64);
    std::map<std::string, int> idOf;
    std::set<int> ids;
    for (const nlohmann::json& t : tsj["tiles"]) {
        // -1 stands for a missing or non-integer id and fails the range check below.
        const int id =
            t.is_object() && t.contains("id") && t["id"].is_number_integer() ? t["id"].get<int>() : -1;
        std::string name;
        if (t.is_object() && t.contains("properties") && t["properties"].is_array())
            for (const nlohmann::json& p : t["properties"])
                if (p.is_object() && p.value("name", "") == "name" && p.contains("value") &&
                    p["value"].is_string())
                    name = p["value"].get<std::string>();
        if (id < 0 || id >= count)
            return refuse("a tile id outside the image's " + std::to_string(count) + " cells");
        if (name.empty()) return refuse("tile " + std::to_string(id) + " has no string property 'name'");
        if (!ids.insert(id).second) return refuse("tile id " + std::to_string(id) + " is given twice");
        if (!idOf.emplace(name, id).second) return refuse("two tiles are named '" + name + "'");
    }
    Canvas sheet(cols * 64, h);
    std::set<std::string> painted;
    for (const auto& [sprite, c] : defs) {
        auto it = idOf.find(sprite->name);
        if (it == idOf.end())
            return refuse("no tile is named '" + sprite->name +
                          "': add it under a new id (ids of existing tiles never change)");
        painted.insert(sprite->name);
        // Ids run row by row: id 10 with 8 columns is column 2, row 1, so its corner is at (128,
        // 64).
        const int ox = it->second % cols * 64, oy = it->second / cols * 64;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                sheet.px[size_t(oy + y) * sheet.w + ox + x] = c.px[size_t(y) * 64 + x];
    }
    for (const auto& [name, id] : idOf)
        if (!painted.count(name))
            return refuse("tile " + std::to_string(id) + " '" + name +
                          "' has no painting in the sprite table");
    WriteSurface(ToSurface(sheet, false), dir_ / "tiles.png");
    return !failed_;
}

void SpriteWriter::WriteManifest(const std::vector<Anim>& anims) {
    std::ofstream o(dir_ / "sprites.json");
    o << "{\n  \"sprites\": [\n";
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        o << "    {\"name\": \"" << e.name << "\", \"file\": \"" << e.name << ".png\", \"w\": " << e.w
          << ", \"h\": " << e.h << ", \"pivot\": [0.5, 0.5], \"ppu\": 64}"
          << (i + 1 < entries_.size() ? "," : "") << "\n";
    }
    o << "  ],\n  \"animations\": [\n";
    for (size_t i = 0; i < anims.size(); ++i) {
        const Anim& a = anims[i];
        o << "    {\"name\": \"" << a.name << "\", \"fps\": " << a.fps
          << ", \"loop\": " << (a.loop ? "true" : "false") << ", \"frames\": [";
        for (size_t f = 0; f < a.frames.size(); ++f) o << (f ? ", " : "") << "\"" << a.frames[f] << "\"";
        o << "]}" << (i + 1 < anims.size() ? "," : "") << "\n";
    }
    o << "  ]\n}\n";
    // A stream that failed to open stays failed through all the writes above, so one check at the
    // end catches it.
    if (!o) {
        std::fprintf(stderr, "make_sprites: cannot write %s\n", (dir_ / "sprites.json").c_str());
        failed_ = true;
    }
}

void SpriteWriter::WriteSheet(const std::filesystem::path& path) {
    const int cell = 150, cols = 14;
    // Rounds up, so 15 sprites take 2 rows.
    int rows = int((sheet_.size() + cols - 1) / cols);
    Canvas sheet(cols * cell, rows * cell);
    for (int y = 0; y < sheet.h; ++y)
        for (int x = 0; x < sheet.w; ++x) {
            bool dark = ((x / 10) + (y / 10)) % 2;
            sheet.px[size_t(y) * sheet.w + x] = dark ? Hex(0x8F9BA8) : Hex(0xB4BEC8);
        }
    for (size_t i = 0; i < sheet_.size(); ++i) {
        const Canvas& c = sheet_[i].second;
        int ox = int(i % cols) * cell, oy = int(i / cols) * cell;
        // Leaves a 4 px margin on each side and never enlarges: a 600x420 image shrinks by 142/600
        // to a height of 99, a 64x64 one stays as it is.
        float sc = std::min(1.f, (cell - 8.f) / std::max(c.w, c.h));
        int dw = std::max(1, int(c.w * sc)), dh = std::max(1, int(c.h * sc));
        int bx = ox + (cell - dw) / 2, by = oy + (cell - dh) / 2;
        for (int y = 0; y < dh; ++y)
            for (int x = 0; x < dw; ++x) {
                // Box filter over the source footprint.
                int sx0 = int(x / sc), sx1 = std::max(sx0 + 1, int((x + 1) / sc));
                // At scale 0.5, row 3 averages source rows 6 and 7; the max keeps at least one row
                // in the footprint.
                int sy0 = int(y / sc), sy1 = std::max(sy0 + 1, int((y + 1) / sc));
                Col acc{0, 0, 0, 0};
                int n = 0;
                for (int sy = sy0; sy < std::min(sy1, c.h); ++sy)
                    for (int sx = sx0; sx < std::min(sx1, c.w); ++sx) {
                        Col s = c.px[size_t(sy) * c.w + sx];
                        acc = {acc.r + s.r, acc.g + s.g, acc.b + s.b, acc.a + s.a};
                        ++n;
                    }
                if (!n) continue;
                Col& d = sheet.px[size_t(by + y) * sheet.w + bx + x];
                float a = acc.a / n;
                // Averaging premultiplied colours keeps transparent pixels from tinting the edges,
                // and the checkerboard shows through by what alpha leaves over.
                d = {acc.r / n + d.r * (1 - a), acc.g / n + d.g * (1 - a), acc.b / n + d.b * (1 - a), 1};
            }
        for (int x = ox; x < ox + cell; ++x) sheet.px[size_t(oy) * sheet.w + x] = Hex(0x555555);
        for (int y = oy; y < oy + cell; ++y) sheet.px[size_t(y) * sheet.w + ox] = Hex(0x555555);
    }
    WriteSurface(ToSurface(sheet, true), path);
}

}  // namespace sprites
