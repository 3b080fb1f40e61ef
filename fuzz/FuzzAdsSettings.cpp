// Any bytes as the ad simulator's settings (--ads FILE) and as the ad
// wrapper's shipped settings; what reads must read the same once more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSetup.h"
#include "JsonMutator.h"
#include "game/ads/TambaSetting.h"
#include "services/adsdk/SimulatorSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = fuzz::Setup();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    services::SimulatorSettings simulated;
    if (services::SimulatorSettings::FromJson(text, simulated, error)) {
        services::SimulatorSettings again;
        if (!services::SimulatorSettings::FromJson(text, again, error)) std::abort();
        if (simulated.Unit("any").fill != again.Unit("any").fill) std::abort();
    } else if (error.empty()) {
        std::abort();  // a refusal always says why
    }
    game::TambaSetting setting;
    error.clear();
    if (!game::TambaSetting::FromJson(text, setting, error) && error.empty()) std::abort();
    return 0;
}
