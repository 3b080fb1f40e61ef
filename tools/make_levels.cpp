// Writes the shipped levels as Tiled maps (content/levels/level-NN.tmj) with
// the input script that plays each one to its goal, and the scripts of the
// end-to-end tests that die on the way (tests/fixtures/road/).
// Usage: make_levels <repo-dir>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/tiled/TiledLoader.h"
#include "engine/tiled/TiledWriter.h"

namespace fs = std::filesystem;
using engine::TiledLayer;
using engine::TiledMap;
using engine::TiledObject;
using engine::TiledTile;
using nlohmann::ordered_json;

namespace {

constexpr int kTile = 64;
constexpr int kHeight = 16;
constexpr int kGroundTop = 3;  // the usual ground surface, in tiles from the bottom
constexpr float kHeroHalfHeight = 0.78f;
constexpr float kRunSpeed = 6.f;  // the hero's SpeedPlayer
constexpr float kTapHold = 0.06f;
constexpr float kReviveTapAfterDeath = 2.6f;  // the dialog opens 1.5 s after, then springs open

// Local ids in content/tilesets/terrain.tsj.
enum TileId {
    GroundTop = 0,
    GroundFill = 1,
    StoneTop = 2,
    StoneFill = 3,
    PlatformThin = 4,
    DirtBack = 8,
    StoneBack = 9,
    GrassTuft = 10,
    Flower = 11,
    Bush = 12,
    Rock = 14,
    Fence = 15
};

struct Obj {
    std::string cls;
    float x = 0, y = 0;  // world units; the centre of a rectangle
    float w = 0, h = 0;  // 0: a point object
    std::string name;

    Obj(std::string cls_, float x_, float y_, float w_ = 0, float h_ = 0, std::string name_ = "")
        : cls(std::move(cls_)), x(x_), y(y_), w(w_), h(h_), name(std::move(name_)) {}
};

struct Column {
    int top = kGroundTop;  // 0: a gap
};

struct Platform {
    int x0, x1, top;  // columns [x0, x1), the plank's top edge
};

struct Decor {
    int x, tile;
};

struct Plan {
    std::string file;
    int width = 100;
    int topTile = GroundTop, fillTile = GroundFill;
    std::vector<Column> columns;
    std::vector<Platform> platforms;
    std::vector<Decor> decor;
    std::vector<Obj> objects, pickups, enemies;

    void Raise(int x0, int x1, int top) {
        for (int x = x0; x < x1; ++x) columns[size_t(x)].top = top;
    }
    void Gap(int x0, int x1) { Raise(x0, x1, 0); }
    // A kill area over a gap's bottom.
    void Pit(int x0, int x1) {
        Gap(x0, x1);
        objects.push_back({"KillArea", (x0 + x1) * 0.5f, 0.75f, float(x1 - x0), 1.5f, "Pit"});
    }
    void Coins(float x0, float x1, float y, float step = 1) {
        for (float x = x0; x <= x1 + 1e-3f; x += step) pickups.push_back({"Coin", x, y});
    }
};

// One input script as it is built: the hero runs right at its speed, so a
// place along the way is a time.
class Script {
public:
    double t = 0;
    float x = 0;
    bool running = false;

    Script(double start, float heroX) : t(start), x(heroX) {}

    void Press(double at, const char* button) { events.push_back({{"t", Round(at)}, {"press", button}}); }
    void Release(double at, const char* button) { events.push_back({{"t", Round(at)}, {"release", button}}); }
    void Tap(double at, const char* button) {
        Press(at, button);
        Release(at + kTapHold, button);
    }
    void TapName(double at, const char* name) { events.push_back({{"t", Round(at)}, {"tap", name}}); }

    void Run() {
        if (!running) Press(t, "right");
        running = true;
    }
    void Stop() {
        if (running) Release(t, "right");
        running = false;
    }
    // Runs on to x.
    void To(float target) {
        Run();
        t += (target - x) / kRunSpeed;
        x = target;
    }
    void Wait(double seconds) {
        Stop();
        t += seconds;
    }
    void Jump() { Tap(t, "jump"); }
    // A jump and, `after` seconds later, the jump in the air.
    void DoubleJump(double after) {
        Tap(t, "jump");
        Tap(t + after, "jump");
    }
    void Knife() { Tap(t, "knife"); }
    void Strike() { Tap(t, "attack"); }

    ordered_json events = ordered_json::array();

private:
    static double Round(double v) { return std::round(v * 1000) / 1000; }
};

engine::TiledTileset LoadTerrain(const fs::path& levelsDir) {
    // Read through a stub map so the tileset's image is relative to the levels' folder.
    std::string stub = R"({"type":"map","orientation":"orthogonal","width":1,"height":1,"tilewidth":64,
        "tileheight":64,"infinite":false,"layers":[],"tilesets":[{"firstgid":1,"source":"../tilesets/terrain.tsj"}]})";
    TiledMap map;
    std::string error;
    if (!engine::ParseTiledMap(stub, (levelsDir / "stub.tmj").string(), levelsDir.string(), map, error)) {
        std::cerr << "make_levels: " << error << "\n";
        std::exit(1);
    }
    engine::TiledTileset ts = map.tilesets.at(0);
    ts.source.clear();
    return ts;
}

TiledLayer TileLayer(const std::string& name, int w) {
    TiledLayer l;
    l.name = name;
    l.kind = "tilelayer";
    l.width = w;
    l.height = kHeight;
    l.tiles.assign(size_t(w) * kHeight, TiledTile{});
    return l;
}

void Put(TiledLayer& l, int x, int yFromBottom, int localId) {
    int row = kHeight - 1 - yFromBottom;
    if (x < 0 || x >= l.width || row < 0 || row >= kHeight) return;
    l.tiles[size_t(row) * size_t(l.width) + size_t(x)] = TiledTile{uint32_t(localId + 1)};
}

TiledObject ToTiled(const Obj& o) {
    TiledObject t;
    t.name = o.name.empty() ? o.cls : o.name;
    t.templateName = o.cls;
    if (o.w > 0 && o.h > 0) {
        t.x = (o.x - o.w * 0.5f) * kTile;
        t.y = (kHeight - (o.y + o.h * 0.5f)) * kTile;
        t.width = o.w * kTile;
        t.height = o.h * kTile;
    } else {
        t.point = true;
        t.x = o.x * kTile;
        t.y = (kHeight - o.y) * kTile;
    }
    return t;
}

TiledLayer ObjectLayer(const std::string& name, const std::vector<Obj>& objects) {
    TiledLayer l;
    l.name = name;
    l.kind = "objectgroup";
    for (const Obj& o : objects) l.objects.push_back(ToTiled(o));
    return l;
}

TiledMap BuildMap(const Plan& p, const engine::TiledTileset& terrain) {
    TiledMap map;
    map.width = p.width;
    map.height = kHeight;
    map.tileWidth = map.tileHeight = kTile;
    map.tilesets.push_back(terrain);

    TiledLayer back = TileLayer("Back", p.width);
    TiledLayer ground = TileLayer("Ground", p.width);
    TiledLayer decor = TileLayer("Decor", p.width);
    for (int x = 0; x < p.width; ++x) {
        int top = p.columns[size_t(x)].top;
        for (int y = 0; y < top; ++y) Put(ground, x, y, y == top - 1 ? p.topTile : p.fillTile);
    }
    for (const Platform& pl : p.platforms)
        for (int x = pl.x0; x < pl.x1; ++x) Put(ground, x, pl.top - 1, PlatformThin);
    // Earth behind the pits' walls so a pit reads as a hole, not as sky.
    for (int x = 1; x + 1 < p.width; ++x)
        if (p.columns[size_t(x)].top == 0)
            for (int y = 0; y < kGroundTop - 1; ++y)
                Put(back, x, y, p.topTile == StoneTop ? StoneBack : DirtBack);
    for (const Decor& d : p.decor) Put(decor, d.x, p.columns[size_t(d.x)].top, d.tile);

    map.layers = {back,
                  ground,
                  decor,
                  ObjectLayer("Objects", p.objects),
                  ObjectLayer("Pickups", p.pickups),
                  ObjectLayer("Enemies", p.enemies)};
    return map;
}

Obj Hero(float x) {
    return {"Player", x, kGroundTop + kHeroHalfHeight, 0, 0, "Player"};
}
Obj OnGround(const std::string& cls, float x, float lift, int top = kGroundTop) {
    return {cls, x, float(top) + lift};
}

// ---------------------------------------------------------------- Level 1

struct Level1 {
    Plan plan;
    Level1() {
        Plan& p = plan;
        p.file = "level-01";
        p.width = 98;
        p.columns.assign(size_t(p.width), Column{});
        p.objects.push_back(Hero(3));
        p.objects.push_back({"ItemManager", 1, 12});
        p.Coins(6, 10, 3.8f);
        p.pickups.push_back({"Star", 13, 6.2f});
        p.platforms.push_back({19, 23, 6});
        p.Coins(20, 22, 6.6f);
        p.pickups.push_back(OnGround("Sword", 24, 0.8f));
        p.Coins(26, 29, 3.8f);
        p.objects.push_back(OnGround("Checkpoint", 32, 1.5f));
        p.enemies.push_back({"Snail", 40, 3.5f});
        p.pickups.push_back({"Star", 46, 8.3f});
        p.Pit(56, 60);
        p.pickups.push_back(OnGround("Magnet", 63, 0.8f));
        p.Coins(66, 71, 3.8f);
        p.Coins(66, 71, 5.0f);
        p.platforms.push_back({74, 78, 6});
        p.pickups.push_back({"Star", 80, 6.2f});
        p.pickups.push_back(OnGround("Shield", 84, 0.8f));
        p.Coins(86, 89, 3.8f);
        p.objects.push_back(OnGround("Goal", 93, 1.5f));
        for (auto [x, tile] : std::vector<std::pair<int, int>>{{2, Bush},
                                                               {5, GrassTuft},
                                                               {11, Flower},
                                                               {15, Rock},
                                                               {23, GrassTuft},
                                                               {30, Fence},
                                                               {31, Fence},
                                                               {35, Flower},
                                                               {43, Bush},
                                                               {50, GrassTuft},
                                                               {54, Rock},
                                                               {62, Flower},
                                                               {65, GrassTuft},
                                                               {73, Bush},
                                                               {82, Flower},
                                                               {88, GrassTuft},
                                                               {91, Fence},
                                                               {95, Bush}})
            p.decor.push_back({x, tile});
    }

    // Start to just past the checkpoint, the snail knifed on the way.
    static void ToCheckpoint(Script& s) {
        s.Wait(0.5);
        s.To(8);
        s.To(11.5f);
        s.Jump();  // star 1
        s.To(33);
        s.Knife();  // the snail, walking back towards 40
    }
    static void CheckpointToGoal(Script& s) {
        s.To(42.5f);
        s.DoubleJump(0.35);  // star 2, high up
        s.To(54.8f);
        s.Jump();  // the pit
        s.To(78.5f);
        s.Jump();  // star 3
        s.To(96);
        s.Stop();
    }
};

// ---------------------------------------------------------------- Level 2

struct Level2 {
    Plan plan;
    Level2() {
        Plan& p = plan;
        p.file = "level-02";
        p.width = 126;
        p.topTile = StoneTop;
        p.fillTile = StoneFill;
        p.columns.assign(size_t(p.width), Column{});
        p.objects.push_back(Hero(3));
        p.objects.push_back({"ItemManager", 1, 12});
        p.Coins(6, 9, 3.8f);
        p.Raise(14, 25, 4);
        p.Coins(15, 17, 4.8f);
        p.pickups.push_back({"Star", 19, 7.2f});
        p.pickups.push_back(OnGround("Sword", 28, 0.8f));
        p.enemies.push_back({"Snail", 36, 3.5f});
        p.Pit(42, 46);
        p.objects.push_back(OnGround("Checkpoint", 49, 1.5f));
        p.pickups.push_back(OnGround("Magnet", 52, 0.8f));
        p.Coins(55, 60, 3.8f);
        p.Coins(55, 60, 5.0f);
        p.pickups.push_back({"Star", 64, 8.3f});
        p.enemies.push_back({"Snail", 73, 3.5f});
        p.Pit(82, 87);
        p.platforms.push_back({104, 108, 6});
        p.Coins(105, 107, 6.6f);
        p.pickups.push_back({"Star", 97, 6.2f});
        p.pickups.push_back(OnGround("Shield", 101, 0.8f));
        p.Coins(104, 110, 3.8f);
        p.platforms.push_back({112, 116, 6});
        p.objects.push_back(OnGround("Goal", 121, 1.5f));
        for (auto [x, tile] : std::vector<std::pair<int, int>>{{2, Rock},
                                                               {7, GrassTuft},
                                                               {12, Bush},
                                                               {20, Rock},
                                                               {27, Fence},
                                                               {31, Flower},
                                                               {39, Rock},
                                                               {48, GrassTuft},
                                                               {57, Bush},
                                                               {68, Rock},
                                                               {78, Fence},
                                                               {79, Fence},
                                                               {89, Flower},
                                                               {99, Rock},
                                                               {107, Bush},
                                                               {118, GrassTuft}})
            p.decor.push_back({x, tile});
    }

    static void ToFirstPit(Script& s) {
        s.Wait(0.5);
        s.To(12.5f);
        s.Jump();  // up the step
        s.To(17.5f);
        s.Jump();     // star 1
        s.To(34.4f);  // catching up with the snail on its way back right
        s.Strike();
        s.Wait(0.3);
    }
    static void FirstPitToGoal(Script& s) {
        s.To(40.8f);
        s.Jump();  // pit 1
        s.To(60.5f);
        s.DoubleJump(0.35);  // star 2
        s.To(70);
        s.DoubleJump(0.3);  // over the second snail
        s.To(80.6f);
        s.DoubleJump(0.45);  // pit 2, the wide one
        s.To(95.5f);
        s.Jump();  // star 3
        s.To(124);
        s.Stop();
    }
};

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        std::cerr << "make_levels: cannot write " << path << "\n";
        std::exit(1);
    }
    std::cout << "wrote " << path.string() << "\n";
}

void WriteScript(const fs::path& path, const Script& s) {
    WriteText(path, s.events.dump(1) + "\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_levels <repo-dir>\n";
        return 2;
    }
    fs::path repo = argv[1];
    fs::path levels = repo / "content" / "levels";
    fs::path fixtures = repo / "tests" / "fixtures" / "road";
    engine::TiledTileset terrain = LoadTerrain(levels);

    Level1 one;
    WriteText(levels / "level-01.tmj", engine::WriteTiledMapJson(BuildMap(one.plan, terrain)));
    {
        Script s(0, 3);
        Level1::ToCheckpoint(s);
        Level1::CheckpointToGoal(s);
        WriteScript(levels / "level-01.input.json", s);
    }
    {
        // Runs into the pit after the checkpoint, pays for a revive, then goes on from the checkpoint.
        Script s(0, 3);
        Level1::ToCheckpoint(s);
        s.To(58);  // over the pit's middle: down it goes
        double death = s.t + 0.3;
        s.t = death + 0.4;
        s.Stop();
        s.TapName(death + kReviveTapAfterDeath, "ButtonGold");
        s.t = death + kReviveTapAfterDeath + 0.5;
        s.x = 32;
        Level1::CheckpointToGoal(s);
        WriteScript(fixtures / "level-01-revive.input.json", s);
    }

    Level2 two;
    WriteText(levels / "level-02.tmj", engine::WriteTiledMapJson(BuildMap(two.plan, terrain)));
    {
        Script s(0, 3);
        Level2::ToFirstPit(s);
        Level2::FirstPitToGoal(s);
        WriteScript(levels / "level-02.input.json", s);
    }
    {
        // Into the first pit, before any checkpoint.
        Script s(0, 3);
        Level2::ToFirstPit(s);
        s.To(46);
        s.Stop();
        WriteScript(fixtures / "level-02-fail.input.json", s);
    }
    return 0;
}
