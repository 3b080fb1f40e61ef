// Any bytes as a saved level record: the map reads it, a level end writes it.
// A record that cannot be read is set aside whole, never half kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSetup.h"
#include "JsonMutator.h"
#include "engine/prefs/Prefs.h"
#include "services/levelselect/LevelProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = fuzz::Setup();
    (void)ready;
    using services::LevelProfile;
    engine::Prefs& prefs = engine::Prefs::Global();  // never opened: memory only
    const std::string record(reinterpret_cast<const char*>(data), size);
    prefs.SetRecord(LevelProfile::kTable, "Level7", record);
    prefs.DeleteRecord(LevelProfile::kAsideTable, "Level7");
    LevelProfile::IsCompleted("Level7");
    for (const char* star : {"star_1", "star_2", "star_3"}) LevelProfile::GetBool("Level7", star);
    const bool setAside = prefs.HasRecord(LevelProfile::kAsideTable, "Level7");
    if (setAside && (prefs.HasRecord(LevelProfile::kTable, "Level7") ||
                     prefs.GetRecord(LevelProfile::kAsideTable, "Level7") != record))
        std::abort();
    if (!setAside && prefs.GetRecord(LevelProfile::kTable, "Level7") != record) std::abort();
    LevelProfile::SetCompleted("Level7", true);
    LevelProfile::SetBool("Level7", "star_2", true);
    if (!LevelProfile::IsCompleted("Level7") || !LevelProfile::GetBool("Level7", "star_2")) std::abort();
    return 0;
}
