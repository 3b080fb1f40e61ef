// Draws every sprite, tile, background and UI image of the game from
// signed-distance shapes and writes them as PNGs plus a manifest, all from
// one table of sprites (SpriteTable.h; each family of art adds its rows).
// The terrain tileset (tilesets/terrain.tsj) is edited by hand and only read.
// Usage: make_sprites <content-dir> [--sheet <contact-sheet.png>] [--only <family>]
#include <cstdio>
#include <filesystem>
#include <string>

#include "SpriteWriter.h"

using namespace sprites;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: make_sprites <content-dir> [--sheet <contact-sheet.png>] [--only <family>]\n");
        return 2;
    }
    std::filesystem::path content = argv[1];
    std::string sheet, only;
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--sheet")
            sheet = argv[i + 1];
        else if (a == "--only")
            only = argv[i + 1];
    }
    std::filesystem::path spriteDir = content / "sprites";
    std::error_code ec;
    std::filesystem::create_directories(spriteDir, ec);
    if (ec) {
        std::fprintf(stderr, "make_sprites: cannot create folders under %s: %s\n", content.c_str(),
                     ec.message().c_str());
        return 1;
    }

    SpriteTable table;
    for (const Family& f : Families()) {
        table.BeginFamily(f.name);
        f.add(table);
    }
    SpriteWriter out(spriteDir);
    std::vector<std::pair<const Sprite*, Canvas>> tiles;
    for (const Sprite& s : table.Sprites()) {
        if (!only.empty() && s.family != only) continue;
        Canvas c(s.w, s.h);
        c.wrap = s.tile;
        s.paint(c);
        out.Save(s.name, c, s.opaque);
        if (s.tile) tiles.emplace_back(&s, c);
    }
    if (!tiles.empty()) {
        std::string error;
        if (!out.WriteTileset(tiles, content / "tilesets" / "terrain.tsj", error))
            std::fprintf(stderr, "make_sprites: %s\n", error.c_str());
    }
    if (only.empty()) out.WriteManifest(table.Anims());
    if (!sheet.empty()) out.WriteSheet(sheet);
    if (out.Failed()) return 1;
    std::printf("make_sprites: wrote %zu sprites to %s\n", out.Count(), spriteDir.c_str());
    return 0;
}
