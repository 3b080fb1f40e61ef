/*
 * Checks how tile layers are drawn: cell placement, flips, seams, sorting, opacity, culling and
 * missing images. SetUp writes two small tileset images to a temporary folder, Map builds a map in
 * memory that names them, and Layer puts a map into the world as a view; a test then draws and
 * samples pixels. Px and Py follow the camera's current position and size, so a frame must be
 * drawn after the camera changes and before its pixels are read. Row 0 of a map is its top row,
 * while world y goes up.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "RenderTestSupport.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteView.h"
#include "engine/tiled/TileLayerView.h"
#include "engine/tiled/TiledLoader.h"

using namespace rendertest;
using engine::SceneObject;
using engine::TiledMap;
using engine::TiledTile;
using engine::TileLayerView;
using engine::Vec2;

namespace {

const Rgb kBackground{0, 0, 0};
const Rgb kRed{230, 30, 30}, kGreen{30, 200, 40}, kBlue{30, 60, 230}, kYellow{240, 220, 20};
const Rgb kCyan{0, 230, 230}, kOrange{250, 140, 0}, kMagenta{255, 0, 255};

// What a tile holds at its top-left, top-right, bottom-left and bottom-right quarters.
struct Quarters {
    Rgb tl, tr, bl, br;
};

// Makes an opaque 32-bit surface of one colour; the caller frees it.
SDL_Surface* NewSurface(int w, int h, Rgb fill) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(fill.r), Uint8(fill.g), Uint8(fill.b), 255));
    return s;
}

void Fill(SDL_Surface* s, int x, int y, int w, int h, Rgb c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, Uint8(c.r), Uint8(c.g), Uint8(c.b), 255));
}

// Tiles are 64 px, one world unit; at orthographicSize 5.625 a unit is 64
// pixels on screen, so they are drawn at their own size.
class RenderTileLayers : public OffscreenTest {
protected:
    // Pixels round and between the atlas tiles, which make the image 132 by 66. The tileset is
    // given the same values, so a source rect that ignores them picks up magenta.
    static constexpr int kMargin = 1, kSpacing = 2;

    void SetUp() override {
        OffscreenTest::SetUp();
        cameraObject = world.CreateObject("Camera");
        camera = cameraObject->Add<engine::Camera>();
        camera->orthographicSize = 5.625f;
        camera->background = {0, 0, 0, 1};
        // The process id and test name keep runs going on at the same time out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() /
              ("hilt-tiles-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);

        // Tile 0 has four coloured quarters, tile 1 is cyan; the margin and
        // spacing around them are magenta, so a tile drawn with its
        // neighbour's edge shows it.
        SDL_Surface* atlas = NewSurface(2 * 64 + 2 * kMargin + kSpacing, 64 + 2 * kMargin, kMagenta);
        Fill(atlas, kMargin, kMargin, 32, 32, kRed);
        Fill(atlas, kMargin + 32, kMargin, 32, 32, kGreen);
        Fill(atlas, kMargin, kMargin + 32, 32, 32, kBlue);
        Fill(atlas, kMargin + 32, kMargin + 32, 32, 32, kYellow);
        // The second tile starts at x = 1 + 64 + 2 = 67.
        Fill(atlas, kMargin + 64 + kSpacing, kMargin, 64, 64, kCyan);
        ASSERT_EQ(IMG_SavePNG(atlas, (dir / "tiles.png").c_str()), 0);
        SDL_FreeSurface(atlas);
        SDL_Surface* big = NewSurface(128, 128, kOrange);
        ASSERT_EQ(IMG_SavePNG(big, (dir / "big.png").c_str()), 0);
        SDL_FreeSurface(big);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // gid 1 = quarters, 2 = cyan, 3 = a 2x2-cell orange tile.
    std::shared_ptr<TiledMap> Map(int w, int h, const std::string& image = "tiles.png") {
        auto map = std::make_shared<TiledMap>();
        // No such file is written: the path places the map in dir, and the image names are looked
        // up beside it.
        map->path = (dir / "level.tmj").string();
        map->width = w, map->height = h, map->tileWidth = 64, map->tileHeight = 64;
        engine::TiledTileset tiles;
        // Gids 1 and 2 belong here and 3 starts the next tileset, so adding tiles means moving
        // that firstGid too.
        tiles.firstGid = 1, tiles.name = "tiles", tiles.tileCount = 2, tiles.columns = 2;
        tiles.tileWidth = tiles.tileHeight = 64;
        tiles.margin = kMargin, tiles.spacing = kSpacing;
        tiles.image = image;
        engine::TiledTileset big;
        big.firstGid = 3, big.name = "big", big.tileCount = 1, big.columns = 1;
        big.tileWidth = big.tileHeight = 128;
        big.image = "big.png";
        map->tilesets = {tiles, big};
        engine::TiledLayer layer;
        layer.name = "Terrain", layer.kind = "tilelayer", layer.width = w, layer.height = h;
        // Cells hold no tile until Put or FillAll sets them.
        layer.tiles.resize(size_t(w) * size_t(h));
        map->layers.push_back(layer);
        return map;
    }
    // Cells are stored row by row: (2, 1) in a map 3 wide is index 5. x and y must lie inside the
    // map.
    static void Put(TiledMap& map, int x, int y, uint32_t gid, bool h = false, bool v = false,
                    bool d = false) {
        map.layers[0].tiles[size_t(y) * size_t(map.width) + size_t(x)] = {gid, h, v, d};
    }
    static void FillAll(TiledMap& map, uint32_t gid) {
        // Replaces whole tiles, flips included, so it has to come before Put.
        for (TiledTile& t : map.layers[0].tiles) t = {gid};
    }
    // The layer's object sits at the map's bottom-left corner.
    TileLayerView* Layer(std::shared_ptr<TiledMap> map, Vec2 origin, int order = 0) {
        SceneObject* o = world.CreateObject("Terrain");
        o->localPosition = {origin.x, origin.y, 0};
        auto* view = o->Add<TileLayerView>();
        view->SetLayer(std::move(map), 0);
        view->sortingOrder = order;
        return view;
    }

    // Screen pixels per world unit: half the 720-pixel height over orthographicSize, so 64 at
    // 5.625 and about 157 at 2.3.
    float Unit() const { return 360.f / camera->orthographicSize; }
    // Rounds down and not towards zero: -0.5 gives -1, so a point just off the left edge doesn't
    // land on column 0.
    int Px(float x) const { return int(std::floor(640 + (x - cameraObject->localPosition.x) * Unit())); }
    int Py(float y) const { return int(std::floor(360 - (y - cameraObject->localPosition.y) * Unit())); }
    // The pixel at a world point of the last drawn frame.
    Rgb At(SDL_Surface* s, Vec2 w) const { return PixelAt(s, Px(w.x), Py(w.y)); }
    Rgb At(Vec2 w) const { return At(renderer->Surface(), w); }
    Quarters QuartersOf(const TileLayerView& v, int x, int y) const {
        // Samples the middle of each quarter, 16 pixels from its edges at the tile's own size. The
        // top quarters are at 0.75 because y goes up.
        Vec2 m = v.CellMin(x, y);
        return {At(m + Vec2{0.25f, 0.75f}), At(m + Vec2{0.75f, 0.75f}), At(m + Vec2{0.25f, 0.25f}),
                At(m + Vec2{0.75f, 0.25f})};
    }
    const engine::RenderStats& Stats() const { return renderer->Stats(); }

    SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    std::filesystem::path dir;
};

std::string Show(const Quarters& q) {
    return Show(q.tl) + Show(q.tr) + " / " + Show(q.bl) + Show(q.br);
}

bool Near(const Quarters& a, const Quarters& b) {
    return Near(a.tl, b.tl) && Near(a.tr, b.tr) && Near(a.bl, b.bl) && Near(a.br, b.br);
}

// Settled: the view has not changed size, so the software renderer draws
// from copies made at the size on screen. Zooming: the size changes every
// frame, so tiles are stretched and turned as they are drawn.
struct ViewCase {
    const char* what;
    float orthographicSize;
    bool zooming;
};
// Pixels per unit come to 64, then about 65.5, 156.5 and 67.9. At the last three sizes tile edges
// can fall between pixels, where gaps and bleeding would show.
const ViewCase kViews[] = {
    {"own size", 5.625f, false},
    {"stretched", 5.5f, false},
    {"zoomed in", 2.3f, false},
    {"zooming", 5.3f, true},
};

void DrawView(engine::Renderer& r, engine::Camera& cam, const ViewCase& v) {
    if (v.zooming) {
        // For 5.3 the frames are drawn at 5.5, 5.4 and 5.3, so the frame a test reads comes
        // straight after a change of size.
        for (float s : {v.orthographicSize + 0.2f, v.orthographicSize + 0.1f}) {
            cam.orthographicSize = s;
            r.Draw();
        }
    }
    // The camera stays at this size, so Px and Py match the frame just drawn.
    cam.orthographicSize = v.orthographicSize;
    r.Draw();
}

TEST_F(RenderTileLayers, ScreenshotShowsTilesInTheirCellsAndBackgroundInEmptyOnes) {
    auto map = Map(3, 2);
    Put(*map, 0, 0, 1);
    Put(*map, 1, 0, 2);
    Put(*map, 2, 1, 2);
    // Centred on the origin, so the whole map stays in view even at orthographicSize 2.3.
    TileLayerView* view = Layer(map, {-1.5f, -1});
    for (const ViewCase& c : kViews) {
        SCOPED_TRACE(c.what);
        DrawView(*renderer, *camera, c);
        std::string shot = (dir / "shot.png").string();
        // Pixels are read back from the saved file, so the screenshot is tested along with the
        // drawing.
        ASSERT_TRUE(renderer->SaveScreenshot(shot));
        // Three of the six cells hold a tile; empty ones don't count.
        EXPECT_EQ(Stats().tiles, 3);
        SDL_Surface* s = IMG_Load(shot.c_str());
        ASSERT_NE(s, nullptr) << IMG_GetError();
        Vec2 quarters = view->CellMin(0, 0);
        EXPECT_TRUE(Near(At(s, quarters + Vec2{0.25f, 0.75f}), kRed))
            << Show(At(s, quarters + Vec2{0.25f, 0.75f}));
        EXPECT_TRUE(Near(At(s, quarters + Vec2{0.75f, 0.75f}), kGreen));
        EXPECT_TRUE(Near(At(s, quarters + Vec2{0.25f, 0.25f}), kBlue));
        EXPECT_TRUE(Near(At(s, quarters + Vec2{0.75f, 0.25f}), kYellow));
        struct Cell {
            int x, y;
            Rgb colour;
        };
        for (Cell cell : {Cell{1, 0, kCyan}, Cell{2, 1, kCyan}, Cell{2, 0, kBackground},
                          Cell{0, 1, kBackground}, Cell{1, 1, kBackground}}) {
            Rgb got = At(s, view->CellMin(cell.x, cell.y) + Vec2{0.5f, 0.5f});
            EXPECT_TRUE(Near(got, cell.colour)) << "cell " << cell.x << "," << cell.y << ": " << Show(got);
        }
        EXPECT_TRUE(Near(At(s, view->CellMin(0, 0) + Vec2{-0.3f, 0.5f}), kBackground)) << "left of the map";
        SDL_FreeSurface(s);
    }
}

TEST_F(RenderTileLayers, FlippedTilesShowTheirQuartersTurnedAsTiledDoes) {
    struct Case {
        const char* flags;
        bool h, v, d;
        Quarters look;
    };
    // D is applied first, then H and V. For DH, red green / blue yellow becomes red blue / green
    // yellow by swapping x and y, then blue red / yellow green by the left-right mirror.
    const Case cases[] = {
        {"none", false, false, false, {kRed, kGreen, kBlue, kYellow}},
        {"H", true, false, false, {kGreen, kRed, kYellow, kBlue}},
        {"V", false, true, false, {kBlue, kYellow, kRed, kGreen}},
        {"HV (half turn)", true, true, false, {kYellow, kBlue, kGreen, kRed}},
        {"D (x and y swapped)", false, false, true, {kRed, kBlue, kGreen, kYellow}},
        {"DH (quarter turn clockwise)", true, false, true, {kBlue, kRed, kYellow, kGreen}},
        {"DV (quarter turn anticlockwise)", false, true, true, {kGreen, kYellow, kRed, kBlue}},
        {"DHV", true, true, true, {kYellow, kGreen, kBlue, kRed}},
    };
    const int n = int(std::size(cases));
    auto map = Map(n, 1);
    for (int i = 0; i < n; ++i) Put(*map, i, 0, 1, cases[i].h, cases[i].v, cases[i].d);
    // Eight tiles from x = -4 to 4. The view at 2.3 reaches about 4.09 either way, so a ninth case
    // would go off screen.
    TileLayerView* view = Layer(map, {-4, 0});
    for (const ViewCase& v : kViews) {
        DrawView(*renderer, *camera, v);
        for (int i = 0; i < n; ++i) {
            Quarters got = QuartersOf(*view, i, 0);
            EXPECT_TRUE(Near(got, cases[i].look))
                << v.what << ", flags " << cases[i].flags << ": " << Show(got);
        }
    }
}

TEST_F(RenderTileLayers, NeighbouringTilesMeetWithoutSeamsOrBleeding) {
    auto map = Map(12, 6);
    FillAll(*map, 2);
    // Column 5 mixes the flips row by row. The tile is plain cyan, so a correct turn changes no
    // pixel.
    for (int y = 0; y < 6; ++y) Put(*map, 5, y, 2, true, y % 2 == 1, y % 3 == 0);  // turned ones too
    TileLayerView* view = Layer(map, {-6, -3});
    // Fractions of a unit move the tile edges to different places between pixels: 0.37 is 23.68
    // pixels at own size.
    for (Vec2 at : {Vec2{0, 0}, Vec2{0.37f, 0.21f}, Vec2{-0.61f, 0.83f}}) {
        cameraObject->localPosition = {at.x, at.y, 0};
        for (const ViewCase& v : kViews) {
            DrawView(*renderer, *camera, v);
            // Every pixel of a row and a column crossing many tile edges, inside the map.
            Vec2 lo = view->CellMin(0, 5) + Vec2{0.1f, 0.1f}, hi = view->CellMin(11, 0) + Vec2{0.9f, 0.9f};
            // Zoomed in, the map is wider than the screen, so the range is cut to the pixels there
            // are. hi.y is the top edge and gives the smaller row.
            int x0 = std::max(0, Px(lo.x)), x1 = std::min(1279, Px(hi.x));
            int y0 = std::max(0, Py(hi.y)), y1 = std::min(719, Py(lo.y));
            int bad = 0;
            // The tolerance is 2, as a faint trace of magenta or black could hide within the usual
            // 12.
            for (int x = x0; x <= x1; ++x) bad += !Near(Pixel(x, Py(at.y + 0.5f)), kCyan, 2);
            // With the camera at x = -0.61 this line is at x = -0.11, which runs down through the
            // turned tiles of column 5 (x from -1 to 0).
            for (int y = y0; y <= y1; ++y) bad += !Near(Pixel(Px(at.x + 0.5f), y), kCyan, 2);
            EXPECT_EQ(bad, 0) << v.what << ", camera at " << at.x << "," << at.y;
        }
    }
}

TEST_F(RenderTileLayers, SortingOrderAndOpacityAgainstSprites) {
    struct Case {
        const char* what;
        int layerOrder, spriteOrder;
        float opacity;
        bool sprite;
        Rgb look;
    };
    // Half opacity mixes equal parts: cyan (0, 230, 230) over red (230, 30, 30) gives (115, 130,
    // 130), and over black (0, 115, 115).
    const Case cases[] = {
        {"same order: the tiles go first", 0, 0, 1, true, kRed},
        {"layer above", 1, 0, 1, true, kCyan},
        {"layer below", -2, -1, 1, true, kRed},
        {"half opaque layer above the sprite", 1, 0, 0.5f, true, {115, 130, 130}},
        {"half opaque over the background", 0, 0, 0.5f, false, {0, 115, 115}},
        {"invisible", 0, 0, 0, false, kBackground},
    };
    for (const Case& c : cases) {
        // Stays null in the cases without a sprite, which the cleanup below checks for.
        SceneObject* sprite = nullptr;
        if (c.sprite) {  // made first, so creation order alone would put it below
            sprite = world.CreateObject("Sprite");
            auto* s = sprite->Add<engine::SpriteView>();
            s->sprite.name = "red_block";
            s->sortingOrder = c.spriteOrder;
        }
        auto map = Map(2, 2);
        FillAll(*map, 2);
        TileLayerView* view = Layer(map, {-1, -1}, c.layerOrder);
        view->opacity = c.opacity;
        EXPECT_TRUE(Near(Drawn(640, 360), c.look, 14)) << c.what << ": " << Show(Pixel(640, 360));
        // Without this cleanup the next case would be drawn together with this one's tiles.
        world.Destroy(view->Object());
        if (sprite) world.Destroy(sprite);
        world.Frame(0.02f);
    }
}

TEST_F(RenderTileLayers, DisabledOrInactiveLayersAndOtherWorldsDrawNothing) {
    auto map = Map(2, 2);
    FillAll(*map, 2);
    TileLayerView* view = Layer(map, {-1, -1});
    // The tiles must be seen here first, or the background checks below would prove nothing.
    ASSERT_TRUE(Near(Drawn(640, 360), kCyan));
    view->enabled = false;
    EXPECT_TRUE(Near(Drawn(640, 360), kBackground));
    view->enabled = true;
    view->Object()->SetActive(false);
    EXPECT_TRUE(Near(Drawn(640, 360), kBackground));
    view->Object()->SetActive(true);
    EXPECT_TRUE(Near(Drawn(640, 360), kCyan));
    view->Object()->SetActive(false);
    {
        engine::World other;
        other.CreateObject("Terrain")->Add<TileLayerView>()->SetLayer(map, 0);
        // Active() lists views across worlds, and the other world's view is the one left in it.
        // The renderer has to pick out those of its own world.
        ASSERT_EQ(TileLayerView::Active().size(), 1u);
        EXPECT_TRUE(Near(Drawn(640, 360), kBackground)) << "a layer of another world";
    }
}

// Zoomed in this far a tile is some forty thousand pixels across; once it was
// copied or scaled whole (gigabytes), now only its part on screen is drawn.
TEST_F(RenderTileLayers, ACameraZoomedFarInDrawsOnlyTheVisiblePartOfATile) {
    struct Case {
        const char* flags;
        bool h, v;
        Rgb centre;
    };
    for (Case c :
         {Case{"none", false, false, kRed}, Case{"H", true, false, kGreen}, Case{"V", false, true, kBlue}}) {
        auto map = Map(1, 1);
        Put(*map, 0, 0, 1, c.h, c.v, false);
        TileLayerView* view = Layer(map, {0, 0});
        // The centre of the top-left quarter: red as stored, green once H mirrors the tile and
        // blue once V does.
        Vec2 at = view->CellMin(0, 0) + Vec2{0.25f, 0.75f};
        cameraObject->localPosition = {at.x, at.y, cameraObject->localPosition.z};
        // This makes 36000 pixels per unit, so the screen covers about 0.036 by 0.02 of a unit,
        // well within one quarter.
        camera->orthographicSize = 0.01f;
        renderer->Draw();
        EXPECT_EQ(Stats().tiles, 1);
        EXPECT_TRUE(Near(PixelAt(renderer->Surface(), 640, 360), c.centre))
            << c.flags << ": " << Show(PixelAt(renderer->Surface(), 640, 360));
        // Hidden so that the next case counts its own tile alone.
        view->Object()->SetActive(false);
    }
}

TEST_F(RenderTileLayers, CullingLooksOnlyAtTheCellsInView) {
    auto map = Map(200, 30);
    FillAll(*map, 2);
    TileLayerView* view = Layer(map, {0, 0});
    struct Case {
        Vec2 camera;
        int minTiles, maxTiles;
    };
    // 20 x 11.25 units in view; a few more cells are looked at round the edges.
    const Case cases[] = {
        {{100, 15}, 20 * 11, 21 * 13},
        {{0, 0}, 10 * 5, 11 * 7},  // the map's corner: a quarter of the view
        {{199.9f, 29.9f}, 10 * 5, 11 * 7},
        {{100, 300}, 0, 0},
        {{-5000, 15}, 0, 0},
        {{1e9f, -1e9f}, 0, 0},
        {{-1e30f, 1e30f}, 0, 0},
    };
    for (const Case& c : cases) {
        cameraObject->localPosition = {c.camera.x, c.camera.y, 0};
        renderer->Draw();
        EXPECT_GE(Stats().tiles, c.minTiles) << c.camera.x << "," << c.camera.y;
        EXPECT_LE(Stats().tiles, c.maxTiles) << c.camera.x << "," << c.camera.y;
        // Counts cells looked at, not just drawn: at most 273 + 74 = 347 of the map's 6000. Where
        // nothing is in view, none may be looked at.
        EXPECT_LE(Stats().tileCells, c.maxTiles ? c.maxTiles + 2 * (23 + 14) : 0)
            << c.camera.x << "," << c.camera.y;
    }
    EXPECT_EQ(view->Width() * view->Height(), 6000);
}

TEST_F(RenderTileLayers, LargeTilesReachIntoViewFromCellsOutsideIt) {
    // The 2x2 tile stands on its cell's bottom-left corner, which is off
    // screen below and to the left; its top-right quarter is in view.
    auto map = Map(3, 3);
    Put(*map, 0, 2, 3);
    // The view's bottom-left corner is (-10, -5.625). Starting 1.5 units outside it, the 2-unit
    // tile reaches half a unit in, which is 32 pixels.
    Vec2 corner{-10.f - 1.5f, -5.625f - 1.5f};
    TileLayerView* view = Layer(map, corner);
    ASSERT_FLOAT_EQ(view->CellMin(0, 2).x, corner.x);
    // 10 pixels in from the left and from the bottom, so inside those 32.
    EXPECT_TRUE(Near(Drawn(10, 710), kOrange)) << Show(Pixel(10, 710));
    EXPECT_EQ(Stats().tiles, 1);
    EXPECT_TRUE(Near(Pixel(40, 710), kBackground)) << "half a unit in: past the tile";
}

TEST_F(RenderTileLayers, MissingTilesetImageDrawsPlaceholdersAndWarnsOnce) {
    auto map = Map(2, 1, "no-such-tiles.png");
    FillAll(*map, 2);
    Layer(map, {-1, 0});
    size_t warnings = engine::Log::Count(engine::Log::Level::Warning);
    EXPECT_TRUE(Near(Drawn(600, 340), {255, 0, 255}));
    // Placeholders are counted apart from tiles, so two cells give 2 here and 0 below.
    EXPECT_EQ(Stats().placeholders, 2);
    EXPECT_EQ(Stats().tiles, 0);
    // Two cells and two frames need the image, yet it may be reported once.
    renderer->Draw();
    EXPECT_EQ(engine::Log::Count(engine::Log::Level::Warning), warnings + 1);
    // The warning has to name the image, or it would not tell which file to look for.
    bool named = false;
    for (const std::string& line : engine::Log::Recent())
        named |= line.find("no-such-tiles.png") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(RenderTileLayers, ShippedTerrainTilesetDrawsItsImage) {
    // terrain.tmj uses content/tilesets/terrain.tsj: gids 1, 2 (flipped
    // left-right), 12 / 2, 4, 3 (V and D), 16.
    auto map = std::make_shared<TiledMap>();
    std::string error;
    ASSERT_TRUE(engine::LoadTiledMap(FixtureDir() + "/terrain.tmj", *map, error)) << error;
    TileLayerView* view = Layer(map, {-2, -1});
    renderer->Draw();
    EXPECT_EQ(Stats().tiles, 7);
    EXPECT_EQ(Stats().placeholders, 0);
    SDL_Surface* image = IMG_Load((std::string(HILT_SOURCE_DIR) + "/content/sprites/tiles.png").c_str());
    ASSERT_NE(image, nullptr);
    // Gives one Uint32 per pixel, which the pointer arithmetic below depends on.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(image);
    struct Case {
        int x, y, localId;
        bool h, v, d;
    };
    // Local ids are gids less 1: gid 12 is id 11.
    const Case cases[] = {{0, 0, 0, false, false, false},  {1, 0, 1, true, false, false},
                          {3, 0, 11, false, false, false}, {1, 1, 3, false, false, false},
                          {2, 1, 2, false, true, true},    {3, 1, 15, false, false, false}};
    int compared = 0;
    for (const Case& c : cases) {
        // Every eighth pixel from 4 to 60 in both directions, 64 samples a tile.
        for (int py = 4; py < 64; py += 8)
            for (int px = 4; px < 64; px += 8) {
                // The screen pixel (px, py) of the cell shows this image pixel.
                int ux = c.h ? 63 - px : px, uy = c.v ? 63 - py : py;
                // Goes backwards from screen to image, so H and V are undone before D. With V and
                // D at (4, 12), ux and uy are 4 and 51, and the image pixel is (51, 4).
                int ix = c.d ? uy : ux, iy = c.d ? ux : uy;
                // The image has 8 tiles a row: id 11 is column 3 of row 1 and starts at (192, 64).
                // Pitch is in bytes, so it is added before the cast to 32-bit pixels.
                Uint32 raw = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) +
                                                       (c.localId / 8 * 64 + iy) *
                                                           argb->pitch)[c.localId % 8 * 64 + ix];
                Uint8 r, g, b, a;
                SDL_GetRGBA(raw, argb->format, &r, &g, &b, &a);
                // See-through pixels are blended with the background on screen, so they can't be
                // compared with the image directly.
                if (a != 255) continue;
                Vec2 m = view->CellMin(c.x, c.y);
                // m.y + 1 is the cell's top edge, from which py counts down. The map stands at
                // whole units, so cell corners fall on whole pixels.
                Rgb got = Pixel(Px(m.x) + px, Py(m.y + 1) + py);
                ++compared;
                EXPECT_TRUE(Near(got, {r, g, b}, 3)) << "tile " << c.localId << " at " << px << "," << py
                                                     << ": " << Show(got) << " vs " << Show(Rgb{r, g, b});
            }
    }
    // Guards against a pass with little or nothing compared: six tiles give at most 384 samples,
    // and the skip above lowers that.
    EXPECT_GT(compared, 100);
    SDL_FreeSurface(argb);
}

}  // namespace
