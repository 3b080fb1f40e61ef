// A level's theme picks the picture behind it; the picture fills the view and
// drifts gently against the camera without a seam.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "StateTestWorld.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/tiled/TiledMap.h"
#include "game/state/LevelMapLoader.h"
#include "game/ui/LevelBackdrop.h"
#include "game/ui/LevelTheme.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Checks how a level map's theme property turns into a picture name and how that picture is laid
// out behind the view. The theme cases build a map in memory, where a null value gives a map with
// no property at all, which is not the same as one of the wrong type. The fixture spawns a desert
// backdrop in a world without a camera, so tests place it themselves by calling Follow, then read
// the copies back as spans sorted from left to right. The last test writes map files to disk and
// loads them as scenes, joining both halves.
engine::TiledMap MapWithTheme(const json& value) {
    engine::TiledMap map;
    map.path = "levels/level-09.tmj";
    if (!value.is_null())
        map.properties.push_back({"theme", value.is_string() ? "string" : "int", value, ""});
    return map;
}

TEST(LevelTheme, ComesFromTheMapPropertyAndFallsBackToForestWithAWarning) {
    struct Case {
        const char* name;
        json value;  // null: no property
        const char* theme;
        const char* backdrop;
        bool warns;
    } cases[] = {
        {"absent", nullptr, "forest", "bg_forest", false},
        {"forest", "forest", "forest", "bg_forest", false},
        {"desert", "desert", "desert", "bg_desert", false},
        {"unknown", "jungle", "forest", "bg_forest", true},
        {"case matters", "Desert", "forest", "bg_forest", true},
        {"not a string", 3, "forest", "bg_forest", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts non-empty, so a case without a warning passes only if OfMap clears the string it
        // is given.
        std::string warning = "left over";
        game::LevelTheme t = game::LevelTheme::OfMap(MapWithTheme(c.value), warning);
        EXPECT_EQ(t.name, c.theme);
        EXPECT_EQ(t.backdrop, c.backdrop);
        EXPECT_EQ(!warning.empty(), c.warns) << warning;
        if (c.warns) {
            EXPECT_NE(warning.find("levels/level-09.tmj"), std::string::npos) << warning;
            // dump() gives the value as JSON text: jungle is looked for with its quotes, the
            // number 3 without any.
            EXPECT_NE(warning.find(c.value.dump()), std::string::npos) << warning;
            EXPECT_NE(warning.find("forest, desert"), std::string::npos) << warning;
        }
    }
}

class Backdrop : public gametest::StateTestWorld {
protected:
    void SetUp() override {
        StateTestWorld::SetUp();
        backdrop = game::LevelBackdrop::Spawn(world, "bg_desert");
        Frame();  // no camera: the copies wait for one
    }
    struct Span {
        float left, right;
        bool flipped;
    };
    // A sprite's position is its centre, so half the width to either side gives the edges.
    // Copies() is not taken to be in screen order: sorting by the left edge is what lets the tests
    // use front, back and neighbouring entries.
    std::vector<Span> Spans() const {
        std::vector<Span> spans;
        for (const auto& ref : backdrop->Copies()) {
            engine::SceneObject* o = ref.Get();
            auto* v = o->Get<engine::SpriteView>();
            spans.push_back({o->Position().x - v->size.x / 2, o->Position().x + v->size.x / 2, v->flipX});
        }
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
        return spans;
    }
    game::LevelBackdrop* backdrop = nullptr;
};

TEST_F(Backdrop, CoversTheViewWhereverTheCameraIsAndMirrorsEveryOtherCopy) {
    ASSERT_EQ(backdrop->Copies().size(), 3u);
    for (const auto& ref : backdrop->Copies()) {
        ASSERT_NE(ref.Get(), nullptr);
        EXPECT_EQ(ref.Get()->Get<engine::SpriteView>()->sprite.name, "bg_desert");
        EXPECT_EQ(ref.Get()->Get<engine::SpriteView>()->sortingOrder, -1000);
    }
    const engine::Vec2 half{9.8f, 5.5f};
    // -0.01 and 0 lie on either side of the origin, where a wrap that rounds towards zero instead
    // of down would go wrong; 5000 is far enough out for float rounding to show.
    for (float x : {-40.f, -0.01f, 0.f, 3.f, 65.1f, 65.2f, 130.f, 5000.f}) {
        SCOPED_TRACE(x);
        backdrop->Follow({x, 7}, half);
        std::vector<Span> s = Spans();
        // With a half width of 9.8 and the camera at 3, the copies together have to reach from
        // -6.8 to 12.8.
        EXPECT_LE(s.front().left, x - half.x);
        EXPECT_GE(s.back().right, x + half.x);
        for (size_t i = 1; i < s.size(); ++i) {
            // Near x 5000 neighbouring floats are about 0.0005 apart, so the edges can only be
            // compared with a tolerance.
            EXPECT_NEAR(s[i].left, s[i - 1].right, 1e-3f) << "a gap or an overlap between copies";
            EXPECT_NE(s[i].flipped, s[i - 1].flipped) << "two copies side by side read the same way";
        }
        for (const auto& ref : backdrop->Copies()) {
            EXPECT_FLOAT_EQ(ref.Get()->Position().y, 7);
            // 11 is twice the half height of 5.5: the picture is as tall as the view.
            EXPECT_FLOAT_EQ(ref.Get()->Get<engine::SpriteView>()->size.y, 11);
        }
    }
}

// The desert's sun is one picture over the mirrored copies, at one place in
// the view wherever the camera goes; the forest has none.
TEST_F(Backdrop, TheDesertHasOneSunFixedToTheViewAndTheForestNone) {
    engine::SceneObject* sun = backdrop->Sun();
    ASSERT_NE(sun, nullptr);
    auto* view = sun->Get<engine::SpriteView>();
    EXPECT_EQ(view->sprite.name, "bg_sun");
    EXPECT_GT(view->sortingOrder, -1000);
    const engine::Vec2 half{9.8f, 5.5f};
    int suns = 0;
    // Counts over the world and not just through Sun(), so a second sun beside the one the
    // backdrop knows about would be noticed.
    world.Walk([&](engine::SceneObject* o) {
        if (auto* v = o->Get<engine::SpriteView>(); v && v->sprite.name == "bg_sun") ++suns;
        return true;
    });
    EXPECT_EQ(suns, 1);
    for (float x : {-40.f, 0.f, 3.f, 65.2f, 5000.f}) {
        SCOPED_TRACE(x);
        backdrop->Follow({x, 7}, half);
        // The offsets are shares of the view's height, 11, measured from its top left corner. The
        // sun sits 4.62 right of the left edge, which is -5.18 from the centre, and 2.64 below the
        // top.
        EXPECT_NEAR(sun->Position().x - x, -half.x + 0.42f * 11, 1e-3f);
        EXPECT_NEAR(sun->Position().y, 7 + half.y - 0.24f * 11, 1e-3f);
        EXPECT_NEAR(view->size.x, 0.25f * 11, 1e-3f);
    }
    EXPECT_EQ(game::LevelBackdrop::Spawn(world, "bg_forest")->Sun(), nullptr);
}

TEST_F(Backdrop, DriftsAgainstTheViewByItsParallaxAndNeverJumps) {
    backdrop->parallax = 0.25f;
    const engine::Vec2 half{9.8f, 5.5f};
    // Follows one picture edge, as seen from the view's centre, over a long
    // walk: it moves back by a quarter of each step, wrapping by whole copies.
    backdrop->Follow({0, 0}, half);
    // Any copy's width will do, since a wrap moves a picture by whole widths.
    const float width = Spans().front().right - Spans().front().left;
    float before = Spans()[1].left;
    for (float x = 0.5f; x < 200; x += 0.5f) {
        backdrop->Follow({x, 0}, half);
        float edge = Spans()[1].left - x;
        // The old edge was recorded with the camera half a unit further back, hence x - 0.5. The
        // remainder is the value nearest zero after taking off whole widths, so a wrapped copy
        // that shows up a full width away still gives -0.125, a quarter of the 0.5 step.
        float moved = std::remainder(edge - (before - (x - 0.5f)), width);
        ASSERT_NEAR(moved, -0.125f, 1e-3f) << "at x " << x;
        before = Spans()[1].left;
    }
}

TEST_F(Backdrop, ALevelMapLoadsWithThePictureOfItsTheme) {
    game::InstallLevelMapLoader();
    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("hilt-backdrop-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* name;
        json properties;
        const char* sprite;
        bool warns;
    } cases[] = {
        {"desert", json::array({{{"name", "theme"}, {"type", "string"}, {"value", "desert"}}}), "bg_desert",
         false},
        {"none", json::array(), "bg_forest", false},
        {"unknown", json::array({{{"name", "theme"}, {"type", "string"}, {"value", "moon"}}}), "bg_forest",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path map = dir / (std::string(c.name) + ".tmj");
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the loader opens the file.
        std::ofstream(map) << json{
            {"type", "map"},
            {"orientation", "orthogonal"},
            {"width", 4},
            {"height", 3},
            {"tilewidth", 64},
            {"tileheight", 64},
            {"infinite", false},
            {"layers", json::array()},
            {"tilesets", json::array()},
            {"properties",
             c.properties}}.dump();
        // Without this, the warning of an earlier case could still be in the recent lines.
        engine::Log::ClearRecent();
        engine::LoadReport report;
        EXPECT_TRUE(world.GetScenes().LoadMapAsScene("Themed", "", map.string(), &report));
        EXPECT_TRUE(report.Ok()) << (report.errors.empty() ? "" : report.errors.front());
        Frame();
        std::vector<game::LevelBackdrop*> found = world.FindAll<game::LevelBackdrop>();
        // On the first pass the one that has to be gone is the backdrop spawned in SetUp.
        ASSERT_EQ(found.size(), 1u) << "one backdrop per level, the old scene's gone";
        EXPECT_EQ(found[0]->sprite.name, c.sprite);
        bool warned = false;
        // The property name and the map's path must be in the same line, so the warning tells
        // which file to mend.
        for (const std::string& line : engine::Log::Recent())
            warned = warned || (line.find("'theme'") != std::string::npos &&
                                line.find(map.string()) != std::string::npos);
        EXPECT_EQ(warned, c.warns);
    }
    fs::remove_all(dir);
}

}  // namespace
