// Level-profile records read back from a save the player may have edited:
// a record nested past the cap once overflowed the stack when saved again,
// a name with bad bytes threw on saving.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "services/levelselect/LevelProfile.h"

namespace {

using services::LevelProfile;

TEST(LevelProfileHostile, AnUnreadableRecordIsTreatedAsNewAndSavedAgainWhole) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "{\"properties\": ";
    deep += "1" + std::string(100000, '}');
    const std::string cases[] = {deep, "{\"completed\": 1e309}", "not json", "[true]", "{\"a\": \"\xff\"}"};
    engine::Log::SetQuiet(true);
    for (const std::string& record : cases) {
        engine::Prefs::Global().SetRecord(LevelProfile::kTable, "Level 9", record);
        EXPECT_FALSE(LevelProfile::IsCompleted("Level 9")) << record.substr(0, 20);
        LevelProfile::SetBool("Level 9", "coin", true);
        EXPECT_TRUE(LevelProfile::GetBool("Level 9", "coin")) << record.substr(0, 20);
        EXPECT_FALSE(LevelProfile::IsCompleted("Level 9"));
    }
    engine::Log::SetQuiet(false);
}

TEST(LevelProfileHostile, ANameWithBadBytesIsSavedWithReplacementCharacters) {
    LevelProfile::SetBool("Level 9", "bad\xff", true);
    EXPECT_TRUE(LevelProfile::GetBool("Level 9", "bad\xEF\xBF\xBD"));
}

}  // namespace
