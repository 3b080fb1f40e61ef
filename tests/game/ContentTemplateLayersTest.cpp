// The shipped templates name their layers from project.json, and each object
// lands on the layer its name stands for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Template.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// Checks the shipped templates against the layer names of the real project file. One test reads
// each template as raw JSON and walks it for layer entries; the other loads chosen templates
// through the scene loader and compares the layer of the resulting object. Both depend on the
// global project settings, which the fixture replaces before each test and puts back afterwards.
class ContentTemplateLayers : public testing::Test {
protected:
    void SetUp() override {
        // The settings are copied before Load overwrites them. Without the copy, later tests in
        // the same process would run with the shipped project.
        saved = engine::Project::Get();
        engine::Log::SetQuiet(true);
        engine::LoadReport report;
        ASSERT_TRUE(engine::Project::Get().Load(engine::Resources::ContentPath("project.json"), report));
    }
    void TearDown() override {
        engine::Project::Get() = saved;
        engine::Log::SetQuiet(false);
    }
    engine::Project saved;
};

// Every "layer" in a template, with the path of the object that holds it.
void CollectLayers(const Json& j, const std::string& path, std::vector<std::pair<std::string, Json>>& out) {
    if (j.is_object()) {
        // Only objects with a string name extend the path: B inside A in a file t.json is reported
        // as t.json/A/B, while unnamed levels add nothing.
        std::string here =
            j.contains("name") && j["name"].is_string() ? path + "/" + j["name"].get<std::string>() : path;
        if (j.contains("layer")) out.emplace_back(here, j["layer"]);
        for (const auto& [key, value] : j.items()) CollectLayers(value, here, out);
    } else if (j.is_array()) {
        for (const Json& v : j) CollectLayers(v, path, out);
    }
}

TEST_F(ContentTemplateLayers, EveryTemplateLayerIsAProjectLayerName) {
    size_t layers = 0;
    for (const auto& entry : fs::recursive_directory_iterator(engine::Resources::ContentPath("templates"))) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // The last argument turns exceptions off, so a broken file yields a discarded value and
        // the next assertion can name it.
        Json j = Json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << entry.path();
        std::vector<std::pair<std::string, Json>> found;
        CollectLayers(j, entry.path().filename().string(), found);
        for (const auto& [where, layer] : found) {
            ++layers;
            // The type is asserted first because reading a number as a string would throw and hide
            // which object is at fault.
            ASSERT_TRUE(layer.is_string())
                << where << ": layer " << layer.dump() << " is a number, write its name";
            EXPECT_GE(engine::Project::Get().LayerIndex(layer.get<std::string>()), 0)
                << where << ": " << layer;
        }
    }
    // If no layer were found, the loops above would pass without checking anything.
    EXPECT_GT(layers, 0u);
}

TEST_F(ContentTemplateLayers, TemplatesLandOnTheLayerTheyName) {
    engine::World world;
    world.AddModule(std::make_unique<engine::PhysicsWorld>());
    struct Case {
        const char* tpl;
        const char* child;  // "" for the root
        const char* layer;
    };
    for (const Case& c :
         {Case{"Coin", "", "Coin"}, Case{"Snail", "", "Enemy"}, Case{"Player", "", "Player"},
          Case{"Player", "AttackArea", "Player"}, Case{"Knife", "", "Bullet"}, Case{"Goal", "", "Trigger"}}) {
        engine::LoadReport report;
        // A new list for each case keeps objects loaded earlier into the same world out of the
        // count.
        std::vector<engine::SceneObject*> roots;
        Json scene = {{"objects", {{{"name", c.tpl}, {"template", c.tpl}}}}};
        engine::SceneLoader::LoadJson(world, scene, "layers.json", report, &roots);
        for (const auto& e : report.errors) ADD_FAILURE() << c.tpl << ": " << e;
        ASSERT_EQ(roots.size(), 1u) << c.tpl;
        // An empty child name begins with the terminating zero, so the test is false and the root
        // itself is checked.
        engine::SceneObject* o = *c.child ? roots[0]->Find(c.child) : roots[0];
        ASSERT_NE(o, nullptr) << c.tpl << "/" << c.child;
        EXPECT_EQ(o->layer, engine::Project::Get().LayerIndex(c.layer)) << c.tpl << "/" << c.child;
    }
}

}  // namespace
