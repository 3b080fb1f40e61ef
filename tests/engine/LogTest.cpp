/*
 * Checks that log lines reach the file, the list of recent lines and stderr as they should, that
 * older files are kept by number, and that several threads can write at once. Log is used through
 * static calls, so its state is shared by all tests; the fixture gives each one an empty temporary
 * folder, silences stderr and clears the recent lines. Tests open the file, log, close it and only
 * then read it back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "engine/log/Log.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {

// A file that cannot be opened gives an empty list, which the size checks then catch.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/hilt-log-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        logPath = dir + "/hilt.log";
        Log::SetQuiet(true);
        // The exact totals expected of Count() depend on starting from nothing.
        Log::ClearRecent();
    }
    void TearDown() override {
        // The file is closed before its folder is removed.
        Log::CloseFile();
        Log::SetQuiet(false);
        fs::remove_all(dir);
    }
    std::string dir;
    std::string logPath;
};

TEST_F(LogTest, LinesReachTheFileAndRecentInOrder) {
    // This line must not turn up in the new file, which holds just the four lines logged while it
    // was open.
    std::ofstream(logPath) << "line of an earlier run\n";
    ASSERT_TRUE(Log::OpenFile(logPath));
    Log::Info("started");
    Log::Warn("low ", 3, " hp at ", 1.5f);
    Log::Error(std::string("bad file"));
    // Each line break character becomes one space, so an entry stays on one line; the final \r\n
    // leaves two.
    Log::Info("two\nlines\r\n");
    Log::CloseFile();
    Log::Info("after close");

    const std::vector<std::string> expected = {"info: started", "warning: low 3 hp at 1.5", "error: bad file",
                                               "info: two lines  ", "info: after close"};
    EXPECT_EQ(Log::Recent(), expected);
    std::vector<std::string> lines = ReadLines(logPath);
    ASSERT_EQ(lines.size(), 4u);
    const std::regex stamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} )");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(std::regex_search(lines[i], stamp)) << lines[i];
        EXPECT_TRUE(lines[i].ends_with(expected[i])) << lines[i];
    }
    EXPECT_EQ(Log::Count(), 5u);
    EXPECT_EQ(Log::Count(Log::Level::Warning), 1u);
    EXPECT_EQ(Log::Count(Log::Level::Error), 1u);
}

// Each run starts a new file; the four runs before it stay beside it, newest
// first, and what is not a plain file there is never moved or written through.
TEST_F(LogTest, TheLastFiveRunsAreKept) {
    for (int run = 1; run <= 7; ++run) {
        ASSERT_TRUE(Log::OpenFile(logPath));
        Log::Info("run ", run);
        Log::CloseFile();
    }
    // After seven runs the plain name holds run 7, .1 holds run 6, and so on to .4 with run 3.
    for (int k = 0; k < Log::KeptRuns; ++k) {
        const std::string file = k == 0 ? logPath : logPath + "." + std::to_string(k);
        const std::vector<std::string> lines = ReadLines(file);
        ASSERT_EQ(lines.size(), 1u) << file;
        EXPECT_TRUE(lines[0].ends_with("info: run " + std::to_string(7 - k))) << file << ": " << lines[0];
    }
    EXPECT_FALSE(fs::exists(logPath + "." + std::to_string(Log::KeptRuns)));

    const std::string target = dir + "/elsewhere.txt";
    std::ofstream(target) << "not a log\n";
    fs::remove(logPath + ".2");
    fs::create_symlink(target, logPath + ".2");
    ASSERT_TRUE(Log::OpenFile(logPath));
    Log::CloseFile();
    EXPECT_EQ(ReadLines(target), std::vector<std::string>{"not a log"});
    // symlink_status looks at the link itself; exists on the bare path would follow it to its
    // target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(logPath + ".3"))) << "the link was moved on";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(logPath + ".2"))) << "the run before took its place";
}

TEST_F(LogTest, RecentKeepsTheLatestLinesAndCountKeepsAll) {
    const std::size_t total = Log::RecentCapacity + 50;
    for (std::size_t i = 0; i < total; ++i) Log::Info("line ", i);
    std::vector<std::string> recent = Log::Recent();
    ASSERT_EQ(recent.size(), Log::RecentCapacity);
    EXPECT_EQ(recent.front(), "info: line 50");
    EXPECT_EQ(recent.back(), "info: line " + std::to_string(total - 1));
    EXPECT_EQ(Log::Count(), total);
}

TEST_F(LogTest, QuietSilencesStderrOnly) {
    testing::internal::CaptureStderr();
    Log::SetQuiet(false);
    Log::Warn("loud");
    Log::SetQuiet(true);
    Log::Warn("hushed");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: loud\n");
    EXPECT_EQ(Log::Recent().size(), 2u);
}

TEST_F(LogTest, UnopenableFileIsReportedAndLoggingGoesOn) {
    // The parent folder does not exist, so the open fails.
    const std::string bad = dir + "/missing/hilt.log";
    EXPECT_FALSE(Log::OpenFile(bad));
    ASSERT_FALSE(Log::Recent().empty());
    EXPECT_NE(Log::Recent().back().find(bad), std::string::npos);
    Log::Info("still here");
    EXPECT_EQ(Log::Recent().back(), "info: still here");
}

TEST_F(LogTest, ConcurrentWritersLeaveWholeLines) {
    ASSERT_TRUE(Log::OpenFile(logPath));
    constexpr int Threads = 4;
    constexpr int PerThread = 500;
    std::vector<std::thread> writers;
    for (int t = 0; t < Threads; ++t)
        writers.emplace_back([t] {
            for (int n = 0; n < PerThread; ++n) Log::Info("t", t, " n", n);
        });
    for (auto& w : writers) w.join();
    Log::CloseFile();

    std::vector<std::string> lines = ReadLines(logPath);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(Threads * PerThread));
    // One digit is matched for the thread, so Threads must not go above ten.
    const std::regex shape(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} info: t(\d) n(\d+))");
    std::vector<int> next(Threads, 0);
    for (const std::string& line : lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, shape)) << line;
        int t = std::stoi(m[1]);
        // Threads may interleave freely, but the lines of each one must keep their own order
        // without gaps or repeats.
        EXPECT_EQ(std::stoi(m[2]), next[t]++) << line;
    }
}

}  // namespace
