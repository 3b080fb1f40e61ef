/*
 * Tests how parts of a picture hidden by opaque tiles are left undrawn, at three levels. TileCover
 * is first queried directly: tiles go in through Add, Uncovered returns the rectangles still to
 * draw, and a pixel scan compares them with a plain recount. Offscreen scenes then draw a picture
 * together with a tile layer and probe pixels, so a part wrongly left out shows up as a wrong
 * colour. Last come the opacity answers of SpriteLibrary, for whole images and for single atlas
 * cells.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/app/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteView.h"
#include "engine/render/TileCover.h"
#include "engine/tiled/TileLayerView.h"

using namespace rendertest;
using engine::SceneObject;
using engine::TileCover;
using engine::TiledMap;
using engine::TileLayerView;
using engine::Vec2;

namespace {

// Right and bottom edges are exclusive, so rectangles that touch share no pixel: with x 0 to 20
// beside x 20 to 40, column 20 belongs to the second alone. The once-only count in ExpectPartition
// depends on this.
bool Inside(const SDL_Rect& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// Every pixel of the area is either left to draw, once, or under a tile
// drawn above the picture; never both, never neither.
void ExpectPartition(const TileCover& cover, const std::vector<std::pair<int, SDL_Rect>>& tiles,
                     const SDL_Rect& area, int order, const std::string& what) {
    std::vector<SDL_Rect> out;
    cover.Uncovered(area, order, out);
    int wrong = 0;
    // The scan runs one pixel past the area on each side, where nothing is wanted, so a returned
    // rectangle that spills over the border is caught too.
    for (int y = area.y - 1; y <= area.y + area.h; ++y)
        for (int x = area.x - 1; x <= area.x + area.w; ++x) {
            // A count rather than a flag, because two returned rectangles that overlap would draw
            // a half see-through picture twice there.
            int drawn = 0;
            for (const SDL_Rect& r : out) drawn += Inside(r, x, y);
            bool covered = false;
            // Strictly greater: a tile at the picture's own order does not hide it.
            for (const auto& [o, r] : tiles) covered = covered || (o > order && Inside(r, x, y));
            const int want = Inside(area, x, y) && !covered ? 1 : 0;
            // The counter advances only on a mismatch, so one call reports at most three pixels
            // instead of flooding the log.
            if (drawn != want && wrong++ < 3)
                ADD_FAILURE() << what << ": pixel " << x << "," << y << " drawn " << drawn << " times, want "
                              << want;
        }
}

TEST(TileCoverTest, WhatIsLeftOfAPictureIsExactlyWhatNoTileAboveItFills) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, SDL_Rect>> tiles;
        int order;
        size_t rects;  // how many rectangles are drawn: columns alike are one
    };
    const SDL_Rect area{0, 0, 40, 30};
    // The counts follow from cutting the area into columns and merging neighbours that are alike.
    // For the overlapping tiles the columns start at x 0, 5, 10, 15 and 20 and leave 1, 2, 2, 2
    // and 1 pieces, 8 in all; the pillar leaves a full column on either side and one piece above
    // it, 3.
    const Case cases[] = {
        {"no tiles", {}, 0, 1},
        {"tiles at the same order or below do not hide it",
         {{0, {0, 0, 40, 30}}, {-1, {0, 0, 40, 30}}},
         0,
         1},
        {"a ground row across the bottom", {{1, {0, 20, 20, 10}}, {1, {20, 20, 20, 10}}}, 0, 1},
        {"a pillar in the middle", {{1, {10, 10, 10, 20}}}, 0, 3},
        {"a floating block", {{1, {10, 10, 10, 10}}}, 0, 4},
        {"everything covered", {{1, {-5, -5, 50, 40}}}, 0, 0},
        {"tiles reaching past the area", {{1, {-10, 25, 100, 100}}}, 0, 1},
        {"overlapping tiles", {{1, {5, 5, 10, 10}}, {2, {10, 10, 10, 10}}}, 0, 8},
    };
    for (const Case& c : cases) {
        TileCover cover;
        for (const auto& [o, r] : c.tiles) cover.Add(o, r);
        std::vector<SDL_Rect> out;
        cover.Uncovered(area, c.order, out);
        EXPECT_EQ(out.size(), c.rects) << c.what;
        ExpectPartition(cover, c.tiles, area, c.order, c.what);
    }
    // Random layouts have no rectangle count worked out in advance, so they go through the pixel
    // check alone.
    engine::Random rnd(11);
    for (int round = 0; round < 40; ++round) {
        TileCover cover;
        std::vector<std::pair<int, SDL_Rect>> tiles;
        for (int k = rnd.Range(0, 12); k > 0; --k) {
            // Origins may be negative or near the far edges, so tiles hang over the area's border
            // or miss it. The braces also fix the order of the four draws, left to right, which
            // plain function arguments would not.
            SDL_Rect r{rnd.Range(-8, 44), rnd.Range(-8, 34), rnd.Range(1, 16), rnd.Range(1, 16)};
            // Queried at order 0, this range mixes tiles that hide the picture with tiles that
            // must be ignored.
            int o = rnd.Range(-1, 2);
            tiles.push_back({o, r});
            cover.Add(o, r);
        }
        ExpectPartition(cover, tiles, area, 0, "random tiles, round " + std::to_string(round));
    }
}

SDL_Surface* Filled(int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // SDL_FillRect stores the colour without blending, so an alpha of 0 really yields clear
    // pixels.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, a));
    return s;
}

// SetUp repeats the picture, ground and grass colours as plain numbers when it fills the images;
// change both places together.
const Rgb kSky{20, 40, 200}, kPicture{220, 30, 30}, kGround{30, 200, 40}, kGrass{240, 220, 20};

// A level's look in small: a picture filling the view at the bottom of the
// order, a row of opaque ground tiles and a grass tile whose right half is
// see-through; a unit is 64 pixels, as the tiles are.
class RenderUnderTiles : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        SceneObject* cam = world.CreateObject("Camera");
        camera = cam->Add<engine::Camera>();
        // Half the view's height in units: 720 / 2 / 64 = 5.625. The view is therefore 20 units
        // wide and 11.25 high, which puts its bottom-left corner at (-10, -5.625), where Terrain
        // places the map.
        camera->orthographicSize = 5.625f;
        camera->background = {kSky.r / 255.f, kSky.g / 255.f, kSky.b / 255.f, 1};
        // Process id and test name keep runs side by side from sharing a directory that TearDown
        // deletes.
        dir = std::filesystem::temp_directory_path() /
              ("hilt-cover-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        SDL_Surface* atlas = Filled(128, 64, 0, 0, 0, 0);
        // The grass fill is 32 wide in a 64 wide cell; the rest keeps the clear background and
        // forms the see-through half.
        SDL_Rect ground{0, 0, 64, 64}, grass{64, 0, 32, 64};
        SDL_FillRect(atlas, &ground, SDL_MapRGBA(atlas->format, 30, 200, 40, 255));
        SDL_FillRect(atlas, &grass, SDL_MapRGBA(atlas->format, 240, 220, 20, 255));
        ASSERT_EQ(IMG_SavePNG(atlas, (dir / "tiles.png").c_str()), 0);
        SDL_FreeSurface(atlas);
        renderer->Sprites().Add("picture", Filled(1280, 720, 220, 30, 30, 255));
        renderer->Sprites().Add("half_clear", Filled(64, 64, 0, 0, 0, 0));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // gid 1 = ground, 2 = grass; the bottom row of a 20 x 11 map is ground
    // but for one grass cell, its bottom-left corner at the view's.
    TileLayerView* Terrain(int order) {
        auto map = std::make_shared<TiledMap>();
        // No level.tmj is written. The path places the map in the directory that holds tiles.png,
        // which the tileset names without a directory.
        map->path = (dir / "level.tmj").string();
        map->width = 20, map->height = 11, map->tileWidth = 64, map->tileHeight = 64;
        engine::TiledTileset tiles;
        tiles.firstGid = 1, tiles.name = "tiles", tiles.tileCount = 2, tiles.columns = 2;
        tiles.tileWidth = tiles.tileHeight = 64;
        tiles.image = "tiles.png";
        map->tilesets = {tiles};
        engine::TiledLayer layer;
        layer.name = "Ground", layer.kind = "tilelayer", layer.width = 20, layer.height = 11;
        layer.tiles.resize(20 * 11);
        // Rows count from the top, so the bottom one of 11 starts at index 10 * 20. Cells not set
        // here keep the default from resize and stay empty.
        for (int x = 0; x < 20; ++x) layer.tiles[10 * 20 + size_t(x)] = {x == 5 ? 2u : 1u};
        map->layers.push_back(layer);
        SceneObject* o = world.CreateObject("Ground");
        o->localPosition = {-10, -5.625f, 0};
        auto* view = o->Add<TileLayerView>();
        view->SetLayer(std::move(map), 0);
        view->sortingOrder = order;
        return view;
    }
    // Order -1000 lies between the two tile orders used, 0 and -2000, so the caller's choice for
    // Terrain decides which of the two is on top. At scale 0.8 the picture is 1024 by 576 pixels,
    // leaving 128 uncovered at the left and right and 72 at the top and bottom.
    engine::SpriteView* Picture(float scale, float alpha) {
        SceneObject* o = world.CreateObject("Picture");
        o->localScale = {scale, scale, 1};
        auto* v = o->Add<engine::SpriteView>();
        v->sprite.name = "picture";
        v->sortingOrder = -1000;
        v->color.a = alpha;
        return v;
    }

    engine::Camera* camera = nullptr;
    std::filesystem::path dir;
};

TEST_F(RenderUnderTiles, APictureLeftOutUnderOpaqueTilesLooksAsIfDrawnWhole) {
    struct Case {
        const char* what;
        float scale, alpha;
        int tileOrder;
        float tileOpacity;
        Rgb middle, edge, ground, grassClear, grassSolid;
    };
    // Even mixes of two colours: ground over picture gives (30 + 220) / 2 = 125 for red, picture
    // over sky gives (220 + 20) / 2 = 120. The half opaque grass below comes from the same sum.
    const Rgb mixed{125, 115, 35}, halfPicture{120, 35, 115};
    const Case cases[] = {
        {"picture filling the view, tiles above", 1.1f, 1, 0, 1, kPicture, kPicture, kGround, kPicture,
         kGrass},
        {"picture short of the view: the sky shows at the edge", 0.8f, 1, 0, 1, kPicture, kSky, kGround, kSky,
         kGrass},
        {"half see-through picture: blended with the sky", 1.1f, 0.5f, 0, 1, halfPicture, halfPicture,
         kGround, halfPicture, kGrass},
        {"tiles below the picture are hidden by it", 1.1f, 1, -2000, 1, kPicture, kPicture, kPicture,
         kPicture, kPicture},
        {"half opaque tiles show the picture through them",
         1.1f,
         1,
         0,
         0.5f,
         kPicture,
         kPicture,
         mixed,
         kPicture,
         {230, 125, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SpriteView* picture = Picture(c.scale, c.alpha);
        TileLayerView* ground = Terrain(c.tileOrder);
        ground->opacity = c.tileOpacity;
        renderer->Draw();
        struct Probe {
            const char* where;
            int x, y;
            Rgb want;
        };
        // The grass cell spans x 320-384 on the bottom row (y 656-720).
        for (const Probe& p :
             {Probe{"middle", 640, 300, c.middle}, Probe{"left edge", 10, 300, c.edge},
              Probe{"ground", 100, 690, c.ground}, Probe{"clear half of grass", 370, 690, c.grassClear},
              Probe{"solid half of grass", 330, 690, c.grassSolid}})
            EXPECT_TRUE(Near(Pixel(p.x, p.y), p.want, 14)) << p.where << ": " << Show(Pixel(p.x, p.y));
        // Both objects have to go before the next case adds its own, or the old picture and tiles
        // would still be in the scene; a frame is run after the destroys.
        world.Destroy(picture->Object());
        world.Destroy(ground->Object());
        world.Frame(0.02f);
    }
}

// The glass is a fully clear image above everything else at the centre of the view. Were its
// rectangle taken as cover, the picture would be left out beneath it and the probe would find sky.
TEST_F(RenderUnderTiles, ASeeThroughSpriteBlendsOverThePictureWhateverIsOpaque) {
    Picture(1.1f, 1);
    Terrain(0);
    SceneObject* o = world.CreateObject("Glass");
    auto* glass = o->Add<engine::SpriteView>();
    glass->sprite.name = "half_clear";
    glass->sortingOrder = 5;
    renderer->Draw();
    EXPECT_TRUE(Near(Pixel(640, 360), kPicture)) << Show(Pixel(640, 360));
}

TEST(SpriteOpacityTest, OpaqueImagesAndAtlasCellsAreToldFromSeeThroughOnes) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Surface* target = Filled(8, 8, 0, 0, 0, 255);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("hilt-opacity-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    {
        // The library is built on the renderer, so this block ends its life before the renderer is
        // destroyed; the target surface in turn is freed after the renderer that draws into it.
        engine::SpriteLibrary library(r, dir, true);
        library.Add("solid", Filled(16, 16, 200, 10, 10, 255));
        // One step below full alpha already counts as see-through.
        library.Add("faded", Filled(16, 16, 200, 10, 10, 254));
        SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 24, SDL_PIXELFORMAT_RGB24);
        library.Add("no_alpha", rgb);
        EXPECT_TRUE(library.Find("solid")->opaque);
        EXPECT_FALSE(library.Find("faded")->opaque);
        EXPECT_TRUE(library.Find("no_alpha")->opaque);

        // Cells of 8 px: (0,0) opaque, (8,0) one clear pixel in its corner, (0,8) clear.
        SDL_Surface* atlas = Filled(16, 16, 0, 0, 0, 0);
        SDL_Rect solid{0, 0, 16, 8};
        SDL_FillRect(atlas, &solid, SDL_MapRGBA(atlas->format, 9, 9, 9, 255));
        // The last pixel of the cell at (8,0), which spans x 8 to 15 and y 0 to 7. A query 7 wide
        // stops at x 14 and is opaque again.
        SDL_Rect hole{15, 7, 1, 1};
        SDL_FillRect(atlas, &hole, SDL_MapRGBA(atlas->format, 9, 9, 9, 0));
        ASSERT_EQ(IMG_SavePNG(atlas, (dir + "/atlas.png").c_str()), 0);
        SDL_FreeSurface(atlas);
        const engine::SpriteInfo* a = library.Atlas(dir + "/atlas.png");
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->opaque);
        EXPECT_TRUE(a->OpaqueRect(0, 0, 8, 8));
        EXPECT_FALSE(a->OpaqueRect(8, 0, 8, 8));
        EXPECT_TRUE(a->OpaqueRect(8, 0, 7, 8));
        EXPECT_FALSE(a->OpaqueRect(0, 8, 8, 8));
        EXPECT_FALSE(a->OpaqueRect(12, 12, 8, 8)) << "reaches past the image";
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    std::filesystem::remove_all(dir);
}

}  // namespace
