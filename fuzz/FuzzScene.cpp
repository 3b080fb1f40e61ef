// Any bytes as a scene file, its objects built from the shipped templates;
// the same bytes as a template of their own, instantiated.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSetup.h"
#include "JsonMutator.h"
#include "engine/core/World.h"
#include "engine/data/JsonText.h"
#include "engine/data/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = fuzz::Setup();
    (void)ready;
    std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::json j;
    std::string error;
    if (!engine::ParseJsonText(text, j, error)) return 0;
    engine::World world;
    engine::LoadReport report;
    engine::SceneLoader::LoadJson(world, j, "fuzz.scene.json", report);
    if (j.is_object() && j.contains("object")) {
        engine::Resources::AddTemplate("Fuzzed", j["object"]);
        engine::SceneLoader::Instantiate("Fuzzed", {0, 0, 0});
    }
    return 0;
}
