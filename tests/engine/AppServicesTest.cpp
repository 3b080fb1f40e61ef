/*
 * Checks the desktop services: which links are opened, how a link reaches the opener program, and
 * what screen size and quit flag are kept. AppServices and Log hold state for the whole process,
 * so the fixture resets both around each test. Headless mode accepts a link without needing an
 * opener; other tests set a small script or a missing path as the opener and look at the file, the
 * log and the list of opened links.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/app/AppServices.h"
#include "engine/log/Log.h"

namespace fs = std::filesystem;
using engine::AppServices;
using engine::Log;

namespace {

// Both texts must be in the same log line; two lines with one text each do not count.
bool LogHas(const std::string& a, const std::string& b) {
    for (const std::string& line : Log::Recent())
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    return false;
}

class AppServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppServices::Reset();
        Log::SetQuiet(true);
        Log::ClearRecent();
        // An array and not a string literal, because mkdtemp writes the real name over the X
        // characters in place.
        char pattern[] = "/tmp/hilt-app-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        AppServices::Reset();
        Log::SetQuiet(false);
        fs::remove_all(dir);
    }
    std::string dir;
};

TEST_F(AppServicesTest, OnlyHttpAndHttpsLinksAreOpened) {
    const std::vector<std::string> accepted = {"http://example.com", "https://example.com/app?id=1&x=2#top",
                                               "HTTPS://EXAMPLE.COM", "hTtP://x",
                                               "https://host:8080/path;a=b$c"};
    // Refused are other schemes, a scheme with no host after it, leading text, blanks, control
    // characters, non-ASCII bytes and too great a length: the last entry has 20 + 5000 characters.
    const std::vector<std::string> refused = {"",
                                              "ftp://example.com",
                                              "file:///etc/passwd",
                                              "javascript:alert(1)",
                                              "mailto:a@b.c",
                                              "http:/example.com",
                                              "http://",
                                              "https://",
                                              "http:///etc/passwd",
                                              " https://example.com",
                                              "https://exa mple.com",
                                              "https://example.com\n--option",
                                              "https://example.com\t",
                                              "https://example.com\x7f",
                                              "https://ex\xc3\xa4mple.com",
                                              "xdg-open https://example.com",
                                              "https://example.com/" + std::string(5000, 'a')};
    AppServices::SetHeadless(true);
    for (const std::string& url : accepted) {
        EXPECT_TRUE(AppServices::OpenUrl(url)) << url;
        EXPECT_TRUE(LogHas("open link: ", url)) << url;
    }
    for (const std::string& url : refused) {
        // Emptied for each link, or the warning about an earlier one would satisfy the check.
        Log::ClearRecent();
        EXPECT_FALSE(AppServices::OpenUrl(url)) << url;
        EXPECT_TRUE(LogHas("warning", "refused")) << url;
    }
    EXPECT_EQ(AppServices::OpenedUrls(), accepted);
}

TEST_F(AppServicesTest, LinkReachesTheOpenerAsOneArgumentWithoutAShell) {
    const std::string out = dir + "/out";
    const std::string opener = dir + "/opener";
    // The script writes its argument count and first argument to a temporary file and then renames
    // it. The rename makes the file appear complete, so the wait loop below cannot read half of
    // it.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out << ".tmp\" && mv \"" << out
                          << ".tmp\" \"" << out << "\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    const std::string pwned = dir + "/pwned";
    // A shell reading this link would run touch and create the file. ${IFS} takes the place of a
    // blank, since a link with a real blank is refused before the opener is started.
    const std::string url = "https://example.com/?a=1&b=$(touch${IFS}" + pwned + ");c=`touch${IFS}" + pwned +
                            "`|touch${IFS}" + pwned + "&d='\"";
    AppServices::SetLinkOpener(opener);

    ASSERT_TRUE(AppServices::OpenUrl(url));
    // The opener runs on its own after OpenUrl returns, so wait for its file, up to 500 x 10 ms =
    // 5 s.
    for (int i = 0; i < 500 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(pwned));
    EXPECT_EQ(AppServices::OpenedUrls(), std::vector<std::string>{url});
    // The opener is not our child, so nothing is left to reap.
    int status = 0;
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(AppServicesTest, MissingOpenerIsReported) {
    AppServices::SetLinkOpener(dir + "/no-such-opener");
    EXPECT_FALSE(AppServices::OpenUrl("https://example.com"));
    EXPECT_TRUE(LogHas("cannot open link", "no-such-opener"));
    EXPECT_TRUE(AppServices::OpenedUrls().empty());
}

TEST_F(AppServicesTest, ScreenSizeKeepsLastValidSize) {
    EXPECT_EQ(AppServices::ScreenWidth(), 1280);
    EXPECT_EQ(AppServices::ScreenHeight(), 720);
    AppServices::SetScreenSize(1920, 1080);
    // One bad side rejects the pair: 500 and 800 are valid by themselves, yet neither is taken
    // over.
    AppServices::SetScreenSize(0, 500);
    AppServices::SetScreenSize(800, -1);
    EXPECT_EQ(AppServices::ScreenWidth(), 1920);
    EXPECT_EQ(AppServices::ScreenHeight(), 1080);
    EXPECT_EQ(AppServices::PlatformName(), "Linux");
    EXPECT_FALSE(AppServices::QuitRequested());
    AppServices::Quit();
    EXPECT_TRUE(AppServices::QuitRequested());
}

}  // namespace
