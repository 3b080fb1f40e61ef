#pragma once
#include <string>

namespace engine {
class Prefs;
}

namespace game {

// A random identifier made once per installation and kept in the save: what
// ad requests name as this device when it is a test device. Never taken
// from the hardware.
class InstallationId {
public:
    static constexpr const char* kKey = "AdsInstallationId";
    // 32 upper-case hex digits; made and stored on first use, or when the
    // stored one is not of that form.
    static std::string Get(engine::Prefs& prefs);
    static bool IsWellFormed(const std::string& id);
};

}  // namespace game
