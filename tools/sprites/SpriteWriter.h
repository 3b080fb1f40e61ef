#pragma once
// Writes painted sprites as PNGs, the manifest of sprites and animations, the
// terrain tileset's image and a contact sheet for review.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "SpriteTable.h"

struct SDL_Surface;

namespace sprites {

class SpriteWriter {
public:
    explicit SpriteWriter(std::filesystem::path spriteDir) : dir_(std::move(spriteDir)) {}

    void Save(const std::string& name, const Canvas& c, bool opaque);
    // The tiles in one image (tiles.png), each in the cell of its id in the
    // hand-edited tileset, which is only read: it gives the ids, names and
    // solidity, so a new painting never renumbers a tile. False (with why)
    // when the tileset and the paintings do not name the same tiles.
    bool WriteTileset(const std::vector<std::pair<const Sprite*, Canvas>>& tiles,
                      const std::filesystem::path& tileset, std::string& error);
    void WriteManifest(const std::vector<Anim>& anims);
    // Every saved sprite on a checkerboard, scaled to fit a cell.
    void WriteSheet(const std::filesystem::path& path);

    size_t Count() const { return entries_.size(); }
    bool Failed() const { return failed_; }

private:
    struct Entry {
        std::string name;
        int w, h;
    };
    void WriteSurface(SDL_Surface* s, const std::filesystem::path& path);

    std::filesystem::path dir_;
    std::vector<Entry> entries_;
    std::vector<std::pair<std::string, Canvas>> sheet_;
    bool failed_ = false;
};

}  // namespace sprites
