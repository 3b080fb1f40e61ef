// Any bytes as a preferences file, then as a level-profile record read back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSetup.h"
#include "engine/prefs/Prefs.h"
#include "services/levelselect/LevelProfile.h"

// Writes the input to disk as the preferences file, opens the global Prefs on it, then stores the
// same bytes as a record and drives the level-profile calls over it. No result is compared, so
// only a crash, a hang or a sanitizer report marks an input as bad.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = fuzz::Setup();
    (void)ready;
    namespace fs = std::filesystem;
    static const fs::path dir = fs::temp_directory_path() / ("hilt-fuzz-prefs-" + std::to_string(::getpid()));
    // The folder name is fixed for the process, so what the last input left is cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string path = (dir / "hilt.db").string();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    engine::Prefs& prefs = engine::Prefs::Global();
    prefs.Open(path);
    prefs.GetInt("SumCoins");
    prefs.SetRecord(services::LevelProfile::kTable, "Level 1", bytes);
    services::LevelProfile::IsCompleted("Level 1");
    services::LevelProfile::SetBool("Level 1", "coin", true);
    services::LevelProfile::GetBool("Level 1", "coin");
    prefs.Close();
    return 0;
}
