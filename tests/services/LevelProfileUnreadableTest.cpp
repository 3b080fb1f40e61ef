// Saved level records of the wrong shape: a "completed" that is not a bool
// once aborted the game each time the world map opened. Such a record is set
// aside whole with one line, the level reads as not played, and the other
// records stay.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "services/levelselect/LevelProfile.h"

namespace {

using engine::Log;
using engine::Prefs;
using services::LevelProfile;

class LevelProfileUnreadable : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Clear();
    }
    void TearDown() override {
        Clear();
        Log::SetQuiet(false);
    }
    // Prefs::Global is shared by the whole process, so both tables are emptied before and after
    // each test: leftovers would upset the checks on the aside table.
    static void Clear() {
        for (const char* table : {LevelProfile::kTable, LevelProfile::kAsideTable})
            for (auto& [key, value] : Prefs::Global().Records(table))
                Prefs::Global().DeleteRecord(table, key);
    }
};

TEST_F(LevelProfileUnreadable, ARecordOfTheWrongShapeIsSetAsideAndTheOthersKept) {
    // One bad field spoils the whole record: {"completed": true, "properties": []} must read as
    // not completed. A missing "completed" draws no complaint, as in the star_2 case, whose line
    // is about the property. The pad case holds 20000 characters, over the limit of 16384.
    struct Case {
        std::string record;
        const char* says;
    } cases[] = {
        {R"({"completed": "yes"})", "'completed' must be true or false, got \"yes\""},
        {R"({"completed": 1})", "'completed' must be true or false, got 1"},
        {R"({"completed": null})", "'completed' must be true or false, got null"},
        {R"({"completed": true, "properties": []})", "'properties' must be an object, got []"},
        {R"({"completed": true, "properties": {"star_1": "true"}})",
         "property 'star_1' must be true or false, got \"true\""},
        {R"({"properties": {"star_2": {"deep": [1]}}})", "property 'star_2' must be true or false"},
        {R"({"completed": true, "pad": ")" + std::string(20000, 'x') + "\"}", "larger than 16 KiB"},
        // What the record fuzzer made of a shipped record within 18 runs.
        {R"({"completed":{"completed":true,"properties":true},"properties":true})",
         "'completed' must be true or false, got {\"completed\":true"},
        {"[true]", "not a JSON object"},
        {"{\"completed\": tru", "malformed JSON"},
    };
    Prefs& prefs = Prefs::Global();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.substr(0, 60));
        prefs.SetRecord(LevelProfile::kTable, "Level3",
                        R"({"completed": true, "properties": {"star_1": true}})");
        prefs.SetRecord(LevelProfile::kTable, "Level4", c.record);
        // Cleared after the records are written, so what is counted below comes from the reads
        // alone.
        Log::ClearRecent();
        // The first read moves the record aside and logs the line; the later reads find no record
        // and give false without a word.
        EXPECT_FALSE(LevelProfile::IsCompleted("Level4"));
        EXPECT_FALSE(LevelProfile::GetBool("Level4", "star_1"));
        EXPECT_FALSE(LevelProfile::IsCompleted("Level4"));  // read again: said once
        ASSERT_EQ(Log::Recent().size(), 1u);
        EXPECT_NE(Log::Recent()[0].find("level profile entry \"Level4\" is unreadable ("), std::string::npos)
            << Log::Recent()[0];
        EXPECT_NE(Log::Recent()[0].find(c.says), std::string::npos) << Log::Recent()[0];
        // The limit holds for the record of over 20000 characters too, so a line cannot carry it
        // whole.
        EXPECT_LE(Log::Recent()[0].size(), 240u);
        // The raw text is kept unchanged, even when it is not JSON at all, and replaces what the
        // case before left there.
        EXPECT_EQ(prefs.GetRecord(LevelProfile::kAsideTable, "Level4"), c.record);
        EXPECT_FALSE(prefs.HasRecord(LevelProfile::kTable, "Level4"));
        EXPECT_TRUE(LevelProfile::IsCompleted("Level3"));
        EXPECT_TRUE(LevelProfile::GetBool("Level3", "star_1"));
        // The level can be won again and saved whole.
        LevelProfile::SetCompleted("Level4", true);
        // SetBool must keep the completed flag saved just before, as both are read back.
        LevelProfile::SetBool("Level4", "star_1", true);
        EXPECT_TRUE(LevelProfile::IsCompleted("Level4"));
        EXPECT_TRUE(LevelProfile::GetBool("Level4", "star_1"));
    }
}

TEST_F(LevelProfileUnreadable, ARecordOfTheRightShapeIsReadAsItIs) {
    Prefs::Global().SetRecord(LevelProfile::kTable, "Level5",
                              R"({"completed": false, "properties": {"star_1": true, "star_2": false}})");
    Log::ClearRecent();
    // False here is the stored value, not the answer for an unreadable record; the empty log and
    // aside table tell the two apart.
    EXPECT_FALSE(LevelProfile::IsCompleted("Level5"));
    EXPECT_TRUE(LevelProfile::GetBool("Level5", "star_1"));
    EXPECT_FALSE(LevelProfile::GetBool("Level5", "star_2"));
    EXPECT_EQ(Log::Count(), 0u);
    EXPECT_FALSE(Prefs::Global().HasRecord(LevelProfile::kAsideTable, "Level5"));
}

}  // namespace
