/*
 * Builds Tiled maps into a live world and checks the result: object positions and fields, merged
 * ground boxes, tile layer views, level bounds and error reports. Build loads a map and expects no
 * errors, while Variant edits the fixture's JSON and writes a copy, so one map can serve many
 * cases. Tiled counts pixels from the top-left with y down, and the world counts tiles from the
 * bottom-left with y up, so many expected numbers come from that conversion. The fixture map is 10
 * by 6 tiles of 16 pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <tuple>

#include "TiledLevelProbe.h"
#include "TiledLevelSupport.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Scenes.h"
#include "engine/tiled/LevelBounds.h"
#include "engine/tiled/TileDataCodec.h"
#include "engine/tiled/TileLayerView.h"
#include "engine/tiled/TiledLevelBuilder.h"
#include "engine/tiled/TiledLevelSpace.h"

using engine::BoxCollider;
using engine::SceneObject;
using engine::Vec2;
using leveltest::Joined;
using leveltest::LevelFixture;
using leveltest::TiledLevelProbe;
using nlohmann::json;

namespace {

constexpr float kEps = 1e-4f;

// Keeps the expression in a_ so that it is evaluated once; the do-while makes the macro a single
// statement.
#define EXPECT_VEC2(actual, ex, ey)               \
    do {                                          \
        Vec2 a_ = (actual);                       \
        EXPECT_NEAR(a_.x, (ex), kEps) << #actual; \
        EXPECT_NEAR(a_.y, (ey), kEps) << #actual; \
    } while (0)

// Ground boxes as (centre x, centre y, width, height), sorted.
using Box = std::tuple<float, float, float, float>;
// Collects the merged boxes sorted by centre x first, so the tests do not depend on the order in
// which the world finds them. A tagged object without a collider fails the test and is left out.
// The size is the collider's own field, with no rotation or scale applied.
std::vector<Box> GroundBoxes(engine::World& world) {
    std::vector<Box> boxes;
    for (SceneObject* o : world.FindAllByTag("Ground")) {
        auto* box = o->Get<BoxCollider>();
        EXPECT_NE(box, nullptr) << o->Path();
        if (!box) continue;
        Vec2 p = o->Position2D();
        boxes.emplace_back(p.x, p.y, box->size.x, box->size.y);
    }
    std::sort(boxes.begin(), boxes.end());
    return boxes;
}

class TiledLevel : public leveltest::LevelContentTest {
protected:
    void SetUp() override {
        LevelContentTest::SetUp();
        world.AddModule(std::make_unique<engine::PhysicsWorld>());
    }

    // For maps that must load without errors; tests of bad input call BuildTiledLevel themselves
    // and read the report.
    SceneObject* Build(const std::string& path) {
        engine::LoadReport report;
        EXPECT_TRUE(engine::BuildTiledLevel(world, path, report));
        EXPECT_TRUE(report.Ok()) << Joined(report);
        return world.FindByName("Level");
    }

    // The fixture map with its JSON changed, written beside the test.
    std::string Variant(const std::string& name, const std::function<void(json&)>& change) {
        std::ifstream in(LevelFixture("level.tmj"));
        json j = json::parse(in);
        change(j);
        std::string path = TempPath(name);
        std::ofstream(path) << j.dump(1);
        return path;
    }

    // Destroyed with the fixture object, so only after TearDown has put the content root back.
    engine::World world;
};

TEST_F(TiledLevel, PlacesTemplatesAtTheirWorldPositions) {
    SceneObject* level = Build(LevelFixture("level.tmj"));
    ASSERT_NE(level, nullptr);
    SceneObject* objects = level->Find("Objects");
    ASSERT_NE(objects, nullptr);

    SceneObject* hero = objects->Find("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_VEC2(hero->Position2D(), 2, 2);  // a point: its own spot
    EXPECT_EQ(hero->tag, "Player");
    ASSERT_NE(hero->Get<TiledLevelProbe>(), nullptr);
    EXPECT_EQ(hero->Get<TiledLevelProbe>()->label, "hero");

    // Unnamed: named after its class. A tile object stands on its bottom-left corner.
    SceneObject* coin = objects->Find("Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_VEC2(coin->Position2D(), 5.5f, 4.5f);

    SceneObject* pit = objects->Find("Pit");
    ASSERT_NE(pit, nullptr);
    EXPECT_VEC2(pit->Position2D(), 5, 0.5f);  // a rectangle: its centre

    // Turned 90° clockwise in Tiled about its top-left corner.
    SceneObject* ramp = objects->Find("Ramp");
    ASSERT_NE(ramp, nullptr);
    EXPECT_VEC2(ramp->Position2D(), 1.5f, 3);
    // Tiled turns clockwise for positive angles and the world counter-clockwise, so 90 becomes
    // -90.
    EXPECT_NEAR(ramp->RotationZ(), -90, kEps);

    SceneObject* goal = objects->Find("Goal");
    ASSERT_NE(goal, nullptr);
    EXPECT_VEC2(goal->Position2D(), 9.375f, 1);
    // The template's own children come along.
    ASSERT_NE(objects->Find("Door"), nullptr);
    EXPECT_NE(objects->Find("Door")->Find("Frame"), nullptr);
}

TEST_F(TiledLevel, PropertiesSetFieldsAndTheObject) {
    SceneObject* level = Build(LevelFixture("level.tmj"));
    ASSERT_NE(level, nullptr);
    SceneObject* objects = level->Find("Objects");
    SceneObject* door = objects->Find("Door");
    ASSERT_NE(door, nullptr);
    // Find still returns the door although it is inactive.
    EXPECT_FALSE(door->ActiveSelf());
    EXPECT_EQ(door->layer, kGroundLayer);
    auto* probe = door->Get<TiledLevelProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->value, 7);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_VEC2(probe->dir, 1.5f, -2);
    EXPECT_EQ(probe->label, "open");
    EXPECT_EQ(probe->target.Get(), objects->Find("Hero"));  // an object property, by id
    std::vector<TiledLevelProbe*> probes;
    door->GetAll(probes);
    EXPECT_EQ(probes.size(), 1u) << "properties merge into the template's component";

    // A class-typed property named after the component sets several fields.
    auto* ramp = objects->Find("Ramp")->Get<TiledLevelProbe>();
    ASSERT_NE(ramp, nullptr);
    EXPECT_EQ(ramp->value, 3);
    EXPECT_EQ(ramp->label, "ramp");

    SceneObject* coin = objects->Find("Coin");
    EXPECT_EQ(coin->tag, "Bonus");
    auto* sprite = coin->Get<engine::SpriteView>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite.name, "coin_0");
    EXPECT_FLOAT_EQ(sprite->color.r, 1);
    EXPECT_FLOAT_EQ(sprite->color.g, 0);
    EXPECT_NEAR(sprite->color.a, 128 / 255.f, 1e-5f);  // Tiled's #aarrggbb
}

TEST_F(TiledLevel, RectanglesSizeTheTemplatesBoxButTileObjectsDoNot) {
    SceneObject* objects = Build(LevelFixture("level.tmj"))->Find("Objects");
    auto* pit = objects->Find("Pit")->Get<BoxCollider>();
    ASSERT_NE(pit, nullptr);
    // 10 wide and 1 high around the centre (5, 0.5): the pit covers the bottom row of the map.
    EXPECT_VEC2(pit->size, 10, 1);
    EXPECT_TRUE(pit->isTrigger);
    auto* coin = objects->Find("Coin")->Get<BoxCollider>();
    ASSERT_NE(coin, nullptr);
    EXPECT_VEC2(coin->size, 0.5f, 0.5f);
    // A point has no size to give.
    EXPECT_VEC2(objects->Find("Goal")->Get<BoxCollider>()->size, 1, 1);
}

TEST_F(TiledLevel, SolidTilesMergeIntoGroundBoxes) {
    Build(LevelFixture("level.tmj"));
    // The hidden "Collision" layer collides too; "Decor" is not solid.
    std::vector<Box> expected{{0.5f, 2.5f, 1, 1}, {5, 1, 10, 2}, {7.5f, 3.5f, 3, 1}};
    std::vector<Box> boxes = GroundBoxes(world);
    // The expected boxes are a block over x 0 to 1 and y 2 to 3, the floor over x 0 to 10 and y 0
    // to 2, and a platform over x 6 to 9 and y 3 to 4. The counts must match before the loop
    // indexes both lists.
    ASSERT_EQ(boxes.size(), expected.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_NEAR(std::get<0>(boxes[i]), std::get<0>(expected[i]), kEps) << i;
        EXPECT_NEAR(std::get<1>(boxes[i]), std::get<1>(expected[i]), kEps) << i;
        EXPECT_NEAR(std::get<2>(boxes[i]), std::get<2>(expected[i]), kEps) << i;
        EXPECT_NEAR(std::get<3>(boxes[i]), std::get<3>(expected[i]), kEps) << i;
    }
    for (SceneObject* g : world.FindAllByTag("Ground")) {
        EXPECT_EQ(g->name, "Ground");
        EXPECT_EQ(g->layer, kGroundLayer);
    }
}

TEST_F(TiledLevel, GroundBoxesStopRaysInThePhysicsWorld) {
    Build(LevelFixture("level.tmj"));
    world.Frame(0.02f);
    // Layer 9 as a bit mask, 1 << 9 = 512, limits the rays to the ground layer.
    uint32_t ground = 1u << kGroundLayer;
    engine::RaycastHit floor =
        engine::PhysicsWorld::Of(world)->Raycast({2, 5.5f}, {0, -1}, 20, ground, false);
    ASSERT_TRUE(floor.hit);
    // The floor box is centred at y 1 and is 2 high, so its top is 1 + 1 = 2.
    EXPECT_NEAR(floor.point.y, 2, 1e-3f);
    engine::RaycastHit platform =
        engine::PhysicsWorld::Of(world)->Raycast({7.5f, 5.5f}, {0, -1}, 20, ground, false);
    ASSERT_TRUE(platform.hit);
    // At x 7.5 the platform is in the way: its top is 3.5 + 0.5 = 4, above the floor's 2.
    EXPECT_NEAR(platform.point.y, 4, 1e-3f);
    ASSERT_NE(platform.collider, nullptr);
    EXPECT_TRUE(platform.collider->CompareTag("Ground"));
}

TEST_F(TiledLevel, VisibleTileLayersBecomeLayerViews) {
    SceneObject* level = Build(LevelFixture("level.tmj"));
    EXPECT_EQ(level->Find("Collision"), nullptr) << "hidden layers are not drawn";
    auto* terrain = level->Find("Terrain")->Get<engine::TileLayerView>();
    auto* decor = level->Find("Decor")->Get<engine::TileLayerView>();
    ASSERT_NE(terrain, nullptr);
    ASSERT_NE(decor, nullptr);
    EXPECT_LT(terrain->sortingOrder, 0) << "below the objects in Tiled, behind their sprites";
    EXPECT_EQ(decor->sortingOrder, 7);
    EXPECT_FLOAT_EQ(decor->opacity, 0.5f);

    int terrainTiles = 0;
    terrain->ForEachTile(
        [&](int, int, const engine::TiledTile&, const engine::TiledTileset&, int) { ++terrainTiles; });
    // 20 floor cells and 3 platform cells; the block comes from the hidden layer and is not
    // counted here.
    EXPECT_EQ(terrainTiles, 23);
    std::vector<std::tuple<int, int, int, bool>> decorTiles;
    decor->ForEachTile(
        [&](int x, int y, const engine::TiledTile& t, const engine::TiledTileset& ts, int local) {
            EXPECT_EQ(ts.name, "terrain");
            decorTiles.emplace_back(x, y, local, t.flipH);
        });
    // Both cells hold local tile 2, the second one mirrored. Tiled keeps the flip in the high bits
    // of the cell's number, so it must be split off before the tile is looked up.
    EXPECT_EQ(decorTiles, (std::vector<std::tuple<int, int, int, bool>>{{4, 3, 2, false}, {5, 3, 2, true}}));
    // Rows count down from the top and cells are one unit high: row 3 of 6 has its lower edge at 6
    // - 3 - 1 = 2, and the last row, 5, has it at 0.
    EXPECT_VEC2(decor->CellMin(4, 3), 4, 2);
    EXPECT_VEC2(terrain->CellMin(0, 5), 0, 0);
    // The image lies beside the map, and the expected path is normalised because the view returns
    // it in that form.
    EXPECT_EQ(terrain->ImagePath(*terrain->Map()->TilesetFor(1), 0),
              std::filesystem::path(LevelFixture("terrain.png")).lexically_normal().string());
    int sx, sy, sw, sh;
    ASSERT_TRUE(engine::TileLayerView::SourceRect(terrain->Map()->tilesets[0], 2, sx, sy, sw, sh));
    EXPECT_EQ(std::tie(sx, sy, sw, sh), std::make_tuple(32, 0, 16, 16));

    const auto& active = engine::TileLayerView::Active();
    EXPECT_EQ(std::count(active.begin(), active.end(), terrain), 1);
    world.Destroy(level);
    world.Frame(0.02f);
    // The view is gone by now, so terrain serves only as an address to compare. active is a
    // reference to the live list and therefore shows the removal.
    EXPECT_EQ(std::count(active.begin(), active.end(), terrain), 0);
}

TEST_F(TiledLevel, BoundsCoverTheMapWithSideWalls) {
    SceneObject* level = Build(LevelFixture("level.tmj"));
    SceneObject* boundsObj = level->Find("LevelBounds");
    ASSERT_NE(boundsObj, nullptr);
    EXPECT_EQ(boundsObj->tag, "LevelBounds");
    auto* bounds = boundsObj->Get<engine::LevelBounds>();
    ASSERT_NE(bounds, nullptr);
    EXPECT_VEC2(bounds->min, 0, 0);
    EXPECT_VEC2(bounds->max, 10, 6);
    // The walls carry the same tag as the bounds object, so that one is taken out to leave the two
    // walls.
    std::vector<SceneObject*> walls = world.FindAllByTag("LevelBounds");
    walls.erase(std::remove(walls.begin(), walls.end(), boundsObj), walls.end());
    ASSERT_EQ(walls.size(), 2u);
    for (SceneObject* w : walls) ASSERT_NE(w->Get<BoxCollider>(), nullptr);
    // The centres lie half a unit outside the map's edges at x 0 and x 10. The left wall must be
    // found first, so this rests on the order of FindAllByTag.
    EXPECT_NEAR(walls[0]->Position2D().x, -0.5f, kEps);
    EXPECT_NEAR(walls[1]->Position2D().x, 10.5f, kEps);
    EXPECT_GT(walls[0]->Get<BoxCollider>()->size.y, 6);
}

TEST_F(TiledLevel, MapPropertiesSetBoundsAndDropWalls) {
    std::string path = Variant("bounds.tmj", [](json& j) {
        // The text holds min x, min y, max x and max y in world units. The top of 20 shows that
        // the bounds may exceed the map's 6 units.
        j["properties"] = json::array({{{"name", "bounds"}, {"type", "string"}, {"value", "1, 0, 9.5, 20"}},
                                       {{"name", "walls"}, {"type", "bool"}, {"value", false}}});
    });
    SceneObject* level = Build(path);
    auto* bounds = level->Find("LevelBounds")->Get<engine::LevelBounds>();
    EXPECT_VEC2(bounds->min, 1, 0);
    EXPECT_VEC2(bounds->max, 9.5f, 20);
    EXPECT_EQ(world.FindAllByTag("LevelBounds").size(), 1u);

    engine::LoadReport report;
    std::string bad = Variant("bad-bounds.tmj", [](json& j) {
        j["properties"] = json::array({{{"name", "bounds"}, {"type", "string"}, {"value", "0,0,5"}}});
    });
    // Three numbers where four are needed: the map still builds and the call returns true, and the
    // fault shows only in the report. This build goes into the same world as the level above, so
    // the checks use the report alone.
    EXPECT_TRUE(engine::BuildTiledLevel(world, bad, report));
    ASSERT_EQ(report.errors.size(), 1u) << Joined(report);
    EXPECT_NE(report.errors[0].find("bad-bounds.tmj"), std::string::npos);
    EXPECT_NE(report.errors[0].find("'bounds'"), std::string::npos);
}

TEST_F(TiledLevel, LayerOffsetsMoveTheirTilesBoxesAndObjects) {
    std::string path = Variant("offset.tmj", [](json& j) {
        j["layers"][2]["offsetx"] = 16;   // the hidden collision layer, one tile right
        j["layers"][3]["offsety"] = -32;  // the objects, two tiles up
    });
    SceneObject* level = Build(path);
    std::vector<Box> boxes = GroundBoxes(world);
    ASSERT_EQ(boxes.size(), 3u);
    // 0.5 + 16 / 16 = 1.5. The moved box still sorts first, as the next centre is at x 5.
    EXPECT_NEAR(std::get<0>(boxes[0]), 1.5f, kEps);
    EXPECT_NEAR(std::get<1>(boxes[0]), 2.5f, kEps);
    // Tiled's y points down, so -32 pixels lift the hero by 2 units, from y 2 to 4.
    EXPECT_VEC2(level->Find("Objects/Hero")->Position2D(), 2, 4);
}

TEST_F(TiledLevel, ABadObjectFailsAloneNamingFileAndObject) {
    std::string path = Variant("faulty.tmj", [](json& j) {
        // Object 1 is unnamed and takes its class as its name, which is why the bad class shows up
        // in the error's path. Object 3 is the door, whose second property gets text where a whole
        // number belongs.
        json& objects = j["layers"][3]["objects"];
        objects[1]["type"] = "NoSuchThing";
        objects[3]["properties"][1] = {
            {"name", "TiledLevelProbe.value"}, {"type", "string"}, {"value", "seven"}};
    });
    engine::LoadReport report;
    // True although two objects are faulty: faults of single objects go into the report, in the
    // order of the objects, and do not fail the map.
    ASSERT_TRUE(engine::BuildTiledLevel(world, path, report));
    ASSERT_EQ(report.errors.size(), 2u) << Joined(report);
    EXPECT_NE(report.errors[0].find("faulty.tmj: object 'Level/Objects/NoSuchThing'"), std::string::npos)
        << report.errors[0];
    EXPECT_NE(report.errors[1].find("faulty.tmj: object 'Level/Objects/Door'"), std::string::npos)
        << report.errors[1];
    EXPECT_NE(report.errors[1].find("field 'value'"), std::string::npos) << report.errors[1];
    // Everything else is there.
    SceneObject* objects = world.FindByPath("Level/Objects");
    ASSERT_NE(objects, nullptr);
    EXPECT_NE(objects->Find("Hero"), nullptr);
    EXPECT_NE(objects->Find("Door")->Get<TiledLevelProbe>(), nullptr);
    // The bad property is skipped, but the door's label is still set.
    EXPECT_EQ(objects->Find("Door")->Get<TiledLevelProbe>()->label, "open");
    EXPECT_EQ(GroundBoxes(world).size(), 3u);
}

TEST_F(TiledLevel, AMalformedMapIsAnErrorNamingTheFile) {
    for (const char* name : {"malformed.tmj", "bad-data.tmj", "missing.tmj"}) {
        // A new report for each map, or the errors of one would add to the count of the next.
        engine::LoadReport report;
        EXPECT_FALSE(engine::BuildTiledLevel(world, LevelFixture(name), report)) << name;
        ASSERT_EQ(report.errors.size(), 1u) << name;
        EXPECT_NE(report.errors[0].find(name), std::string::npos) << report.errors[0];
    }
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(TiledLevel, TheSceneLoaderBuildsBuildListMapsThroughTheInstalledLoader) {
    // The loader is installed for the whole process, so the last line of the test replaces it with
    // an empty one.
    engine::InstallTiledLevelLoader();
    engine::LoadReport report;
    EXPECT_TRUE(world.GetScenes().LoadMapAsScene("Level 1", "", LevelFixture("level.tmj"), &report))
        << Joined(report);
    EXPECT_NE(world.FindByPath("Level/Objects/Hero"), nullptr);

    // A failed load still removes the level that was there, so afterwards the world has neither
    // the old one nor the new one.
    EXPECT_FALSE(world.GetScenes().LoadMapAsScene("Level 2", "", LevelFixture("malformed.tmj"), &report));
    ASSERT_FALSE(report.errors.empty());
    EXPECT_NE(report.errors[0].find("malformed.tmj"), std::string::npos);
    EXPECT_EQ(world.FindByPath("Level/Objects/Hero"), nullptr) << "the old level is gone";
    engine::Scenes::SetMapLoader({});
}

// The same level with its tile data in each encoding Tiled writes.
class TiledLevelEncoding : public TiledLevel, public testing::WithParamInterface<const char*> {};

// Rewrites the fixture's plain number arrays as bytes, compresses them if asked and then encodes
// them as base64, so the builder must undo the steps in reverse. The ground boxes and the flipped
// tile must come out as they do from the plain arrays.
TEST_P(TiledLevelEncoding, BuildsTheSameLevel) {
    std::string encoding = GetParam();
    std::string path = Variant(encoding + ".tmj", [&](json& j) {
        // The fixture already holds plain arrays, which is how Tiled's csv format looks in JSON.
        if (encoding == "csv") return;
        for (json& layer : j["layers"]) {
            // Object layers have no tile data, and asking for it with [] would add a null entry to
            // them.
            if (layer["type"] != "tilelayer") continue;
            std::string bytes;
            for (const json& g : layer["data"]) {
                // Unsigned, since a flipped tile has its top bit set. The bytes go from low to
                // high whatever the machine's own order: 0x80000003 becomes 03 00 00 80.
                uint32_t v = g.get<uint32_t>();
                for (int b = 0; b < 4; ++b) bytes.push_back(char((v >> (8 * b)) & 0xFF));
            }
            if (encoding == "zlib") bytes = engine::DeflateTileData(bytes, engine::TileCompression::Zlib);
            if (encoding == "gzip") bytes = engine::DeflateTileData(bytes, engine::TileCompression::Gzip);
            layer["data"] = engine::EncodeBase64(bytes);
            layer["encoding"] = "base64";
            if (encoding != "base64") layer["compression"] = encoding;
        }
    });
    SceneObject* level = Build(path);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(GroundBoxes(world).size(), 3u);
    int flipped = 0;
    level->Find("Decor")->Get<engine::TileLayerView>()->ForEachTile(
        [&](int, int, const engine::TiledTile& t, const engine::TiledTileset&, int) { flipped += t.flipH; });
    // The decor layer has one mirrored tile, so its flip bit, held in the last of the four bytes,
    // came through the encoding.
    EXPECT_EQ(flipped, 1);
}

INSTANTIATE_TEST_SUITE_P(Encodings, TiledLevelEncoding, testing::Values("csv", "base64", "zlib", "gzip"));

TEST(TiledLevelSpace, ConvertsTiledPixelsToWorldUnits) {
    engine::TiledMap map;
    // Tiles of 32 by 16 pixels give x and y different scales, so mixing them up would show. The
    // map is 640 by 160 pixels, or 20 by 10 units.
    map.width = 20;
    map.height = 10;
    map.tileWidth = 32;
    map.tileHeight = 16;
    engine::TiledLevelSpace space(map);
    EXPECT_VEC2(space.ToWorld(0, 0), 0, 10);      // the map's top-left corner
    EXPECT_VEC2(space.ToWorld(640, 160), 20, 0);  // its bottom-right one
    engine::TiledObject rect;
    rect.x = 64;
    rect.y = 32;
    rect.width = 64;
    rect.height = 32;
    // Across, 64 / 32 = 2 plus half of 2 gives 3. Down, 32 / 16 = 2 plus half of 2 gives 3 rows
    // from the top, so y = 10 - 3 = 7.
    EXPECT_VEC2(space.ObjectPosition(rect), 3, 7);
    rect.rotation = 180;  // about the top-left corner: the centre swings up-left
    // The corner is at (2, 8) and the centre lies (1, -1) from it; half a turn makes that (-1, 1),
    // which gives (1, 9).
    EXPECT_VEC2(space.ObjectPosition(rect), 1, 9);
    EXPECT_FLOAT_EQ(engine::TiledLevelSpace::ObjectRotation(rect), -180);
    engine::TiledObject tile = rect;
    tile.rotation = 0;
    tile.gid = 1;  // stands on its bottom-left corner
    // The same point (2, 8) is now the lower left corner, so the centre is one unit right and one
    // unit up.
    EXPECT_VEC2(space.ObjectPosition(tile), 3, 9);
    engine::TiledObject point;
    point.point = true;
    point.x = 48;
    point.y = 8;
    // 48 / 32 = 1.5 and 10 - 8 / 16 = 9.5.
    EXPECT_VEC2(space.ObjectPosition(point), 1.5f, 9.5f);
    // This rectangle is counted in tiles, not pixels: x = 2 + 4 / 2 = 4 and y = 10 - (1 + 3 / 2) =
    // 7.5.
    EXPECT_VEC2(space.RectCentre({2, 1, 4, 3}), 4, 7.5f);
}

}  // namespace
