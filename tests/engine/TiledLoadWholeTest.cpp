// A level is built whole or not at all, and what there is one of per level
// is known as soon as it is built, whatever the order.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Resources.h"
#include "engine/tiled/LevelBounds.h"
#include "engine/tiled/TiledLevelBuilder.h"

namespace {

using engine::LevelBounds;
using engine::World;

// One tile layer, one object group of `objects` one-object templates: the
// root, the two layers and the bounds with their two walls make 6 objects,
// and each placed object counts twice (its placement, then its template's
// root), as the loader counts them.
std::shared_ptr<const engine::TiledMap> MapOf(int objects) {
    engine::Resources::AddTemplate("CapProbe", {{"name", "Probe"}});
    auto map = std::make_shared<engine::TiledMap>();
    map->path = "cap.tmj";
    map->width = map->height = 4;
    map->tileWidth = map->tileHeight = 16;
    engine::TiledLayer tiles;
    tiles.id = 1;
    tiles.name = "Back";
    tiles.kind = "tilelayer";
    tiles.width = tiles.height = 4;
    tiles.tiles.resize(16);
    engine::TiledLayer things;
    things.id = 2;
    things.name = "Things";
    things.kind = "objectgroup";
    for (int i = 0; i < objects; ++i) {
        engine::TiledObject o;
        o.id = i + 1;
        o.templateName = "CapProbe";
        o.x = 8;
        o.y = 8;
        things.objects.push_back(o);
    }
    map->layers = {tiles, things};
    return map;
}

TEST(TiledLoadWhole, AMapAtTheObjectCapIsBuiltAndOnePastItIsRefusedBeforeAnythingIsBuilt) {
    constexpr int kFits = (int(engine::LoadContext::kMaxObjects) - 6) / 2;
    struct Case {
        int objects;
        bool built;
    } cases[] = {{kFits, true}, {kFits + 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        World world;
        const size_t before = world.ObjectCount();
        engine::LoadReport report;
        engine::TiledLevelBuilder builder(world, report);
        engine::SceneObject* root = builder.Build(MapOf(c.objects));
        if (c.built) {
            EXPECT_TRUE(report.Ok()) << report.errors.front();
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(world.ObjectCount() - before, size_t(kFits) + 6);
            EXPECT_NE(world.FindFirst<LevelBounds>(), nullptr);
        } else {
            EXPECT_EQ(root, nullptr);
            ASSERT_EQ(report.errors.size(), 1u);
            EXPECT_NE(report.errors[0].find("more than 20000 objects in one load"), std::string::npos)
                << report.errors[0];
            EXPECT_EQ(world.ObjectCount(), before) << "no half level";
            EXPECT_EQ(builder.Errors().size(), 1u);
        }
    }
}

// The bounds are read from what announced itself, never found by a walk:
// what is switched off, goes, or comes later must still read as a walk would.
TEST(TiledLoadWhole, TheLevelsBoundsAreKnownWhileActiveWhateverTheOrder) {
    World world;
    engine::SceneObject* early = world.CreateObject("Early");
    engine::SceneObject* holder = world.CreateObject("Holder");
    EXPECT_EQ(world.FindFirst<LevelBounds>(), nullptr);
    auto* bounds = holder->Add<LevelBounds>();
    EXPECT_EQ(world.FindFirst<LevelBounds>(), bounds);
    holder->SetActive(false);
    EXPECT_EQ(world.FindFirst<LevelBounds>(), nullptr) << "switched off";
    auto* second = early->Add<LevelBounds>();
    EXPECT_EQ(world.FindFirst<LevelBounds>(), second);
    holder->SetActive(true);
    EXPECT_EQ(world.FindFirst<LevelBounds>(), second) << "the one known first";
    world.Destroy(early);
    EXPECT_EQ(world.FindFirst<LevelBounds>(), bounds) << "one being destroyed is passed over";
    world.Frame(0.02f);
    EXPECT_EQ(world.FindFirst<LevelBounds>(), bounds);
    world.DestroyComponent(bounds);
    EXPECT_EQ(world.FindFirst<LevelBounds>(), nullptr);
}

}  // namespace
