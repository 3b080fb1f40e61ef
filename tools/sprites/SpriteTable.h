#pragma once
// The one table the tool is driven by: every sprite's name, size and painter,
// in the order they are written, and the animations made of them.
#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace sprites {

using Painter = std::function<void(Canvas&)>;

struct Sprite {
    std::string family, name;
    int w = 0, h = 0;
    Painter paint;
    bool opaque = false;  // written without an alpha channel
    bool tile = false;    // a 64x64 terrain tile, drawn wrapping, also in the tileset's image
};

struct Anim {
    std::string name;
    std::vector<std::string> frames;
    float fps;
    bool loop;
};

class SpriteTable {
public:
    void BeginFamily(std::string family) { family_ = std::move(family); }
    void Add(std::string name, int w, int h, Painter paint, bool opaque = false) {
        sprites_.push_back({family_, std::move(name), w, h, std::move(paint), opaque});
    }
    void Tile(std::string name, Painter paint) {
        sprites_.push_back({family_, std::move(name), 64, 64, std::move(paint), false, true});
    }
    // Frames prefix_0 .. prefix_{frames-1}.
    void AddAnim(const std::string& name, const std::string& prefix, int frames, float fps, bool loop) {
        Anim a{name, {}, fps, loop};
        for (int i = 0; i < frames; ++i) a.frames.push_back(prefix + "_" + std::to_string(i));
        anims_.push_back(a);
    }
    void AddAnim(Anim a) { anims_.push_back(std::move(a)); }

    const std::vector<Sprite>& Sprites() const { return sprites_; }
    const std::vector<Anim>& Anims() const { return anims_; }

private:
    std::string family_;
    std::vector<Sprite> sprites_;
    std::vector<Anim> anims_;
};

// Each family of art adds its rows; Families() lists them in writing order.
void AddCombat(SpriteTable& table);
void AddHero(SpriteTable& table);
void AddEnemies(SpriteTable& table);
void AddProjectiles(SpriteTable& table);
void AddPickups(SpriteTable& table);
void AddObjects(SpriteTable& table);
void AddBackgrounds(SpriteTable& table);
void AddEffects(SpriteTable& table);
void AddUi(SpriteTable& table);
void AddTiles(SpriteTable& table);
void AddMechanics(SpriteTable& table);
void AddAttackers(SpriteTable& table);
void AddOptions(SpriteTable& table);

struct Family {
    const char* name;
    void (*add)(SpriteTable&);
};
const std::vector<Family>& Families();

}  // namespace sprites
