// An object's layer is written by its name from project.json (or, still, by number).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"
#include "engine/log/Log.h"

namespace {

using engine::Json;

// Project::Get() is one object shared by the whole process, so the fixture puts in its own layer
// table for a test and restores the former project afterwards.
class DataLayerName : public testing::Test {
protected:
    void SetUp() override {
        saved = engine::Project::Get();
        engine::Log::SetQuiet(true);
        // Emptying the table first matters for the unknown-layer message, which lists the named
        // layers: it must read exactly "Default, Player, Coin".
        engine::Project::Get().layers = {};
        engine::Project::Get().layers[0] = "Default";
        engine::Project::Get().layers[9] = "Player";
        engine::Project::Get().layers[11] = "Coin";
    }
    void TearDown() override {
        engine::Project::Get() = saved;
        engine::Log::SetQuiet(false);
    }
    // The layer the object got, or -1 with the load's one error.
    int Load(const Json& layer, std::string& error) {
        engine::LoadReport report;
        std::vector<engine::SceneObject*> roots;
        Json scene = {{"objects", {{{"name", "A"}, {"layer", layer}}}}};
        engine::SceneLoader::LoadJson(world, scene, "layers.json", report, &roots);
        error = report.errors.empty() ? "" : report.errors.front();
        // An error or a root count other than one gives -1, which no valid layer can equal, so a
        // failed load is not mistaken for layer 0.
        return report.errors.empty() && roots.size() == 1 ? roots[0]->layer : -1;
    }

    engine::Project saved;
    engine::World world;
};

TEST_F(DataLayerName, NamesAndNumbersBothPlaceTheObject) {
    std::string error;
    EXPECT_EQ(Load("Coin", error), 11) << error;
    EXPECT_EQ(Load("Player", error), 9) << error;
    EXPECT_EQ(Load(11, error), 11) << error;
    EXPECT_EQ(Load(0, error), 0) << error;
}

TEST_F(DataLayerName, UnknownOrMalformedLayerIsAnErrorNamingWhatExists) {
    struct Case {
        Json layer;
        const char* error;
    };
    // 32 is one past the highest layer, and true checks that a JSON boolean is not taken as the
    // number 1.
    for (const Case& c :
         {Case{"Coins", "object 'A': unknown layer 'Coins' (project.json names Default, Player, Coin)"},
          Case{"coin", "unknown layer 'coin'"},  // names are exact
          Case{"", "unknown layer ''"}, Case{32, "'layer' must be a layer name or 0..31"},
          Case{true, "'layer' must be a layer name or 0..31"}}) {
        std::string error;
        EXPECT_EQ(Load(c.layer, error), -1) << c.layer.dump();
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Searching backwards from position 0 can match just at the start, so this checks that the
        // message begins with the file's name.
        EXPECT_EQ(error.rfind("layers.json: ", 0), 0u) << error;
    }
}

}  // namespace
