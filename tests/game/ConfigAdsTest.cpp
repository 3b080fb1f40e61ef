// The advertising configuration read into its record.
#include <gtest/gtest.h>

#include "game/config/AdsConfig.h"

namespace {

using game::AdsConfig;

// The members are lists except videoWinlose, which is a plain string. An unknown member such as
// "extra" is passed over whatever its type, and an empty list is valid.
TEST(AdsConfig, ReadsTheListsByNameAndIgnoresOthers) {
    AdsConfig c;
    std::string error;
    ASSERT_TRUE(AdsConfig::FromJson(
        R"({"video":["v1","v2"],"videox2":["x"],"popupOpen":[],"popup":["p1","p2","p3"],
            "popupExit":["e"],"videoWinlose":"w","extra":42})",
        c, error))
        << error;
    EXPECT_EQ(c.video, (std::vector<std::string>{"v1", "v2"}));
    EXPECT_EQ(c.videox2, std::vector<std::string>{"x"});
    EXPECT_TRUE(c.popupOpen.empty());
    EXPECT_EQ(c.popup, (std::vector<std::string>{"p1", "p2", "p3"}));
    EXPECT_EQ(c.popupExit, std::vector<std::string>{"e"});
    EXPECT_EQ(c.videoWinlose, "w");
}

// A missing member is no error; its field just keeps its empty default.
TEST(AdsConfig, AbsentMembersStayEmpty) {
    AdsConfig c;
    std::string error;
    ASSERT_TRUE(AdsConfig::FromJson(R"({"popup":["p"]})", c, error)) << error;
    EXPECT_TRUE(c.video.empty());
    EXPECT_EQ(c.popup, std::vector<std::string>{"p"});
    EXPECT_TRUE(c.videoWinlose.empty());
}

TEST(AdsConfig, BadDocumentsFailNamingTheMemberAndLeaveTheRecord) {
    struct Case {
        const char* text;
        const char* named;
    };
    // Each text is paired with what the error must mention. A wrong type names the member in
    // quotes, one bad element spoils a whole list, and the byte \xff fails because it is not valid
    // UTF-8.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"[\"video\"]", "not a JSON object"},
        {R"({"video":"v1"})", "\"video\""},
        {R"({"popup":["p", 3]})", "\"popup\""},
        {R"({"videoWinlose":["w"]})", "\"videoWinlose\""},
        {"{\"video\":[\"\xff\"]}", "not valid JSON"},
    };
    for (const Case& c : cases) {
        AdsConfig kept;
        // Filled beforehand so that a failed read which cleared or overwrote the list would show.
        kept.video = {"old"};
        std::string error;
        EXPECT_FALSE(AdsConfig::FromJson(c.text, kept, error)) << c.text;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(kept.video, std::vector<std::string>{"old"});
    }
}

}  // namespace
