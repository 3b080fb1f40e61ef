/*
 * Tests a store of integers, strings and named record tables kept in an SQLite file. Writes are
 * visible in memory at once and reach the file through Commit, through a writer thread after
 * CommitInBackground, or when the store closes, so many tests write in one scope and read back
 * through a second Prefs. Other tests hand Open a file that is damaged, newer than expected or
 * held by another store. The kill tests fork a writer, end it at awkward moments and check that
 * the file holds one whole frame.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::Prefs;

namespace {

// Returns an empty string when the file cannot be opened, and HotJournal relies on that for a
// missing journal.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Changes the file behind the back of Prefs, so no Prefs may have it open at the time.
void RawExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    // Comes last because a failed ASSERT returns from the helper at once; by now the message is
    // copied and freed and the connection closed.
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// True when one single line holds all the parts, in any order. Parts spread over several lines do
// not count.
bool LogHas(std::initializer_list<std::string> parts) {
    for (const std::string& line : Log::Recent()) {
        bool all = true;
        for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, not a pointer to a literal, because mkdtemp replaces the X characters
        // in place.
        char pattern[] = "/tmp/hilt-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        dbPath = dir + "/prefs.db";
        Log::SetQuiet(true);
        // Drops lines left by earlier tests, so LogHas answers for this one alone.
        Log::ClearRecent();
    }
    void TearDown() override {
        Log::SetQuiet(false);
        fs::remove_all(dir);
    }

    // Full paths of the entries whose names begin with prefix. They are sorted because
    // directory_iterator gives no fixed order.
    std::vector<std::string> Siblings(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) found.push_back(entry.path().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    // A database of ours with enough rows to span many pages.
    void MakeFilledDatabase(int keys) {
        // Closed again before returning, so the caller can damage a file that nobody holds. With
        // 2000 keys the values alone come to 200,000 bytes, about 49 pages of 4096.
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dbPath));
        for (int i = 0; i < keys; ++i) prefs.SetString("key" + std::to_string(i), std::string(100, 'v'));
        prefs.Close();
    }

    std::string dir;
    std::string dbPath;
};

// Without a given default, a missing integer reads as 0 and a missing string as empty. HasKey
// comes after the reads to show that asking for a key does not create it.
TEST_F(PrefsTest, AbsentKeysReadTheirDefaults) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dbPath));
    EXPECT_EQ(prefs.GetInt("SumCoins"), 0);
    EXPECT_EQ(prefs.GetString("LinkStore"), "");
    EXPECT_EQ(prefs.GetInt("SumCoins", 7), 7);
    EXPECT_EQ(prefs.GetString("LinkStore", "none"), "none");
    EXPECT_FALSE(prefs.HasKey("SumCoins"));
}

// Covers values and keys that are easily lost on the way to the file: a stored 0 or empty text
// that could pass for absent, the ends of the 32-bit range, an empty key, embedded NUL bytes and
// text full of SQL quotes. The folders a/b do not exist beforehand, so Open has to make them.
TEST_F(PrefsTest, ValuesSurviveReopen) {
    const std::string nested = dir + "/a/b/prefs.db";
    const std::vector<std::pair<std::string, int32_t>> ints = {{"SumCoins", 0},
                                                               {"StarLevel7", 3},
                                                               {"negative", -1},
                                                               {"max", INT32_MAX},
                                                               {"min", INT32_MIN},
                                                               {"", 42},
                                                               {std::string("nul\0key", 7), 5}};
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"LinkStore", "https://example.com/app?id=1&x=2"},
        {"empty", ""},
        {"unicode", "na\xc3\xafve \xe2\x9c\x93"},
        {"quotes", "'); DROP TABLE prefs; --"},
        {"embedded nul", std::string("a\0b", 3)}};
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(nested));
        for (const auto& [key, value] : ints) prefs.SetInt(key, value);
        for (const auto& [key, value] : strings) prefs.SetString(key, value);
        prefs.Commit();
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(nested));
    // The defaults 99 and "?" occur among none of the stored values, so a lost entry cannot pass
    // for one that was read.
    for (const auto& [key, value] : ints) EXPECT_EQ(prefs.GetInt(key, 99), value) << key;
    for (const auto& [key, value] : strings) EXPECT_EQ(prefs.GetString(key, "?"), value) << key;
}

// A key has one value of one type. Writing the other type replaces it, and reading with the wrong
// type gives the default instead of converting. The same answers must come from memory and, after
// reopening, from the file.
TEST_F(PrefsTest, IntAndStringShareOneSlot) {
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dbPath));
        prefs.SetInt("k", 5);
        prefs.SetString("k", "five");
        EXPECT_EQ(prefs.GetInt("k", -1), -1);
        EXPECT_EQ(prefs.GetString("k"), "five");
        prefs.SetString("s", "text");
        prefs.SetInt("s", 7);
        EXPECT_EQ(prefs.GetString("s", "default"), "default");
        EXPECT_EQ(prefs.GetInt("s"), 7);
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dbPath));
    EXPECT_EQ(prefs.GetInt("k", -1), -1);
    EXPECT_EQ(prefs.GetString("k"), "five");
    EXPECT_EQ(prefs.GetString("s", "default"), "default");
    EXPECT_EQ(prefs.GetInt("s"), 7);
}

TEST_F(PrefsTest, WritesAreVisibleAtOnceAndPendingUntilCommit) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dbPath));
    prefs.SetInt("SumCoins", 10);
    EXPECT_EQ(prefs.GetInt("SumCoins"), 10);
    EXPECT_TRUE(prefs.HasPendingWrites());
    EXPECT_TRUE(prefs.Commit());
    EXPECT_FALSE(prefs.HasPendingWrites());
    // Rewriting the value a frame already holds must not cost a transaction.
    prefs.SetInt("SumCoins", 10);
    prefs.SetRecord("level_profile", "Level1", "x");
    prefs.Commit();
    // The record was committed with this very value, so setting it again must leave nothing
    // pending.
    prefs.SetRecord("level_profile", "Level1", "x");
    EXPECT_FALSE(prefs.HasPendingWrites());
}

TEST_F(PrefsTest, DeletesReachTheFile) {
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dbPath));
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.SetString("c", "3");
        prefs.SetRecord("level_profile", "Level1", "done");
        // Puts the rows into the file first, so the delete below has to remove a stored row and
        // not merely cancel a pending write.
        prefs.Commit();
        // No Commit follows: the store going out of scope has to write the delete.
        prefs.DeleteKey("a");
    }
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dbPath));
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_EQ(prefs.GetInt("b"), 2);
        // A key written after DeleteAll in the same frame is kept.
        prefs.DeleteAll();
        prefs.SetInt("b", 9);
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dbPath));
    EXPECT_EQ(prefs.GetInt("b"), 9);
    EXPECT_FALSE(prefs.HasKey("c"));
    // DeleteAll clears the plain keys only; record tables keep their rows.
    EXPECT_EQ(prefs.GetRecord("level_profile", "Level1"), "done");
}

// The same key, Level2, is used in two record tables and as a plain key, and the three must not
// disturb one another.
TEST_F(PrefsTest, RecordsPersistPerTableSortedByKey) {
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dbPath));
        prefs.SetRecord("level_profile", "Level10", "ten");
        prefs.SetRecord("level_profile", "Level2", "two");
        prefs.SetRecord("level_profile", "Level3", "three");
        prefs.SetRecord("other", "Level2", "elsewhere");
        prefs.SetInt("Level2", 5);
        prefs.Commit();
        prefs.DeleteRecord("level_profile", "Level3");
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dbPath));
    using Rows = std::vector<std::pair<std::string, std::string>>;
    // Keys sort as text, not by number, so Level10 comes before Level2 because '1' is less than
    // '2'.
    EXPECT_EQ(prefs.Records("level_profile"), (Rows{{"Level10", "ten"}, {"Level2", "two"}}));
    EXPECT_EQ(prefs.Records("other"), (Rows{{"Level2", "elsewhere"}}));
    EXPECT_EQ(prefs.GetRecord("level_profile", "Level3"), "");
    EXPECT_FALSE(prefs.HasRecord("level_profile", "Level3"));
    EXPECT_EQ(prefs.GetInt("Level2"), 5);
    EXPECT_TRUE(prefs.Records("never_written").empty());
}

// SQL parameters can carry values but not table names, so a name has to be checked before it is
// used. A bad one stores nothing, reads as empty and is logged. The last entry is 65 characters
// long and shows that length is limited too.
TEST_F(PrefsTest, RecordTablesMustBeIdentifiers) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dbPath));
    for (std::string good : {"level_profile", "A1", "_"}) {
        prefs.SetRecord(good, "k", "v");
        EXPECT_EQ(prefs.GetRecord(good, "k"), "v") << good;
    }
    const std::vector<std::string> bad = {"",          "a b",         "x;drop",
                                          "records--", "caf\xc3\xa9", std::string(65, 'a')};
    for (const std::string& table : bad) {
        // Cleared each round, so every bad name has to produce its own message.
        Log::ClearRecent();
        prefs.SetRecord(table, "k", "v");
        EXPECT_FALSE(prefs.HasRecord(table, "k")) << table;
        EXPECT_TRUE(prefs.Records(table).empty()) << table;
        EXPECT_TRUE(LogHas({"error", "\"" + table + "\""})) << table;
    }
}

// Each way a save can be damaged; Open must set it aside byte for byte and start fresh.
struct Damage {
    const char* name;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*apply)(PrefsTest&, const std::string& path);
};

class PrefsCorruptTest : public PrefsTest, public ::testing::WithParamInterface<Damage> {
public:
    // Makes the protected helper of the base class callable from the damage lambdas, which are not
    // members.
    void Fill(int keys) { MakeFilledDatabase(keys); }
};

// Opened for reading and writing without truncation, so the bytes around the overwritten part and
// the file's size stay as they were, provided the range lies inside the file.
void Overwrite(const std::string& path, std::size_t offset, const std::string& bytes) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(offset));
    file << bytes;
}

const Damage damages[] = {
    {"TextFile",
     [](PrefsTest&, const std::string& path) {
         std::string text;
         for (int i = 0; i < 100; ++i) text += "this is a text file, not a save\n";
         WriteFile(path, text);
     }},
    {"RandomBytes",
     [](PrefsTest&, const std::string& path) {
         // The fixed seed gives the same bytes on every run, so a failure can be repeated.
         std::mt19937 rng(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         WriteFile(path, bytes);
     }},
    {"TinyFile", [](PrefsTest&, const std::string& path) { WriteFile(path, "SQLite"); }},
    {"DamagedHeader",
     [](PrefsTest& test, const std::string& path) {
         // The cast holds because the one caller, the parameterized test below, passes itself, a
         // PrefsCorruptTest.
         static_cast<PrefsCorruptTest&>(test).Fill(100);
         // The text is 16 bytes long, exactly the length of SQLite's file signature, so the rest
         // of the header stays intact.
         Overwrite(path, 0, "not the magic!!!");
     }},
    {"DamagedPage",
     [](PrefsTest& test, const std::string& path) {
         static_cast<PrefsCorruptTest&>(test).Fill(2000);
         // Covers bytes 12288 to 16383, the whole fourth page at a page size of 4096. The header
         // is still good, so the damage shows only once the contents are looked at.
         Overwrite(path, 4096 * 3, std::string(4096, '\xA5'));
     }},
    {"Truncated",
     [](PrefsTest& test, const std::string& path) {
         static_cast<PrefsCorruptTest&>(test).Fill(2000);
         fs::resize_file(path, fs::file_size(path) / 2);
     }},
};

TEST_P(PrefsCorruptTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().apply(*this, dbPath);
    // Read before Open touches the file, to compare with the copy that is set aside.
    const std::string original = ReadFile(dbPath);
    Log::ClearRecent();
    {
        Prefs prefs;
        std::string error;
        ASSERT_TRUE(prefs.Open(dbPath, &error)) << error;
        // For the damages that start from a filled database, key0 did exist, so its absence shows
        // that nothing was carried over.
        EXPECT_FALSE(prefs.HasKey("key0"));
        prefs.SetInt("SumCoins", 50);
    }
    std::vector<std::string> aside = Siblings("prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), original);
    EXPECT_TRUE(LogHas({"error", dbPath, "corrupt", aside[0], "starting fresh"}));

    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dbPath));
    EXPECT_EQ(prefs.GetInt("SumCoins"), 50);
    // Still one file set aside: the fresh store left by the first round opens as a good one.
    EXPECT_EQ(Siblings("prefs.db.corrupt-").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, PrefsCorruptTest, ::testing::ValuesIn(damages),
                         [](const auto& info) { return std::string(info.param.name); });

// A file with a higher schema number is not corrupt, so it must be neither renamed nor rewritten.
// Open fails, yet the object stays usable and keeps its values in memory.
TEST_F(PrefsTest, NewerSchemaIsRefusedAndLeftUntouched) {
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dbPath));
        prefs.SetInt("SumCoins", 500);
    }
    RawExec(dbPath, "PRAGMA user_version=2");
    const std::string before = ReadFile(dbPath);

    Prefs prefs;
    std::string error;
    EXPECT_FALSE(prefs.Open(dbPath, &error));
    EXPECT_NE(error.find("newer"), std::string::npos) << error;
    EXPECT_NE(error.find(dbPath), std::string::npos) << error;
    EXPECT_FALSE(prefs.IsOpen());
    // The game goes on with a store in memory that never reaches the file.
    EXPECT_EQ(prefs.GetInt("SumCoins"), 0);
    prefs.SetInt("SumCoins", 1);
    EXPECT_EQ(prefs.GetInt("SumCoins"), 1);
    EXPECT_TRUE(prefs.Commit());
    prefs.Close();
    // Compared after Commit and Close, the two calls that would otherwise write.
    EXPECT_EQ(ReadFile(dbPath), before);
    EXPECT_TRUE(Siblings("prefs.db.corrupt-").empty());
}

// The first store has no transaction open when the second one tries, so the file stays reserved
// for as long as a store has it open, not just during commits. A refused store can be opened again
// later with the same object.
TEST_F(PrefsTest, FileInUseInThisProcessIsRefused) {
    Prefs first;
    ASSERT_TRUE(first.Open(dbPath));
    first.SetInt("SumCoins", 500);
    first.Commit();

    Prefs second;
    // A short wait, so the refusal comes quickly.
    second.SetBusyTimeout(20);
    std::string error;
    EXPECT_FALSE(second.Open(dbPath, &error));
    EXPECT_NE(error.find("in use"), std::string::npos) << error;
    // A file in use must not be mistaken for a damaged one, or a running game would have its save
    // moved away.
    EXPECT_TRUE(Siblings("prefs.db.corrupt-").empty());

    first.SetInt("SumCoins", 600);
    EXPECT_TRUE(first.Commit());
    first.Close();
    ASSERT_TRUE(second.Open(dbPath, &error)) << error;
    EXPECT_EQ(second.GetInt("SumCoins"), 600);
}

TEST_F(PrefsTest, FileInUseByAnotherProcessIsRefused) {
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dbPath));
        prefs.SetInt("SumCoins", 500);
    }
    // Two pipes keep the processes in step: on ready the child reports that it has the file, on
    // release the parent tells it to end. The store above is closed before the fork, because an
    // SQLite connection must not be carried into a child.
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetQuiet(true);
        Prefs holder;
        char byte = holder.Open(dbPath) ? 'y' : 'n';
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        if (read(release[0], &byte, 1) < 0) _exit(2);
        // _exit skips destructors and exit handlers, so the child does not run the cleanup of the
        // test program it was copied from.
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    // Taken once the child has reported, so the comparison below shows that the refused open
    // changed nothing.
    const std::string before = ReadFile(dbPath);

    Prefs prefs;
    prefs.SetBusyTimeout(20);
    std::string error;
    EXPECT_FALSE(prefs.Open(dbPath, &error));
    EXPECT_NE(error.find("in use"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(dbPath), before);
    EXPECT_TRUE(Siblings("prefs.db.corrupt-").empty());

    ASSERT_EQ(write(release[1], "x", 1), 1);
    int status = 0;
    // Waits for the child to be gone, and its hold on the file with it, before the open that has
    // to succeed.
    waitpid(child, &status, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
    ASSERT_TRUE(prefs.Open(dbPath, &error)) << error;
    EXPECT_EQ(prefs.GetInt("SumCoins"), 500);
}

// A child writes frames of many keys and commits each; the parent kills it
// and checks that the file holds exactly one whole frame.
class PrefsKillTest : public PrefsTest {
protected:
    // Many keys make a commit long enough for a kill to land in the middle of it.
    static constexpr int Keys = 3000;
    // Sent as raw bytes, which works because both ends are the same program after a fork. A pipe
    // write this small is not split up.
    struct Message {
        char tag;  // 'w': frame written to memory, about to commit; 'c': frame committed
        int frame;
    };

    // In the background, frames are handed to the writer thread and 'c' is never sent.
    pid_t StartWriter(int stopBeforeCommitOf, bool background = false) {
        int fds[2];
        // EXPECT rather than ASSERT, since an ASSERT can only be used in functions that return
        // void.
        EXPECT_EQ(pipe(fds), 0);
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            Log::SetQuiet(true);
            // Created after the fork, as threads do not survive one: a writer thread has to be
            // started in the child itself.
            Prefs prefs;
            if (!prefs.Open(dbPath)) _exit(3);
            // Every key gets the frame's number, so a file that mixes two frames gives itself
            // away. The loop has no end of its own; the child leaves by _exit or is killed.
            for (int frame = 1;; ++frame) {
                for (int i = 0; i < Keys; ++i) prefs.SetInt("k" + std::to_string(i), frame);
                prefs.SetString("frame", "frame " + std::to_string(frame));
                prefs.SetRecord("level_profile", "Level1", std::to_string(frame));
                Message written{'w', frame};
                if (write(fds[1], &written, sizeof written) != sizeof written) _exit(4);
                // Blocks until the kill, with the frame in memory and its commit not begun. Frames
                // count from 1, so 0 means that it does not stop.
                if (frame == stopBeforeCommitOf) pause();
                if (background) {
                    prefs.CommitInBackground();
                    usleep(4000);  // a frame's other work
                    continue;
                }
                if (!prefs.Commit()) _exit(5);
                Message committed{'c', frame};
                if (write(fds[1], &committed, sizeof committed) != sizeof committed) _exit(4);
            }
        }
        // Without closing this end here, the parent would wait forever in Next after the child's
        // death instead of seeing the end of the pipe.
        close(fds[1]);
        pipeFd = fds[0];
        return child;
    }

    bool Next(Message* message) {
        return read(pipeFd, message, sizeof *message) == static_cast<ssize_t>(sizeof *message);
    }

    // Kills the child and returns the last frame it reported committed.
    int Kill(pid_t child, int lastCommitted) {
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Makes sure that the kill ended the child and not one of its own error exits.
        EXPECT_TRUE(WIFSIGNALED(status));
        // What the child wrote before dying can still be read from the pipe. A commit reported
        // after the caller stopped listening is picked up here.
        Message message{};
        while (Next(&message))
            if (message.tag == 'c') lastCommitted = message.frame;
        close(pipeFd);
        return lastCommitted;
    }

    // Looks at the first 8 bytes of the journal file beside the database. A missing or shorter
    // journal fails the size check, so memcmp does not read past the end.
    bool HotJournal() const {
        static const unsigned char magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
        std::string head = ReadFile(dbPath + "-journal").substr(0, 8);
        return head.size() == 8 && std::memcmp(head.data(), magic, 8) == 0;
    }

    // Every key of the frame agrees; returns that frame.
    int WholeFrame() {
        // Opening is part of the test: it has to undo a half-written commit left by the kill. No
        // other store may have the file open at this point.
        Prefs prefs;
        std::string error;
        EXPECT_TRUE(prefs.Open(dbPath, &error)) << error;
        int frame = prefs.GetInt("k0");
        // Counted and checked once, so a broken file gives one failure line and not up to 3000. A
        // missing key reads as 0 and counts as a mismatch against any real frame.
        int mismatched = 0;
        for (int i = 0; i < Keys; ++i) mismatched += prefs.GetInt("k" + std::to_string(i)) != frame;
        EXPECT_EQ(mismatched, 0) << "frame " << frame;
        EXPECT_EQ(prefs.GetString("frame"), "frame " + std::to_string(frame));
        EXPECT_EQ(prefs.GetRecord("level_profile", "Level1"), std::to_string(frame));
        return frame;
    }

    int pipeFd = -1;
};

TEST_F(PrefsKillTest, KilledBeforeCommitKeepsTheLastWholeFrame) {
    // The child commits frame 1, announces frame 2 and then pauses before committing it, so the
    // kill loses only what was in memory.
    pid_t child = StartWriter(2);
    ASSERT_GT(child, 0);
    Message message{};
    int lastCommitted = 0;
    while (Next(&message) && !(message.tag == 'w' && message.frame == 2))
        if (message.tag == 'c') lastCommitted = message.frame;
    ASSERT_EQ(lastCommitted, 1);
    lastCommitted = Kill(child, lastCommitted);
    EXPECT_EQ(WholeFrame(), 1);
}

TEST_F(PrefsKillTest, KilledWhileCommittingKeepsAllOrNoneOfTheFrame) {
    // Odd attempts kill the moment the journal turns hot (the commit is then
    // writing the file itself); even ones after a varying delay. Every attempt
    // must leave a whole frame, and some must have landed inside a commit.
    int inside = 0;
    int attempt = 0;
    // At least 6 attempts are made and at most 40. If the second kill inside a commit comes at
    // attempt 3, the loop still runs up to 6; if it comes later, the loop ends there.
    for (; attempt < 40 && (inside < 2 || attempt < 6); ++attempt) {
        fs::remove(dbPath);
        // An old journal must go along with its database, or it could be applied to the new file.
        fs::remove(dbPath + "-journal");
        pid_t child = StartWriter(0);
        ASSERT_GT(child, 0);
        Message message{};
        int lastCommitted = 0;
        bool started = false;
        while (Next(&message)) {
            if (message.tag == 'c') lastCommitted = message.frame;
            // By the time frame 2 is announced, frame 1 is committed, so there is a whole frame to
            // fall back on.
            if (message.tag == 'w' && message.frame >= 2) {
                started = true;
                break;
            }
        }
        ASSERT_TRUE(started) << "writer stopped early";
        if (attempt % 2 == 1) {
            // The deadline ends the wait if the journal is not caught in its hot state; the
            // attempt then simply counts as outside a commit.
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (!HotJournal() && std::chrono::steady_clock::now() < deadline) {
            }
        } else {
            // Even attempts wait 0, 600, 1200 and so on up to 3000 microseconds, then start over.
            usleep(static_cast<useconds_t>(300 * (attempt % 12)));
        }
        lastCommitted = Kill(child, lastCommitted);
        // Has to be read before WholeFrame, whose open deals with the leftover journal.
        inside += HotJournal();
        int frame = WholeFrame();
        // One frame more than reported is right too: the child may die after its commit finished
        // but before it sent the 'c'.
        EXPECT_TRUE(frame == lastCommitted || frame == lastCommitted + 1)
            << "frame " << frame << " after commit of " << lastCommitted;
    }
    // Without enough kills inside a commit, the checks above would pass without having tried the
    // hard case.
    EXPECT_GE(inside, 2) << "only " << inside << " of " << attempt << " kills landed inside a commit";
}

// The frame hands its writes to the writer thread and goes on; a kill at any
// moment still leaves one whole frame, one that was handed over.
TEST_F(PrefsKillTest, KilledWhileTheWriterThreadSavesKeepsAWholeFrame) {
    for (int attempt = 0; attempt < 12; ++attempt) {
        SCOPED_TRACE(attempt);
        fs::remove(dbPath);
        fs::remove(dbPath + "-journal");
        pid_t child = StartWriter(0, true);
        ASSERT_GT(child, 0);
        Message message{};
        int handed = 0;
        // Waits for frame 3, 4, 5 or 6 depending on the attempt, so the writer thread is met with
        // different amounts of work behind it.
        while (Next(&message) && (handed = message.frame) < 3 + attempt % 4) {
        }
        // From 1000 to 8500 microseconds in steps of 1500.
        usleep(static_cast<useconds_t>(1000 + 1500 * (attempt % 6)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        while (Next(&message)) handed = message.frame;
        close(pipeFd);
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dbPath));
        // The thread may not have finished its first save yet. Then none of the frame's other keys
        // may be there either.
        if (!prefs.HasKey("frame")) {
            int present = 0;
            for (int i = 0; i < Keys; ++i) present += prefs.HasKey("k" + std::to_string(i));
            EXPECT_EQ(present, 0) << "nothing saved yet, or all of a frame";
            continue;
        }
        // WholeFrame opens the file itself and would be refused while this store has it.
        prefs.Close();
        // Only an upper bound, as the thread may lag behind the frames announced on the pipe.
        EXPECT_LE(WholeFrame(), handed);
    }
}

// Mixes sets, deletes, DeleteAll at frames 50, 100 and 150, and records, one background commit per
// frame. Any batch saved out of turn would leave an older value in the file.
TEST_F(PrefsTest, BackgroundCommitsReachTheFileInTheOrderTheyWereMade) {
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dbPath));
        for (int frame = 1; frame <= 199; ++frame) {
            if (frame % 50 == 0) prefs.DeleteAll();
            prefs.SetInt("SumCoins", frame);
            if (frame % 3 == 0)
                prefs.DeleteKey("Gone");
            else
                prefs.SetString("Gone", "frame " + std::to_string(frame));
            prefs.SetRecord("level_profile", "Level" + std::to_string(frame % 7), std::to_string(frame));
            prefs.CommitInBackground();
        }
        EXPECT_EQ(prefs.GetInt("SumCoins"), 199);
        // Close has to wait for everything handed to the thread, since the reopened store is
        // expected to hold frame 199.
        prefs.Close();
    }
    Prefs again;
    ASSERT_TRUE(again.Open(dbPath));
    EXPECT_EQ(again.GetInt("SumCoins"), 199);
    EXPECT_EQ(again.GetString("Gone"), "frame 199") << "deleted at 198, written again at 199";
    // Each level was last written at the highest frame up to 199 with that remainder by 7. For
    // level 4 this is 199 - 195 % 7 = 199 - 6 = 193, and for level 3 it is 199 itself.
    for (int level = 0; level < 7; ++level)
        EXPECT_EQ(again.GetRecord("level_profile", "Level" + std::to_string(level)),
                  std::to_string(199 - (199 - level) % 7))
            << level;
}

TEST_F(PrefsTest, ASynchronousCommitComesAfterWhatTheWriterThreadHolds) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dbPath));
    // A large batch, so the thread is likely still busy when the small one follows.
    for (int i = 0; i < 3000; ++i) prefs.SetInt("k" + std::to_string(i), 1);
    prefs.CommitInBackground();
    prefs.SetInt("k0", 2);
    // Must not overtake the batch in the thread. Otherwise k0 would go to 2 first and then be set
    // back to 1.
    EXPECT_TRUE(prefs.Commit());
    EXPECT_FALSE(prefs.HasPendingWrites());
    prefs.Close();
    ASSERT_TRUE(prefs.Open(dbPath));
    EXPECT_EQ(prefs.GetInt("k0"), 2);
    EXPECT_EQ(prefs.GetInt("k2999"), 1);
}

struct DataDirCase {
    const char* name;
    // The word "absolute" is replaced in the test by a path in the temporary folder, which is not
    // known yet when the cases are built.
    const char* xdg;            // nullptr: unset
    const char* expectedUnder;  // "xdg" or "home"
};

class PrefsDataDirTest : public PrefsTest, public ::testing::WithParamInterface<DataDirCase> {
protected:
    // Saves both variables, because the test changes them for the whole process. An unset variable
    // is kept as nullopt, apart from an empty one, so TearDown can unset it again.
    void SetUp() override {
        PrefsTest::SetUp();
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        PrefsTest::TearDown();
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_P(PrefsDataDirTest, FollowsTheDataHomeAndCreatesTheFolder) {
    const DataDirCase& c = GetParam();
    // Always redirected, so the cases that fall back to the home folder create their directories
    // inside the temporary one.
    setenv("HOME", (dir + "/home").c_str(), 1);
    if (c.xdg)
        setenv("XDG_DATA_HOME", std::string(c.xdg) == "absolute" ? (dir + "/xdg").c_str() : c.xdg, 1);
    else
        unsetenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME counts. A relative, empty or unset one leads to .local/share
    // under HOME.
    std::string expected =
        std::string(c.expectedUnder) == "xdg" ? dir + "/xdg/hilt" : dir + "/home/.local/share/hilt";
    EXPECT_EQ(Prefs::DefaultDataDir(), expected);
    // Asking for the path has to create the folder as well; nothing else in the test does.
    EXPECT_TRUE(fs::is_directory(expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsDataDirTest,
                         ::testing::Values(DataDirCase{"Absolute", "absolute", "xdg"},
                                           DataDirCase{"Relative", "relative/dir", "home"},
                                           DataDirCase{"Empty", "", "home"},
                                           DataDirCase{"Unset", nullptr, "home"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
