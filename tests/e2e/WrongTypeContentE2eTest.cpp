// Every place of every shipped scene, template, map, input script, animation,
// ads setting, configuration document and the project, its value swapped for one of each other JSON type,
// read through the real loaders: each variant loads or is refused with messages, and none throws (an escaped
// exception once aborted the game at the world map).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "engine/tiled/TiledLevelBuilder.h"
#include "engine/tiled/TiledLoader.h"
#include "game/ads/TambaSetting.h"
#include "game/config/AdsConfig.h"
#include "game/config/LoadJSON.h"
#include "services/adsdk/SimulatorSettings.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kContent = std::string(HILT_SOURCE_DIR) + "/content";

// One value of each JSON type; a place gets those not of its own type.
const json kSubstitutes[] = {nullptr, true, 7, "x", json::array(), json::object()};

// Long lists (tile data, event lists) are swapped in their first elements only:
// the rest are read by the same code.
constexpr size_t kElementsSwapped = 3;

// Lists a place before the places inside it, beginning with the document itself, so the root is
// swapped too. For {"a": [1, 2, 3, 4]} the result is the root, /a, /a/0, /a/1 and /a/2; the fourth
// element is past kElementsSwapped.
void Places(const json& j, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    out.push_back(at);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) Places(it.value(), at / it.key(), out);
    else if (j.is_array())
        for (size_t i = 0; i < j.size() && i < kElementsSwapped; ++i) Places(j[i], at / i, out);
}

// Chosen from the path in ShippedFiles and switched on in Read. A new kind of content needs an
// entry here and a branch in both.
enum class Reader { Scene, Template, Map, Script, Project, Animation, AdsSettings, Config };

struct ShippedFile {
    std::string path;  // under content/
    Reader reader;
};

// googletest finds this by argument lookup, so it has to stay in the namespace of ShippedFile. It
// makes a failure show the path instead of the raw bytes of the struct.
void PrintTo(const ShippedFile& f, std::ostream* os) {
    *os << f.path;
}

// Runs while the tests are being registered, before SetUpTestSuite, so it works from kContent and
// must not count on the engine's content root or on a loaded project.
std::vector<ShippedFile> ShippedFiles() {
    std::vector<ShippedFile> files{{"project.json", Reader::Project}};
    for (const auto& e : fs::recursive_directory_iterator(kContent)) {
        const std::string rel = fs::relative(e.path(), kContent).string();
        const std::string name = e.path().filename().string();
        // The name must be longer than the ending: "a.json" matches ".json", while a file called
        // just ".json" does not.
        auto ends = [&](const std::string& s) {
            return name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
        };
        // The order of these branches matters. A scene's name also ends in .json, so scenes are
        // picked out before the folders are looked at, and a file in one of the named folders goes
        // to that folder's reader before the .input.json ending is tried.
        if (ends(".scene.json"))
            files.push_back({rel, Reader::Scene});
        else if ((rel.rfind("templates/", 0) == 0 || rel.rfind("resources/", 0) == 0) && ends(".json"))
            files.push_back({rel, Reader::Template});
        else if (rel.rfind("animations/", 0) == 0 && ends(".json"))
            files.push_back({rel, Reader::Animation});
        else if (rel.rfind("ads/", 0) == 0 && ends(".json"))
            files.push_back({rel, Reader::AdsSettings});
        else if (rel.rfind("config/", 0) == 0 && ends(".json"))
            files.push_back({rel, Reader::Config});
        else if (ends(".input.json"))
            files.push_back({rel, Reader::Script});
        else if (rel == "levels/level-01.tmj" || rel == "levels/level-25.tmj")
            files.push_back({rel, Reader::Map});  // one of each look; the other maps are made alike
    }
    return files;
}

class WrongTypeContent : public ::testing::TestWithParam<ShippedFile> {
protected:
    // The log is silenced because refused variants are expected in great number. The project is
    // loaded because input scripts are parsed against its list of actions.
    static void SetUpTestSuite() {
        engine::Log::SetQuiet(true);
        engine::Resources::SetContentRoot(kContent);
        engine::LoadReport report;
        engine::Project::Get().Load(kContent + "/project.json", report);
    }
    // Variants of project.json are loaded into the one shared Project, so the shipped one is
    // loaded again for whatever runs later in this process.
    static void TearDownTestSuite() {
        engine::LoadReport report;
        engine::Project::Get().Load(kContent + "/project.json", report);
        engine::Log::SetQuiet(false);
    }

    // Reads the variant as the game would; an exception escapes.
    static void Read(const json& variant, const ShippedFile& f) {
        const std::string file = kContent + "/" + f.path;
        switch (f.reader) {
            case Reader::Scene:
            case Reader::Template: {
                engine::World world;
                engine::LoadReport report;
                // A template is a single object, so it is wrapped as the sole object of a scene
                // and takes the same way through the scene loader.
                json scene = f.reader == Reader::Scene ? variant : json{{"objects", json::array({variant})}};
                engine::SceneLoader::LoadJson(world, scene, file, report);
                break;
            }
            case Reader::Map: {
                auto map = std::make_shared<engine::TiledMap>();
                std::string error;
                // A map refused with a message is a good outcome and ends here; one that still
                // parses goes on to the builder, which has to cope with the odd value as well.
                if (!engine::ParseTiledMap(variant.dump(), file, kContent + "/levels", *map, error)) break;
                engine::World world;
                engine::LoadReport report;
                engine::TiledLevelBuilder builder(world, report);
                builder.Build(std::move(map), false);
                break;
            }
            case Reader::Script: {
                engine::InputScript script;
                std::string error;
                engine::InputScript::Parse(variant.dump(), file, engine::Project::Get().inputActions, script,
                                           error);
                break;
            }
            case Reader::Animation: {
                engine::AnimatorController controller;
                std::string error;
                engine::AnimatorController::Parse(variant, file, controller, error);
                break;
            }
            case Reader::AdsSettings: {
                // Every file under ads/ is given to both readers, whichever it was written for,
                // since neither may throw on it.
                services::SimulatorSettings simulated;
                game::TambaSetting setting;
                std::string error;
                services::SimulatorSettings::FromJson(variant.dump(), simulated, error);
                game::TambaSetting::FromJson(variant.dump(), setting, error);
                break;
            }
            case Reader::Config: {
                engine::World world;
                // A configuration document also has two readers, this component and AdsConfig
                // below, and each gets the same text.
                world.CreateObject("Config")->Add<game::LoadJSON>()->ParserVersion(variant.dump());
                game::AdsConfig ads;
                std::string error;
                game::AdsConfig::FromJson(variant.dump(), ads, error);
                break;
            }
            case Reader::Project: {
                engine::LoadReport report;
                engine::Project::Get().LoadJson(variant.dump(), file, report);
                break;
            }
        }
    }
};

TEST_P(WrongTypeContent, EveryValueOfAnotherTypeIsALoadErrorNotAnAbort) {
    // The shipped file is read outside the try below, so one that is not valid JSON fails the test
    // rather than being counted as a variant.
    std::ifstream in(kContent + "/" + GetParam().path, std::ios::binary);
    const json shipped = json::parse(in);
    std::vector<json::json_pointer> places;
    Places(shipped, json::json_pointer(), places);
    std::vector<std::string> escaped;
    for (const json::json_pointer& at : places) {
        for (const json& substitute : kSubstitutes) {
            // The library keeps signed, unsigned and floating numbers as separate types, so
            // comparing types alone would swap a shipped 0.5 for 7 and call it another type. With
            // the second condition a place of any type gets five of the six substitutes.
            if (substitute.type() == shipped[at].type() ||
                (substitute.is_number() && shipped[at].is_number()))
                continue;
            // Starts from a fresh copy each time so that exactly one place is wrong; otherwise an
            // earlier swap could get the file refused before the later one was read.
            json variant = shipped;
            variant[at] = substitute;
            try {
                Read(variant, GetParam());
            } catch (const std::exception& e) {
                // Keeps the first 20 messages so that a failure stays readable; the remaining
                // variants are still read.
                if (escaped.size() < 20)
                    escaped.push_back(at.to_string() + " = " + substitute.dump() + ": " + e.what());
            }
        }
    }
    EXPECT_TRUE(escaped.empty()) << ::testing::PrintToString(escaped);
}

INSTANTIATE_TEST_SUITE_P(Shipped, WrongTypeContent, ::testing::ValuesIn(ShippedFiles()),
                         [](const auto& info) {
                             // googletest allows letters, digits and underscores in these names,
                             // so "levels/level-01.tmj" becomes levels_level_01_tmj. Two paths
                             // that differ only in punctuation would get the same name, which it
                             // refuses.
                             std::string name = info.param.path;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
