// The analytics event file in the data folder, when something else stands
// where it belongs: a link is never followed, a FIFO never waited on; the
// events stay in memory with one line said.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "services/analytics/EventLog.h"

namespace {

namespace fs = std::filesystem;

TEST(HostileEventLog, AFileThatIsNotPlainKeepsTheEventsInMemoryWithOneLine) {
    const fs::path dir = fs::temp_directory_path() / ("hilt-events-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.jsonl");
    ASSERT_EQ(::mkfifo((dir / "fifo.jsonl").c_str(), 0600), 0);
    fs::create_symlink(dir / "target.jsonl", dir / "link.jsonl");
    struct Case {
        const char* name;
        const char* says;
    } cases[] = {{"link.jsonl", "it is a symbolic link"},
                 {"fifo.jsonl", "it is not a regular file"},
                 {"folder.jsonl", "Is a directory"}};
    engine::Log::SetQuiet(true);
    for (const Case& c : cases) {
        engine::Log::ClearRecent();
        services::EventLog events((dir / c.name).string());
        events.Log("first");
        events.Log("second");
        EXPECT_EQ(events.Logged(), (std::vector<std::string>{"first", "second"})) << c.name;
        ASSERT_EQ(engine::Log::Recent().size(), 1u) << c.name;
        EXPECT_NE(engine::Log::Recent()[0].find(c.says), std::string::npos) << engine::Log::Recent()[0];
    }
    engine::Log::SetQuiet(false);
    EXPECT_FALSE(fs::exists(dir / "target.jsonl"));
    services::EventLog plain((dir / "plain.jsonl").string());
    plain.Log("kept");
    std::ifstream in(dir / "plain.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find("\"event\":\"kept\""), std::string::npos) << line;
    fs::remove_all(dir);
}

}  // namespace
