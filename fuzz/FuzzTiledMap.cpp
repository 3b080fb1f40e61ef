// Any bytes as a map: read, then built into a scratch world.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSetup.h"
#include "JsonMutator.h"
#include "engine/core/World.h"
#include "engine/tiled/TiledLevelBuilder.h"
#include "engine/tiled/TiledLoader.h"

// Parses the input as a map and, if that succeeds, has the builder work on a world made for this
// input alone; text that does not parse counts as handled, not as a failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = fuzz::Setup();
    (void)ready;
    std::string text(reinterpret_cast<const char*>(data), size);
    auto map = std::make_shared<engine::TiledMap>();
    std::string error;
    if (!engine::ParseTiledMap(text, "fuzz.tmj", fuzz::ContentDir() + "/levels", *map, error)) return 0;
    engine::World world;
    engine::LoadReport report;
    engine::TiledLevelBuilder builder(world, report);
    builder.Build(std::move(map), false);
    return 0;
}
