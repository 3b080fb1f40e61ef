// Faults a hostile file once caused inside the loaders, each now one clear
// error: foreign save layouts, read-only saves, numbers past 32 bits,
// templates that hold themselves, deep JSON, tileset sizes that overflow.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "engine/audio/MixerBackend.h"
#include "engine/core/World.h"
#include "engine/data/FileRead.h"
#include "engine/data/JsonText.h"
#include "engine/data/SceneLoader.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/TextCache.h"
#include "engine/tiled/TileLayerView.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::Prefs;
using nlohmann::json;

// Gives a test its own temporary folder and a save path in it. Log is static state shared by the
// process, so its recent lines are cleared before the test and its quiet mode is undone after it.
class HostileSave : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/hilt-hostile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        dbPath = dir + "/hilt.db";
        Log::SetQuiet(true);
        Log::ClearRecent();
    }
    void TearDown() override {
        Log::SetQuiet(false);
        fs::remove_all(dir);
    }
    // Runs SQL over a connection of its own, past Prefs, to put rows in the save that Prefs would
    // not write. sqlite3_open creates a missing file, which is how the foreign layouts come into
    // being.
    void Exec(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // Counts the saves that were moved aside, known by ".corrupt-" in the name. The comparison
    // gives 0 or 1 for a file, and that is added up.
    int Aside() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir))
            n += e.path().filename().string().find(".corrupt-") != std::string::npos;
        return n;
    }
    std::string dir, dbPath;
};

// One parameter of the suite. PrintTo lets GoogleTest show the name in its output in place of the
// raw bytes of the struct.
struct ForeignLayout {
    friend void PrintTo(const ForeignLayout& l, std::ostream* os) { *os << l.name; }
    const char* name;
    const char* sql;
};

class ForeignSave : public HostileSave, public ::testing::WithParamInterface<ForeignLayout> {};

// Each of these once opened: with no primary key every commit added a row.
TEST_P(ForeignSave, IsMovedAsideAndAFreshOneStarts) {
    Exec(GetParam().sql);
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dbPath));
    EXPECT_EQ(Aside(), 1);
    prefs.SetInt("SumCoins", 3);
    // The same key is written twice so that the reopened file shows whether the second write
    // replaced the first: the value read back must be 4.
    prefs.SetInt("SumCoins", 4);
    prefs.Close();
    ASSERT_TRUE(prefs.Open(dbPath));
    EXPECT_EQ(prefs.GetInt("SumCoins"), 4);
    // The fresh file must be accepted when it is opened again. A count of 2 would mean Prefs had
    // rejected its own layout.
    EXPECT_EQ(Aside(), 1);
}

// The last argument names the tests after the layouts. GoogleTest allows letters, digits and
// underscores there, so a new layout's name must keep to them.
INSTANTIATE_TEST_SUITE_P(
    Table, ForeignSave,
    ::testing::Values(
        ForeignLayout{"PrefsWithoutPrimaryKey",
                      "CREATE TABLE prefs(key TEXT NOT NULL, kind INTEGER NOT NULL, value NOT NULL);"
                      "INSERT INTO prefs VALUES('SumCoins', 0, 1), ('SumCoins', 0, 2);"},
        ForeignLayout{"RecordsWithOtherColumns", "CREATE TABLE records(a, b);"},
        ForeignLayout{"AnotherProgramsTables", "CREATE TABLE contacts(name TEXT, phone TEXT);"}),
    [](const auto& info) { return std::string(info.param.name); });

// Such values were once cut to 32 bits (2^63 - 1 read as -1); now each is
// refused on its own, read as absent, and the others are kept.
TEST_F(HostileSave, AWholeNumberBeyond32BitsReadsAsAbsentAndIsLoggedOnce) {
    {
        // Opening and closing once makes Prefs create its table, which the INSERT statements below
        // need.
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dbPath));
        prefs.Close();
    }
    // Cut to 32 bits, 4294967301 would read as 5 and -2147483649 as 2147483647, both believable
    // numbers. Low and High sit exactly on the limits and must still be read.
    Exec(
        "INSERT OR REPLACE INTO prefs VALUES('SumCoins', 0, 9223372036854775807);"
        "INSERT OR REPLACE INTO prefs VALUES('Wrapped', 0, 4294967301);"  // 2^32 + 5
        "INSERT OR REPLACE INTO prefs VALUES('Lives', 0, -2147483649);"   // INT32_MIN - 1
        "INSERT OR REPLACE INTO prefs VALUES('Real', 0, 2.5);"
        "INSERT OR REPLACE INTO prefs VALUES('Text', 0, '12abc');"
        "INSERT OR REPLACE INTO prefs VALUES('Low', 0, -2147483648);"
        "INSERT OR REPLACE INTO prefs VALUES('High', 0, 2147483647);");
    // The second round opens the same file again and must behave the same, so refusing a row does
    // not depend on a first visit. A key is asked for twice in a round, yet five errors are
    // expected for five keys: reading does not log again.
    for (int round = 0; round < 2; ++round) {
        Log::ClearRecent();
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dbPath));
        for (const char* key : {"SumCoins", "Wrapped", "Lives", "Real", "Text"}) {
            EXPECT_FALSE(prefs.HasKey(key)) << key;
            EXPECT_EQ(prefs.GetInt(key, 42), 42) << key;
        }
        EXPECT_EQ(prefs.GetInt("Low"), INT_MIN);
        EXPECT_EQ(prefs.GetInt("High"), INT_MAX);
        EXPECT_EQ(Log::Count(Log::Level::Error), 5u);
        prefs.Close();
    }
}

// Gold below 0 was once kept as it came; a range set before opening now
// refuses each value outside it, and a prefix covers a family of keys.
TEST_F(HostileSave, AValueOutsideItsRangeReadsAsAbsent) {
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dbPath));
        prefs.Close();
    }
    // StarLevel3 lies one above the range set below and StarLevel4 exactly on its upper end.
    // StarLevels also begins with the prefix, and its 0 is the lower end, so both ends count as
    // inside.
    Exec(
        "INSERT OR REPLACE INTO prefs VALUES('SumCoins', 0, -5);"
        "INSERT OR REPLACE INTO prefs VALUES('StarLevel3', 0, 4);"
        "INSERT OR REPLACE INTO prefs VALUES('StarLevel4', 0, 3);"
        "INSERT OR REPLACE INTO prefs VALUES('StarLevels', 0, 0);"
        "INSERT OR REPLACE INTO prefs VALUES('Star', 0, 9);"
        "INSERT OR REPLACE INTO prefs VALUES('MUSIC', 0, 7);");
    Log::ClearRecent();
    Prefs prefs;
    // The ranges have to be set before Open for the stored rows to be held against them. The star
    // at the end makes the entry a prefix: it covers StarLevel3 but not the shorter key Star.
    prefs.SetIntRanges({{"SumCoins", 0, INT_MAX}, {"StarLevel*", 0, 3}});
    ASSERT_TRUE(prefs.Open(dbPath));
    EXPECT_FALSE(prefs.HasKey("SumCoins"));
    EXPECT_FALSE(prefs.HasKey("StarLevel3"));
    EXPECT_EQ(prefs.GetInt("StarLevel4"), 3);
    EXPECT_EQ(prefs.GetInt("StarLevels"), 0);
    EXPECT_EQ(prefs.GetInt("Star"), 9);   // not of the family
    EXPECT_EQ(prefs.GetInt("MUSIC"), 7);  // no range of its own
    ASSERT_EQ(Log::Count(Log::Level::Error), 2u);
    // The two lines are joined so that the checks do not depend on which row was refused first.
    // The assertion above makes sure that both entries exist before they are indexed.
    const std::string lines = Log::Recent()[0] + "\n" + Log::Recent()[1];
    EXPECT_NE(lines.find("'SumCoins' holds -5, outside 0 to 2147483647; read as absent"), std::string::npos)
        << lines;
    EXPECT_NE(lines.find("'StarLevel3' holds 4, outside 0 to 3"), std::string::npos) << lines;
}

// A link, a device or a folder where the save belongs is refused before
// SQLite sees it (a link to /dev/null once made /dev/null-journal).
TEST_F(HostileSave, ASaveThatIsALinkOrNotAFileIsRefusedInOneLine) {
    // A proper save with a known value, used as the link's target. It is read again at the end to
    // show that nothing was written through link.db.
    std::string target = dir + "/elsewhere.db";
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(target));
        prefs.SetInt("SumCoins", 9);
        prefs.Close();
    }
    // A plain blocking open of a FIFO waits for the other end, so the kind of file has to be found
    // out without such an open.
    std::string fifo = dir + "/fifo.db";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir + "/folder.db");
    fs::create_symlink(target, dir + "/link.db");
    fs::create_symlink("/dev/null", dir + "/null.db");
    struct Case {
        std::string path;
        const char* says;
    } cases[] = {{dir + "/link.db", "is a symbolic link"},
                 {dir + "/null.db", "is a symbolic link"},
                 {fifo, "is not a regular file"},
                 {dir + "/folder.db", "is a folder"},
                 {"/dev/null", "is not a regular file"}};
    for (const Case& c : cases) {
        Log::ClearRecent();
        Prefs prefs;
        std::string error;
        EXPECT_FALSE(prefs.Open(c.path, &error)) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find("progress will not be saved"), std::string::npos) << error;
        EXPECT_EQ(Log::Count(Log::Level::Error), 1u) << c.path;
        // A failed Open leaves the object usable: values are still set and read, and Close may
        // follow.
        prefs.SetInt("SumCoins", 1);  // plays on in memory
        EXPECT_EQ(prefs.GetInt("SumCoins"), 1);
        prefs.Close();
    }
    EXPECT_FALSE(fs::exists("/dev/null-journal"));
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(target));
    EXPECT_EQ(prefs.GetInt("SumCoins"), 9);  // the linked file untouched
}

// Once every commit failed silently; now the refusal is one line at start.
// Root writes through any mode, so the open runs as nobody in a child.
TEST_F(HostileSave, AReadOnlyFileIsRefusedInOneLine) {
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dbPath));
        prefs.SetInt("SumCoins", 7);
        prefs.Close();
    }
    // The folder is made read-only as well as the file, so that nothing new, such as a journal,
    // can be created beside the save.
    ASSERT_EQ(::chmod(dbPath.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    // Giving up root with setuid cannot be undone, so it must not happen in the test process
    // itself.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // A failed assertion in the child would not reach the parent's results, so the outcome travels
    // as an exit code: 0 for the expected refusal, 1 for anything else, 3 when root could not be
    // given up. _exit skips the exit handlers and buffered output copied from the parent.
    if (child == 0) {
        if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(3);
        Log::ClearRecent();
        Prefs prefs;
        std::string error;
        bool opened = prefs.Open(dbPath, &error);
        bool said = error.find("read-only") != std::string::npos && error.find(dbPath) != std::string::npos;
        ::_exit(!opened && said && Log::Count(Log::Level::Error) == 1 ? 0 : 1);
    }
    // Once the child has ended, the folder gets its write permission back. Without it an ordinary
    // user could not delete the save inside when TearDown removes the folder.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(dir.c_str(), 0755);
    // WIFEXITED is tested first because the exit code has a meaning just for a child that ended by
    // itself and not by a signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// The inputs cover four ways to fail: depth (100000 brackets against a limit of 64), range (the
// largest double is about 1.8e308), encoding (the byte FF never occurs in UTF-8) and an early end.
// A call that throws would fail the test as well.
TEST(HostileJson, ParsingEndsInOneLineAndNeverThrows) {
    struct Case {
        std::string text, mentions;
    } cases[] = {
        {std::string(100000, '[') + std::string(100000, ']'), "nested more than 64 deep"},
        {"[1e309]", "number overflow"},
        {"{\"a\": \"\xff\"}", "ill-formed UTF-8"},
        {"{\"a\": ", "unexpected end of input"},
    };
    for (const Case& c : cases) {
        json out;
        std::string error;
        EXPECT_FALSE(engine::ParseJsonText(c.text, out, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(HostileJson, AQuotedValueIsAShortValidPrefix) {
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, so the result can itself be
    // printed and logged.
    EXPECT_EQ(engine::ShortJson(json("ab\xff")), "\"ab\xEF\xBF\xBD\"");
    // The limit of 64 bytes includes the closing dots, so 10000 characters may not give 64 and
    // then three more.
    std::string quoted = engine::ShortJson(json(std::string(10000, 'x')));
    EXPECT_LE(quoted.size(), 64u);
    EXPECT_EQ(quoted.substr(quoted.size() - 3), "...");
    // Each turn wraps the value so far in a new array, which leaves 1001 arrays inside each other.
    // The quoted text must stop at the first inner one.
    json deep = json::array();
    for (int i = 0; i < 1000; ++i) deep = json::array({deep});
    EXPECT_EQ(engine::ShortJson(deep), "[...]");
}

TEST(HostileFile, OnlyRegularFilesAreReadAndEachKindHasItsCap) {
    std::string text, error;
    // /dev/zero has no end, so a reader that trusts the end of the file to stop it would not
    // return. The file's kind must decide before any reading.
    EXPECT_FALSE(engine::ReadRegularFile("/dev/zero", 1 << 20, text, error));
    EXPECT_EQ(error, "is not a regular file");
    EXPECT_FALSE(engine::ReadRegularFile("/tmp", 1 << 20, text, error));
    EXPECT_EQ(error, "is a folder, not a file");
    std::string fifo = "/tmp/hilt-hostile-fifo-" + std::to_string(::getpid());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(engine::ReadRegularFile(fifo, 1 << 20, text, error));  // returns, does not wait
    EXPECT_EQ(error, "is not a regular file");
    ::unlink(fifo.c_str());
    // A map from the source tree serves as the big file. It has to stay larger than 1024 bytes and
    // within FileCaps::kMap, since the same path is refused under the first cap and read under the
    // second.
    std::string big = std::string(HILT_SOURCE_DIR) + "/content/levels/level-01.tmj";
    EXPECT_FALSE(engine::ReadRegularFile(big, 1024, text, error));
    EXPECT_EQ(error, "larger than 1 KiB; refused");
    EXPECT_TRUE(engine::ReadRegularFile(big, engine::FileCaps::kMap, text, error));
}

TEST(HostileLog, BadBytesInAMessageBecomeReplacementCharacters) {
    Log::SetQuiet(true);
    Log::ClearRecent();
    // One replacement is expected for a bad byte, not for a run of them: FF, C0 and 80 give three
    // before "ok", and E2 82, a three-byte character cut short, gives two after it.
    Log::Error("name '\xff\xc0\x80ok\xe2\x82'");
    Log::SetQuiet(false);
    ASSERT_EQ(Log::Recent().size(), 1u);
    EXPECT_EQ(Log::Recent()[0],
              "error: name '\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDok\xEF\xBF\xBD\xEF\xBF\xBD'");
}

// A FIFO named hilt.log once hung the start; a link was followed.
TEST(HostileLog, ALogPathThatIsNotAPlainFileIsRefusedWithoutWaiting) {
    char pattern[] = "/tmp/hilt-hostile-log-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    // None of these paths may be opened for logging. The link's target does not exist, so
    // following the link would create target.log, which is looked for at the end.
    ASSERT_EQ(::mkfifo((dir + "/fifo.log").c_str(), 0600), 0);
    fs::create_symlink(dir + "/target.log", dir + "/link.log");
    fs::create_directory(dir + "/folder.log");
    struct Case {
        std::string path;
        const char* says;
    } cases[] = {{dir + "/fifo.log", "it is not a regular file"},
                 {dir + "/link.log", "it is a symbolic link"},
                 {dir + "/folder.log", "Is a directory"},
                 {"/dev/null", "it is not a regular file"}};
    Log::SetQuiet(true);
    for (const Case& c : cases) {
        Log::ClearRecent();
        EXPECT_FALSE(Log::OpenFile(c.path)) << c.path;
        ASSERT_EQ(Log::Recent().size(), 1u) << c.path;
        EXPECT_NE(Log::Recent()[0].find(c.says), std::string::npos) << Log::Recent()[0];
        EXPECT_NE(Log::Recent()[0].find("playing on without a log file"), std::string::npos);
        // A refused file must not stop the log itself: this line joins the refusal among the
        // recent ones, which makes two.
        Log::Info("still logging");
        EXPECT_EQ(Log::Recent().size(), 2u);
    }
    Log::SetQuiet(false);
    EXPECT_FALSE(fs::exists(dir + "/target.log"));
    fs::remove_all(dir);
}

// Two copies of itself per level once made 2^16 objects; now each copy is refused.
TEST(HostileTemplate, OneThatHoldsItselfTwiceIsRefusedAtOnce) {
    Log::SetQuiet(true);
    // The template is added through a static call and not to the world below, hence the ClearCache
    // at the end for the tests that follow.
    engine::Resources::AddTemplate("Hostile/Twice",
                                   json::parse(R"({"name": "T", "children": [{"template": "Hostile/Twice"},
                                                                   {"template": "Hostile/Twice"}]})"));
    engine::World w;
    engine::LoadReport report;
    engine::SceneLoader::LoadJson(w, json::parse(R"({"objects": [{"template": "Hostile/Twice"}]})"),
                                  "twice.json", report);
    Log::SetQuiet(false);
    // The scene's own use of the template is allowed, and its two children are refused where they
    // stand. Going a level deeper would give more than two errors.
    ASSERT_EQ(report.errors.size(), 2u);
    EXPECT_NE(report.errors[0].find("template 'Hostile/Twice' contains itself"), std::string::npos);
    engine::Resources::ClearCache();
}

// With the usual left edge, margin + column * (tileWidth + spacing), tile 3 of the first case lies
// at 48. In the last case it would be 65535 * 131072 = 8589803520, far past INT_MAX. With a margin
// of INT_MAX even column 0 fails, because its right edge cannot be held.
TEST(HostileTileset, SizesThatOverflowAnIntGiveNoSourceRectangle) {
    struct Case {
        int tileWidth, spacing, margin, columns, localId;
        bool drawn;
    } cases[] = {
        {16, 0, 0, 4, 3, true},        {INT_MAX, 0, 0, 4, 3, false},           {16, INT_MAX, 0, 4, 3, false},
        {16, 0, INT_MAX, 4, 0, false}, {65536, 65536, 0, 65536, 65535, false},
    };
    for (const Case& c : cases) {
        engine::TiledTileset ts;
        ts.tileWidth = c.tileWidth;
        ts.tileHeight = 16;
        ts.spacing = c.spacing;
        ts.margin = c.margin;
        ts.columns = c.columns;
        // As many tiles as columns makes a single row, so localId is also the column and is always
        // a tile of the set.
        ts.tileCount = c.columns;
        int x = 0, y = 0, w = 0, h = 0;
        EXPECT_EQ(engine::TileLayerView::SourceRect(ts, c.localId, x, y, w, h), c.drawn) << c.tileWidth;
        if (c.drawn) {
            EXPECT_GE(x, 0);
        }
    }
}

}  // namespace

namespace {

// Sounds, music and fonts are read by the game before their libraries see
// them: a FIFO or a folder in their place is refused at once, never waited on.
TEST(HostileMedia, SoundsMusicAndFontsThatAreNotPlainFilesAreRefusedWithoutWaiting) {
    char pattern[] = "/tmp/hilt-media-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string fifo = dir + "/pipe.ogg", folder = dir + "/folder.ttf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder);

    // The dummy driver lets the mixer open on a machine without a sound card. Where it still does
    // not open, the three mixer checks are skipped and the font checks run all the same.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::MixerBackend mixer;
    std::string error;
    if (mixer.Open(error)) {
        EXPECT_FALSE(mixer.LoadEffect("pipe", fifo));
        EXPECT_FALSE(mixer.LoadMusic("pipe", fifo));
        EXPECT_FALSE(mixer.LoadEffect("folder", folder));
    }
    {
        // One path is the FIFO and the other the folder, and text is asked for with the flag both
        // ways. No text must come back in either case, and the call must return without waiting
        // for a writer.
        engine::TextCache text(nullptr, fifo, folder);
        EXPECT_EQ(text.Get("Play", 20, false, 0, engine::TextCache::Center), nullptr);
        EXPECT_EQ(text.Get("Play", 20, true, 0, engine::TextCache::Center), nullptr);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
