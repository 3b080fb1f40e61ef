// The designer's loop on a shipped level: a map saved while it plays is
// played again with the hero where he stood, a broken save keeps the last
// good level, a run can start at a checkpoint or at a StartHere point, and
// the Tiled project carries the commands and Tiled 1.8's object types.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ShellRun.h"
#include "SourceFiles.h"
#include "app/GameApp.h"
#include "app/ScratchDataDir.h"
#include "engine/core/World.h"
#include "engine/scene/SceneObject.h"
#include "game/config/LoadJSON.h"
#include "services/ConfigServerProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using e2e::ReadAll;
using e2e::Source;

// Edits scratch copies of a shipped map and checks how the game plays them. The watch tests run
// GameApp inside the test process: a per-frame callback saves files at chosen frames and looks at
// the world and the watcher's counters on later ones, and the final checks follow Run(). The other
// tests start the executable and read its exit code, output or summary. The fixture provides the
// steps they share: load level 1, find a layer in it, save it, build a command line.
class DesignerLoop : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hilt-designer-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Level 1 as a designer's copy: its image found from anywhere.
    json LevelOne() const {
        json map = json::parse(ReadAll(Source("content/levels/level-01.tmj")));
        // Image paths in the map are relative to content/levels, but the copy is saved in the
        // scratch directory, where they would lead nowhere. Tilesets without an image of their own
        // are left alone.
        for (json& ts : map["tilesets"])
            if (ts.contains("image"))
                ts["image"] = Source("content/levels/" + ts["image"].get<std::string>());
        return map;
    }
    // Returns a reference into the given map, so edits through it change the caller's copy and
    // must come before Save(). For an unknown name the test is marked as failed and the map itself
    // is returned, just to have something to refer to.
    json& Layer(json& map, const std::string& name) const {
        for (json& l : map["layers"])
            if (l["name"] == name) return l;
        ADD_FAILURE() << "no layer " << name;
        return map;
    }
    // Saving again under the same name overwrites the file in place, which is how the tests play a
    // designer pressing save. The stream is closed before the path is returned.
    std::string Save(const json& map, const std::string& name = "level.tmj") const {
        fs::path p = dir / name;
        std::ofstream(p) << map.dump(1);
        return p.string();
    }
    // The closed host keeps these runs independent of any configuration server.
    std::string Hilt(const std::string& args) const {
        return std::string(HILT_BINARY) + " --headless --data-dir " + (dir / "data").string() +
               " --config-host " + nettest::ClosedHost() + " " + args;
    }
    // Gives null when the output isn't JSON or has no hero.
    static json HeroOf(const std::string& summaryText) {
        json j = json::parse(summaryText, nullptr, false);
        return j.is_discarded() ? json() : j["hero"];
    }

    fs::path dir;
};

TEST_F(DesignerLoop, ASaveWhilePlayingIsPlayedWithTheHeroKeptAndABrokenSaveKeepsTheLevel) {
    json map = LevelOne();
    const std::string path = Save(map);
    app::Options options;
    options.headless = true;
    options.level = path;
    options.watch = true;
    options.frames = 200;
    options.dataDir = (dir / "data").string();
    options.configHosts = {nettest::ClosedHost()};
    app::GameApp game(options);

    engine::Vec3 before{}, after{};
    int reloadFrame = -1, frame = 0;
    bool markerSeen = false, markerAfterBrokenSave = false;
    game.OnFrame([&](engine::World& world) {
        ++frame;
        // Looked up anew on each frame, so no pointer is kept across a reload.
        engine::SceneObject* hero = world.FindByTag("Player");
        ASSERT_NE(hero, nullptr);
        // Away from the level's start, standing on the ground by the save.
        if (frame == 20) hero->SetPosition({12, 6, hero->Position().z});
        // The hero has had 40 frames since he was moved to come to rest, so his position can be
        // compared across the reload. The check against 11 shows he is still near x = 12.
        if (frame == 60) {
            before = hero->Position();
            EXPECT_GT(before.x, 11.0);
            // A copy is changed, so map stays as shipped. The named coin is the marker: finding it
            // in the world proves that the new file is being played.
            json changed = map;
            Layer(changed, "Pickups")["objects"].push_back({{"id", 9001},
                                                            {"name", "AddedWhilePlaying"},
                                                            {"type", "Coin"},
                                                            {"x", 640},
                                                            {"y", 640},
                                                            {"point", true}});
            Save(changed);
        }
        // The test on reloadFrame makes this run once, on the first frame that sees the reload,
        // before the hero could move on.
        if (frame > 60 && reloadFrame < 0 && game.Watcher()->Reloads() == 1) {
            reloadFrame = frame;
            after = hero->Position();
            markerSeen = world.FindByName("AddedWhilePlaying") != nullptr;
        }
        if (frame == 120) {
            std::ofstream(path) << "{\"type\": \"map\", \"layers\": ";  // saved half-way
        }
        // Ten frames after the broken save the marker must still be there: the level from the
        // first save plays on, neither emptied nor replaced.
        if (frame == 130) markerAfterBrokenSave = world.FindByName("AddedWhilePlaying") != nullptr;
    });
    EXPECT_EQ(game.Run(), 0);
    ASSERT_GT(reloadFrame, 0) << "the saved map was not played";
    // The save happens in frame 60's callback and the reload is looked for from frame 61, so
    // together with the check above this allows 61 alone.
    EXPECT_LE(reloadFrame, 61);  // the frame after the save
    EXPECT_TRUE(markerSeen);
    EXPECT_NEAR(after.x, before.x, 0.01);
    EXPECT_NEAR(after.y, before.y, 0.01);
    // The two saves are counted apart: the good one as a reload, the broken one as a refusal.
    EXPECT_EQ(game.Watcher()->Reloads(), 1);
    EXPECT_EQ(game.Watcher()->Refusals(), 1);
    EXPECT_TRUE(markerAfterBrokenSave) << "the last good level stopped playing";
    // The message has to name the file, so the designer knows which one to mend.
    EXPECT_NE(game.Watcher()->LastProblems().find(path), std::string::npos) << game.Watcher()->LastProblems();
    bool told = false;
    const json summary = game.Summary();
    // rfind with position 0 matches at the start only, so this asks for a toast that begins with
    // the text.
    for (const json& t : summary["toasts"])
        told = told || t.get<std::string>().rfind("Not reloaded: ", 0) == 0;
    EXPECT_TRUE(told) << summary["toasts"].dump();
}

// What the map reads is watched too: its tilesets and its templates.
TEST_F(DesignerLoop, ASavedTilesetOrTemplateIsPlayedToo) {
    json map = LevelOne();
    // Moves the embedded tileset into a file of its own. firstgid belongs to the map's reference
    // and not to a tileset file, so it is erased here and given again next to "source", which is
    // relative to the saved map.
    json tileset = map["tilesets"][0];
    tileset.erase("firstgid");
    tileset["type"] = "tileset";
    std::ofstream(dir / "terrain.tsj") << tileset.dump(1);
    map["tilesets"][0] = {{"firstgid", 1}, {"source", "terrain.tsj"}};
    json coin = {{"type", "template"},
                 {"object", {{"type", "Coin"}, {"name", "TemplateCoin"}, {"point", true}}}};
    std::ofstream(dir / "coin.tj") << coin.dump(1);
    // The object carries just its id, template and place; name and type come from coin.tj. A
    // rename in the template therefore shows up in the world without the map being touched.
    Layer(map, "Pickups")["objects"].push_back(
        {{"id", 9003}, {"template", "coin.tj"}, {"x", 640}, {"y", 640}});
    const std::string path = Save(map);

    app::Options options;
    options.headless = true;
    options.level = path;
    options.watch = true;
    options.frames = 90;
    options.dataDir = (dir / "data").string();
    options.configHosts = {nettest::ClosedHost()};
    app::GameApp game(options);
    int frame = 0, afterTileset = -1;
    bool renamed = false;
    game.OnFrame([&](engine::World& world) {
        if (++frame == 30) {
            // An added property changes the file but not the terrain, so the reload can only come
            // from the tileset being watched.
            tileset["properties"] = json::array({{{"name", "saved"}, {"type", "int"}, {"value", 1}}});
            std::ofstream(dir / "terrain.tsj") << tileset.dump(1);
        }
        // Read one frame after the save and well before the second one at frame 60, so the count
        // belongs to the tileset alone.
        if (frame == 31) afterTileset = game.Watcher()->Reloads();
        if (frame == 60) {
            coin["object"]["name"] = "RenamedCoin";
            std::ofstream(dir / "coin.tj") << coin.dump(1);
        }
        if (frame == 61) renamed = world.FindByName("RenamedCoin") != nullptr;
    });
    EXPECT_EQ(game.Run(), 0);
    EXPECT_EQ(afterTileset, 1);
    EXPECT_TRUE(renamed);
    // One reload for the tileset and one for the template; the map itself was not saved again.
    EXPECT_EQ(game.Watcher()->Reloads(), 2);
    EXPECT_EQ(game.Watcher()->Refusals(), 0) << game.Watcher()->LastProblems();
}

TEST_F(DesignerLoop, AHeroWhoseSpotIsNowGroundComesBackAtTheNearestCheckpoint) {
    json map = LevelOne();
    const std::string path = Save(map);
    app::Options options;
    options.headless = true;
    options.level = path;
    options.watch = true;
    options.frames = 90;
    options.dataDir = (dir / "data").string();
    options.configHosts = {nettest::ClosedHost()};
    app::GameApp game(options);
    engine::Vec3 after{};
    int frame = 0;
    game.OnFrame([&](engine::World& world) {
        engine::SceneObject* hero = world.FindByTag("Player");
        if (++frame == 30) {
            // Fill the hero's column with ground, from top to bottom.
            json changed = map;
            json& ground = Layer(changed, "Ground");
            const int width = ground["width"], height = ground["height"];
            // One world unit is one tile, so cutting off the fraction gives the column: x = 12.7
            // lies in column 12. The layer's data runs row by row, so in a map 100 wide, row 2 of
            // that column is entry 212.
            int column = int(hero->Position().x);
            for (int row = 0; row < height; ++row) ground["data"][size_t(row * width + column)] = 2;
            Save(changed);
        }
        // The reload is due on this frame. The hero's old spot is now inside the ground, so
        // keeping him there would leave him stuck.
        if (frame == 31) after = hero->Position();
    });
    EXPECT_EQ(game.Run(), 0);
    EXPECT_EQ(game.Watcher()->Reloads(), 1);
    EXPECT_NEAR(after.x, 32.0, 0.01);  // Level 1's only checkpoint
}

TEST_F(DesignerLoop, ARunStartsAtTheCheckpointAskedForOrAtAStartHerePoint) {
    auto levelOne = Source("content/levels/level-01.tmj");
    // The shipped file can be used directly here, since nothing in it is changed.
    e2e::Ran atCheckpoint =
        e2e::Shell(Hilt("--level " + levelOne + " --checkpoint 1 --frames 30 --summary"), false);
    ASSERT_EQ(atCheckpoint.exitCode, 0) << atCheckpoint.out;
    EXPECT_NEAR(HeroOf(atCheckpoint.out)["position"][0].get<double>(), 32.0, 0.01) << atCheckpoint.out;

    // Level 1 has one checkpoint, so 2 is the first number out of range. The message must state
    // how many there are.
    e2e::Ran beyond = e2e::Shell(Hilt("--level " + levelOne + " --checkpoint 2 --frames 1"));
    EXPECT_EQ(beyond.exitCode, 2);
    EXPECT_NE(beyond.out.find("--checkpoint 2: the level has 1 checkpoint"), std::string::npos) << beyond.out;

    json map = LevelOne();
    // Map objects are placed in pixels at 64 to a tile, so x = 20 * 64 = 1280 is world x 20.0,
    // clearly apart from the checkpoint's 32.
    Layer(map, "Objects")["objects"].push_back(
        {{"id", 9002}, {"name", ""}, {"type", "StartHere"}, {"x", 20 * 64}, {"y", 8 * 64}, {"point", true}});
    const std::string path = Save(map);
    e2e::Ran here = e2e::Shell(Hilt("--level " + path + " --frames 1 --summary"), false);
    ASSERT_EQ(here.exitCode, 0) << here.out;
    EXPECT_NEAR(HeroOf(here.out)["position"][0].get<double>(), 20.0, 0.01) << here.out;
    // The checkpoint asked for wins over the point.
    e2e::Ran both = e2e::Shell(Hilt("--level " + path + " --checkpoint 1 --frames 1 --summary"), false);
    EXPECT_NEAR(HeroOf(both.out)["position"][0].get<double>(), 32.0, 0.01) << both.out;
}

TEST_F(DesignerLoop, WatchAndCheckpointNeedALevel) {
    // Watching without a level, a checkpoint in a scene run, and checkpoint 0: each must be
    // refused with exit code 2.
    for (const char* args : {"--watch", "--scene Menu --checkpoint 1", "--checkpoint 0 --level x"}) {
        e2e::Ran r = e2e::Shell(Hilt(args));
        EXPECT_EQ(r.exitCode, 2) << args << ": " << r.out;
    }
}

TEST_F(DesignerLoop, VersionNamesTheGamesVersionCode) {
    e2e::Ran r = e2e::Shell(std::string(HILT_BINARY) + " --version");
    EXPECT_EQ(r.exitCode, 0);
    // The whole output is compared, so an extra line would fail. The number comes from the game's
    // own constant and follows it when it is raised.
    EXPECT_EQ(r.out, "hilt version code " + std::to_string(game::LoadJSON::kVersionCode) + "\n");
}

TEST_F(DesignerLoop, TheTiledProjectRunsTheGameAndTiledOneEightReadsItsObjectTypes) {
    // Just the project's path is given; the object types file is expected beside it under its own
    // name.
    fs::path out = dir / "hilt.tiled-project";
    e2e::Ran r = e2e::Shell(std::string(HILT_BINARY) + " levels tiled-project " + out.string());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // The generated file must equal the one in the source tree byte for byte, so a change to the
    // object types needs the shipped file to be generated again.
    EXPECT_EQ(ReadAll(dir / "hilt.objecttypes.xml"), ReadAll(Source("content/hilt.objecttypes.xml")))
        << "content/hilt.objecttypes.xml is stale: run `hilt levels tiled-project "
           "content/hilt.tiled-project`";
    json project = json::parse(ReadAll(out));
    EXPECT_EQ(project["objectTypesFile"], "hilt.objecttypes.xml");
    // Asserted before the entries are indexed. The order of the commands counts, as they are
    // checked by position.
    ASSERT_EQ(project["commands"].size(), 3u);
    // Tiled puts the open map's path in place of %mapfile; the quotes keep a path with spaces in
    // one argument.
    EXPECT_EQ(project["commands"][0]["arguments"], "--level \"%mapfile\" --watch");
    EXPECT_EQ(project["commands"][1]["arguments"], "levels check \"%mapfile\"");
    bool startHere = false;
    for (const json& t : project["propertyTypes"]) startHere = startHere || t["name"] == "StartHere";
    EXPECT_TRUE(startHere);

    // Every object type lists every member of its class, with its default.
    std::string types = ReadAll(dir / "hilt.objecttypes.xml");
    for (const json& t : project["propertyTypes"]) {
        std::string name = t["name"];
        // The closing quote is part of the search, so a type whose name merely begins with this
        // one doesn't match.
        EXPECT_NE(types.find("<objecttype name=\"" + name + "\""), std::string::npos) << name;
        for (const json& m : t["members"])
            EXPECT_NE(types.find("<property name=\"" + m["name"].get<std::string>() + "\""),
                      std::string::npos)
                << name << "." << m["name"];
    }
    // Spells out one member in full: its name carries the class as a prefix, and it has a type and
    // a default. The default's value is left open, so tuning it doesn't break the test.
    EXPECT_NE(types.find("<property name=\"Coin.PointsToAdd\" type=\"int\" default=\""), std::string::npos);
}

}  // namespace
