// Any bytes as the configuration document the game fetches at start, as its
// advertising configuration and as the remote values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSetup.h"
#include "JsonMutator.h"
#include "engine/core/World.h"
#include "game/config/AdsConfig.h"
#include "game/config/LoadJSON.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = fuzz::Setup();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::World world;
    engine::SceneObject* holder = world.CreateObject("Config");
    auto* loader = holder->Add<game::LoadJSON>();
    loader->ParserVersion(text);
    game::AdsConfig ads;
    std::string error;
    if (!game::AdsConfig::FromJson(text, ads, error) && error.empty()) std::abort();
    return 0;
}
