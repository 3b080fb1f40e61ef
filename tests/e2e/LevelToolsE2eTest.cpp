// `hilt levels preview` and `hilt levels table` through the executable: the
// picture frames the whole level with its marks where the objects are, the
// table in content/levels/README.md is the one the maps give, and every
// failure is one clear line that leaves nothing half written.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ShellRun.h"
#include "app/LevelPreview.h"
#include "app/LevelTable.h"
#include "app/LevelTableJitter.h"
#include "engine/tiled/TiledLevelSpace.h"
#include "engine/tiled/TiledLoader.h"
#include "engine/tiled/TiledMap.h"

namespace {

namespace fs = std::filesystem;

using e2e::HiltCommand;
using e2e::Ran;
using e2e::Shell;

// Runs the hilt level commands through the shell and checks their exit codes, their printed text
// and the files they leave in a scratch folder. Preview pictures are loaded back as pixels, and
// the places where marks should be are worked out again from the map file, so the picture is
// compared with the map and not with a stored image. The table and record tests compare text or
// JSON with the committed README and with small files written here. The plain TEST cases call the
// app functions directly, with no process started.
std::string Read(const fs::path& p) {
    // Binary mode keeps every byte for the exact comparisons below. A file that cannot be opened
    // reads as an empty string, not as an error.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LevelTools : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the test name does
        // the same for tests within one process.
        dir = fs::temp_directory_path() / ("hilt-leveltools-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs from the source folder, so that arguments such as content/levels/level-01.tmj resolve
    // there; outputs are passed as absolute scratch paths.
    Ran Hilt(const std::string& args) const {
        return Shell("cd " + std::string(HILT_SOURCE_DIR) + " && " + HiltCommand(args));
    }
    // A copy of a shipped map in the scratch folder, beside links to the
    // tilesets and sprites it names, with its theme set to `theme`.
    std::string ThemedCopy(const std::string& level, const std::string& theme) const {
        // A test may ask for several copies, and making a link that already exists would throw, so
        // the links are made on the first call only.
        for (const char* folder : {"tilesets", "sprites"})
            if (!fs::exists(dir / folder))
                fs::create_directory_symlink(std::string(HILT_SOURCE_DIR) + "/content/" + folder,
                                             dir / folder);
        fs::create_directories(dir / "levels");
        std::string text = Read(std::string(HILT_SOURCE_DIR) + "/content/levels/" + level + ".tmj");
        // Only the first match is replaced. A map without this exact text is copied unchanged, and
        // asking for "forest" gives the same text back.
        const std::string from = "\"value\": \"forest\"";
        const size_t at = text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), "\"value\": \"" + theme + "\"");
        const fs::path out = dir / "levels" / (level + "-" + theme + ".tmj");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a command reads it.
        std::ofstream(out) << text;
        return out.string();
    }
    fs::path dir;
};

// Owns one decoded picture. Whatever the file's format, it is converted to 32-bit ARGB so that At
// can read a pixel as one integer. When loading fails s stays null, and a test must check that
// before it calls At or OnRing.
struct Picture {
    SDL_Surface* s = nullptr;
    explicit Picture(const fs::path& path) {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    // SDL_FreeSurface accepts null, so a picture that failed to load needs no special case.
    ~Picture() { SDL_FreeSurface(s); }
    std::array<int, 3> At(int x, int y) const {
        // A ring near the border can reach outside the picture; such points read the nearest edge
        // pixel instead of memory outside it.
        x = std::clamp(x, 0, s->w - 1), y = std::clamp(y, 0, s->h - 1);
        // pitch is the length of a row in bytes and may include padding, so the row step is pitch
        // / 4 pixels and not the width.
        uint32_t p = static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
        return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
    }
    // Directions around (x, y) in which a pixel of the colour lies within two
    // pixels of this radius, of 32.
    int OnRing(float x, float y, float radius, std::array<int, 3> colour) const {
        int hits = 0;
        for (int i = 0; i < 32; ++i) {
            // The half step starts the directions at 5.625 degrees and keeps them 11.25 apart, so
            // none falls exactly on a horizontal or vertical line through the centre.
            const float a = 6.2831853f * (float(i) + 0.5f) / 32;
            bool hit = false;
            // Tries nine radii half a pixel apart and stops at the first match, so a thick ring
            // still counts once for each direction.
            for (float r = radius - 2; r <= radius + 2 && !hit; r += 0.5f) {
                // Pixel rows grow downward, so the sine is subtracted to turn the angle
                // counterclockwise.
                std::array<int, 3> c =
                    At(int(std::lround(x + r * std::cos(a))), int(std::lround(y - r * std::sin(a))));
                // The tolerance allows for blended edges: for the star's 255, 204, 13 it takes red
                // from 196, green from 145 and blue up to 72.
                hit = std::abs(c[0] - colour[0]) < 60 && std::abs(c[1] - colour[1]) < 60 &&
                      std::abs(c[2] - colour[2]) < 60;
            }
            hits += hit;
        }
        return hits;
    }
};

// Height in pixels of the legend. It lies below the level, so level positions are measured from
// the top of the picture without adding it.
constexpr int kLegend = 28;

TEST_F(LevelTools, APreviewFramesTheWholeLevelAndMarksItsStarsAndCheckpointsWhereTheyAre) {
    const fs::path out = dir / "level-01.png";
    Ran r = Hilt("levels preview content/levels/level-01.tmj " + out.string() + " --width 980");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("hero start, 1 checkpoint, 3 stars, goal"), std::string::npos) << r.out;
    Picture pic(out);
    ASSERT_NE(pic.s, nullptr) << IMG_GetError();
    engine::TiledMap map;
    std::string error;
    ASSERT_TRUE(
        engine::LoadTiledMap(std::string(HILT_SOURCE_DIR) + "/content/levels/level-01.tmj", map, error))
        << error;
    ASSERT_EQ(pic.s->w, 980);
    ASSERT_EQ(pic.s->h, 160 + kLegend);  // 98 x 16 tiles at 10 pixels each, and the legend
    // 980 pixels over 98 tiles. The --width above was picked to make this a whole number; the two
    // must change together.
    const float ppu = 10;
    engine::TiledLevelSpace space(map);
    struct Kind {
        const char* templateName;
        float radius;  // world units
        std::array<int, 3> colour;
    } kinds[] = {{"Star", 1.1f, {255, 204, 13}}, {"Checkpoint", 1.8f, {38, 140, 255}}};
    for (const Kind& k : kinds)
        for (const engine::TiledLayer& layer : map.layers)
            for (const engine::TiledObject& o : layer.objects) {
                if (o.templateName != k.templateName) continue;
                engine::Vec2 at = space.ObjectPosition(o);
                SCOPED_TRACE(std::string(k.templateName) + " at " + std::to_string(at.x));
                // World y grows upward and picture y downward, hence 16 - y for a map 16 tiles
                // high. A star's ring is 11 pixels in radius, and 24 of 32 directions leaves room
                // for things drawn over it.
                EXPECT_GE(pic.OnRing(at.x * ppu, (16 - at.y) * ppu, k.radius * ppu, k.colour), 24);
                // Around the same centre, 27.5 pixels out for a star, the colour must be nearly
                // absent. Without this a picture full of that colour would pass the check above.
                EXPECT_LE(pic.OnRing(at.x * ppu, (16 - at.y) * ppu, k.radius * ppu * 2.5f, k.colour), 4)
                    << "the mark is not where the object is";
            }
}

TEST(PreviewRows, ALongLevelFoldsIntoRowsWhoseTilesStayReadable) {
    // The cases pin the limit of 8 pixels per tile: 120 tiles at 960 fit exactly in one row, and
    // 121 need two. For 757 tiles, six rows would give 7.6 pixels and seven give 8.9. At that
    // limit 5000 tiles would need 42 rows, so the expected 8 shows that the number of rows is
    // capped.
    struct Case {
        int mapWidth, width, rows;
    } cases[] = {{98, 980, 1}, {120, 960, 1}, {121, 960, 2}, {757, 960, 7}, {757, 8192, 1}, {5000, 960, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mapWidth) + " tiles at " + std::to_string(c.width));
        EXPECT_EQ(app::PreviewSize::Rows(c.mapWidth, c.width), c.rows);
    }
}

TEST_F(LevelTools, ALongLevelsPreviewMarksItsStarsWhereTheyFallInTheFoldedRows) {
    const std::string level = "content/levels/level-44.tmj";
    const fs::path out = dir / "level-44.png";
    Ran r = Hilt("levels preview " + level + " " + out.string() + " --width 960");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    Picture pic(out);
    ASSERT_NE(pic.s, nullptr) << IMG_GetError();
    engine::TiledMap map;
    std::string error;
    ASSERT_TRUE(engine::LoadTiledMap(std::string(HILT_SOURCE_DIR) + "/" + level, map, error)) << error;
    const int rows = app::PreviewSize::Rows(map.width, 960);
    // If the map ever became short enough for one row, this test would no longer cover folding, so
    // it stops here.
    ASSERT_GT(rows, 1);
    ASSERT_EQ(pic.s->w, 960);
    const int strip = (pic.s->h - kLegend) / rows;
    // The division above drops a remainder, so this proves that the rows are equally high and that
    // nothing but the legend is left over.
    ASSERT_EQ(strip * rows + kLegend, pic.s->h);
    // Laid end to end the rows are 960 * rows pixels long and cover the whole map; seven rows for
    // 757 tiles would give about 8.9 pixels per tile.
    const float ppu = 960.f * float(rows) / float(map.width);
    engine::TiledLevelSpace space(map);
    int stars = 0;
    for (const engine::TiledLayer& layer : map.layers)
        for (const engine::TiledObject& o : layer.objects) {
            if (o.templateName != "Star") continue;
            engine::Vec2 at = space.ObjectPosition(o);
            const float x = at.x * ppu;
            // x runs along the unfolded level. At x = 2000 the star is in row 2, and 2000 - 1920
            // puts it at column 80 of that row.
            const int row = int(x) / 960;
            SCOPED_TRACE("star at " + std::to_string(at.x));
            EXPECT_GE(pic.OnRing(x - float(row * 960), float(row * strip) + (float(map.height) - at.y) * ppu,
                                 1.1f * ppu, {255, 204, 13}),
                      20);
            ++stars;
        }
    // Without the count, a map in which no object matched would pass with nothing checked.
    EXPECT_EQ(stars, 3);
}

TEST_F(LevelTools, APreviewDrawsTheBackdropOfTheMapsTheme) {
    Ran forest = Hilt("levels preview " + ThemedCopy("level-02", "forest") + " " + (dir / "f.png").string() +
                      " --width 400");
    Ran desert = Hilt("levels preview " + ThemedCopy("level-02", "desert") + " " + (dir / "d.png").string() +
                      " --width 400");
    Ran unknown = Hilt("levels preview " + ThemedCopy("level-02", "lava") + " " + (dir / "u.png").string() +
                       " --width 400");
    ASSERT_EQ(forest.exitCode, 0) << forest.out;
    ASSERT_EQ(desert.exitCode, 0) << desert.out;
    // An unknown theme is a warning and not a failure: the picture is still made.
    ASSERT_EQ(unknown.exitCode, 0) << unknown.out;
    EXPECT_NE(desert.out.find(": desert;"), std::string::npos) << desert.out;
    EXPECT_NE(unknown.out.find("warning: "), std::string::npos) << unknown.out;
    EXPECT_NE(unknown.out.find("map property 'theme' is \"lava\""), std::string::npos) << unknown.out;
    Picture f(dir / "f.png"), d(dir / "d.png"), u(dir / "u.png");
    ASSERT_TRUE(f.s && d.s && u.s);
    // The sky, near the top: the desert's is blue, the forest's pale green; an
    // unknown theme draws the forest.
    int differ = 0, same = 0;
    // Takes 20 samples, from x = 5 to 385, so the limits below mean 15 and 18 out of 20 and leave
    // room for scenery that reaches this high.
    for (int x = 5; x < 400; x += 20) {
        auto a = f.At(x, 3), b = d.At(x, 3), c = u.At(x, 3);
        // The sum is compared before it is added, so each sample counts 0 or 1: red and blue
        // together must differ by more than 40.
        differ += std::abs(a[0] - b[0]) + std::abs(a[2] - b[2]) > 40;
        same += a == c;
    }
    EXPECT_GE(differ, 15);
    EXPECT_GE(same, 18);
    EXPECT_GT(d.At(200, 3)[2], d.At(200, 3)[1]) << "the desert sky is blue";
}

TEST_F(LevelTools, APreviewThatCannotBeMadeSaysWhyAndWritesNothing) {
    fs::create_directories(dir / "afolder");
    std::ofstream(dir / "notes.txt") << "keep me";
    // Exit code 2 stands for a command that is wrong as given, including a map that does not
    // exist; 1 stands for work that fails on the way, such as a broken map or a picture that
    // cannot be written.
    struct Case {
        const char* name;
        std::string args;
        int exitCode;
        const char* says;
    } cases[] = {
        {"no map", "levels preview no-such-level.tmj " + (dir / "x.png").string(), 2,
         "no such file 'no-such-level.tmj'"},
        {"a broken map", "levels preview tests/fixtures/levels/malformed.tmj " + (dir / "x.png").string(), 1,
         "malformed.tmj"},
        {"no folder for the picture",
         "levels preview content/levels/level-01.tmj " + (dir / "nowhere" / "x.png").string(), 1,
         "cannot write"},
        {"the picture is a folder",
         "levels preview content/levels/level-01.tmj " + (dir / "afolder").string(), 1, "it is a folder"},
        {"one file only", "levels preview content/levels/level-01.tmj", 2, "give the map and the picture"},
        {"a width of nothing",
         "levels preview content/levels/level-01.tmj " + (dir / "x.png").string() + " --width 0", 2,
         "--width"},
        {"an unknown option",
         "levels preview content/levels/level-01.tmj " + (dir / "x.png").string() + " --big", 2,
         "unknown option '--big'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ran r = Hilt(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        // The first newline must also be the last character. Empty output would pass this line,
        // since npos equals size() - 1 for size 0, but the check before it already needs text.
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
        EXPECT_FALSE(fs::exists(dir / "x.png"));
        // The missing parent folder must not be created as a side effect of the failed write.
        EXPECT_FALSE(fs::exists(dir / "nowhere"));
    }
    EXPECT_EQ(Read(dir / "notes.txt"), "keep me");
}

TEST_F(LevelTools, TheCommittedTableIsTheOneTheMapsGive) {
    Ran r = Hilt("levels table");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::string readme = Read(std::string(HILT_SOURCE_DIR) + "/content/levels/README.md");
    // The printed table has to occur in the README as one unbroken piece, so a single changed cell
    // or space makes it stale.
    EXPECT_NE(readme.find(r.out), std::string::npos)
        << "content/levels/README.md is stale: run build/default/hilt levels table content/levels/README.md\n"
        << r.out;
    // Every level of the build list has its row.
    std::ifstream projectFile(std::string(HILT_SOURCE_DIR) + "/content/project.json");
    const std::string project((std::istreambuf_iterator<char>(projectFile)), {});
    // Finds each scene whose name starts with "Level " by plain text search, so the spacing in
    // project.json matters. The ++at steps past the last match so the search moves on.
    for (size_t at = 0; (at = project.find("\"name\": \"Level ", at)) != std::string::npos; ++at) {
        // The text up to and including the name's opening quote is 9 characters long, so start
        // lands on the L of "Level".
        const size_t start = at + 9, end = project.find('"', start);
        // The bars on both sides keep "Level 1" from being satisfied by the row of "Level 10".
        EXPECT_NE(r.out.find("| " + project.substr(start, end - start) + " |"), std::string::npos)
            << project.substr(start, end - start);
    }
}

TEST_F(LevelTools, TheTableGoesBetweenItsMarkersAndNowhereElse) {
    const std::string table = Hilt("levels table").out;
    const fs::path fresh = dir / "fresh.md", marked = dir / "marked.md", plain = dir / "plain.md";
    // Text on both sides of the markers shows that only the block between them is replaced, and
    // the stale row inside has to go.
    std::ofstream(marked) << "# Title\n\nbefore\n\n"
                          << app::kTableBegin << "\nold rows\n"
                          << app::kTableEnd << "\n\nafter\n";
    std::ofstream(plain) << "# Notes without a place for the table\n";

    EXPECT_EQ(Hilt("levels table " + fresh.string()).exitCode, 0);
    EXPECT_EQ(Read(fresh), table);

    EXPECT_EQ(Hilt("levels table " + marked.string()).exitCode, 0);
    // The printed table takes the place of the old block, markers included. It ends in a newline
    // of its own, so just one more is left before "after".
    EXPECT_EQ(Read(marked), "# Title\n\nbefore\n\n" + table + "\nafter\n");

    Ran refused = Hilt("levels table " + plain.string());
    EXPECT_EQ(refused.exitCode, 1) << refused.out;
    EXPECT_NE(refused.out.find("no place for the table"), std::string::npos) << refused.out;
    // A file without markers is refused and keeps its content, so a wrong path cannot overwrite
    // someone's notes.
    EXPECT_EQ(Read(plain), "# Notes without a place for the table\n");

    EXPECT_EQ(Hilt("levels table a b").exitCode, 2);
    // No temporary output may stay behind, neither after the successful writes nor after the
    // refused ones.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().string().find(".partial"), std::string::npos) << e.path();
}

// The rates come from a record written by `levels check --play --jitter S
// --record FILE`: each run merges its levels at its threshold and keeps the
// rest, and the table reads them from there.
TEST_F(LevelTools, JitterRunsMergeTheirWinRatesIntoTheRecord) {
    const fs::path record = dir / "jitter.json";
    // The seeded record holds another level and another threshold of the same level, which are the
    // two things a careless merge would drop.
    std::ofstream(record) << R"({"Level 9": {"0.08": {"won": 3, "runs": 8, "seed": 2}},
                                 "Level 1": {"0.12": {"won": 1, "runs": 2, "seed": 7}}})";
    const std::string level = " content/levels/level-01.tmj";
    Ran first =
        Hilt("levels check --play --jitter 0.08 --runs 2 --seed 5 --record " + record.string() + level);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_NE(first.out.find("win rates at ±0.08 s recorded in"), std::string::npos) << first.out;
    // No --seed is given here, so the seed of 1 expected for 0.05 below pins the default.
    Ran second = Hilt("levels check --play --jitter 0.05 --runs 1 --record " + record.string() + level);
    ASSERT_EQ(second.exitCode, 0) << second.out;

    const nlohmann::json got = nlohmann::json::parse(Read(record));
    // The new counts expect Level 1 to be won in each of these runs, so a change to that level,
    // its input or the jitter can alter them.
    const nlohmann::json want = nlohmann::json::parse(R"({
        "Level 9": {"0.08": {"won": 3, "runs": 8, "seed": 2}},
        "Level 1": {"0.12": {"won": 1, "runs": 2, "seed": 7},
                    "0.08": {"won": 2, "runs": 2, "seed": 5},
                    "0.05": {"won": 1, "runs": 1, "seed": 1}}})");
    // Parsed values are compared, so key order and layout in the file do not matter.
    EXPECT_EQ(got, want) << got.dump(1);

    // A record that cannot be read is left alone and nothing is played.
    std::ofstream(record) << "{ not json";
    Ran refused = Hilt("levels check --play --jitter 0.05 --runs 1 --record " + record.string() + level);
    EXPECT_EQ(refused.exitCode, 1) << refused.out;
    EXPECT_NE(refused.out.find("nothing played"), std::string::npos) << refused.out;
    EXPECT_EQ(Read(record), "{ not json");

    // Three misuses: a record without jitter, --record without its file, and a record of runs
    // played with an assist. The record is still unreadable at this point, so getting 2 and not 1
    // shows that the arguments are judged before the record is read.
    for (const std::string& args : std::vector<std::string>{
             "levels check --play --record " + record.string(),
             std::string("levels check --play --jitter 0.05 --record"),
             "levels check --play --jitter 0.05 --assist forgiving-jumps --record " + record.string()}) {
        Ran misuse = Hilt(args);
        EXPECT_EQ(misuse.exitCode, 2) << args << "\n" << misuse.out;
    }
    EXPECT_EQ(Read(record), "{ not json");
}

TEST(LevelTable, ReadsOnlyAWellFormedRecord) {
    // The rules behind the cases: the top level and each level are objects, won and runs are both
    // required numbers, runs is at least 1, won lies between 0 and runs, and seed may be left out
    // but not be negative.
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {R"({})", true},
        {R"({"Level 3": {"0.08": {"won": 7, "runs": 8, "seed": 1}}})", true},
        {R"({"Level 3": {"0.08": {"won": 0, "runs": 8}}})", true},
        {R"([])", false},
        {R"({"Level 3": 7})", false},
        {R"({"Level 3": {"0.08": {"won": 9, "runs": 8}}})", false},
        {R"({"Level 3": {"0.08": {"won": -1, "runs": 8}}})", false},
        {R"({"Level 3": {"0.08": {"won": 0, "runs": 0}}})", false},
        {R"({"Level 3": {"0.08": {"won": "7", "runs": 8}}})", false},
        {R"({"Level 3": {"0.08": {"won": 7}}})", false},
        {R"({"Level 3": {"0.08": {"won": 7, "runs": 8, "seed": -1}}})", false},
    };
    for (const Case& c : cases) {
        app::JitterRecord record;
        std::string error;
        EXPECT_EQ(app::ParseJitterRecord(c.text, record, error), c.ok) << c.text << ": " << error;
        // The error text must be set exactly when parsing fails, so a caller can rely on either
        // one.
        EXPECT_EQ(error.empty(), c.ok) << c.text;
    }
    app::JitterRecord record{{"Level 3", {{"0.08", {7, 8, 4}}, {"0.125", {1, 4, 1}}}}};
    app::JitterRecord back;
    std::string error;
    ASSERT_TRUE(app::ParseJitterRecord(app::JitterRecordJson(record), back, error)) << error;
    // Comparing the written text of both records covers every stored value, the seeds included,
    // after one trip through JSON.
    EXPECT_EQ(app::JitterRecordJson(back), app::JitterRecordJson(record));
    EXPECT_EQ(app::JitterRate(record, "Level 3", 0.08), "7/8");
    EXPECT_EQ(app::JitterRate(record, "Level 3", 0.125), "1/4");
    // 0.12 must not pick up the rate stored under 0.125: thresholds match exactly, and a missing
    // one shows a dash.
    EXPECT_EQ(app::JitterRate(record, "Level 3", 0.12), "–");
    EXPECT_EQ(app::JitterRate(record, "Level 4", 0.08), "–");
    // Keys use the short form without trailing zeros. A second spelling such as 0.10 would split
    // the runs of one threshold over two entries.
    EXPECT_EQ(app::JitterThresholdKey(0.05), "0.05");
    EXPECT_EQ(app::JitterThresholdKey(0.1), "0.1");
    EXPECT_EQ(app::JitterThresholdKey(1), "1");
}

TEST(LevelTable, ShowsEachLevelsIdeaAndItsRecordedRates) {
    app::LevelSummaryRow withIdea, without;
    withIdea.level = "Level 31";
    withIdea.theme = "desert";
    // A bare bar or line break would end the cell or the row in Markdown, so the table must escape
    // the bar and turn the break into a space.
    withIdea.idea = "up the shaft | and\nout";
    withIdea.seconds = 95;
    without.level = "Level 32";
    without.theme = "desert";
    without.seconds = 100;
    // Level 32 has a rate at 0.05 only, which has no column in the expected header, so both of its
    // rate cells show a dash.
    const app::JitterRecord jitter{{"Level 31", {{"0.08", {7, 8, 1}}, {"0.12", {5, 8, 1}}}},
                                   {"Level 32", {{"0.05", {4, 4, 1}}}}};
    const std::string table = app::LevelTableMarkdown({withIdea, without}, jitter);
    EXPECT_NE(table.find("| level | theme | idea | length | won at ±0.08 s | won at ±0.12 s | enemies |"),
              std::string::npos)
        << table;
    // 95 seconds become 1:35, and the empty enemies cell becomes a dash.
    EXPECT_NE(table.find("| Level 31 | desert | up the shaft \\| and out | 1:35 | 7/8 | 5/8 | – |"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("| Level 32 | desert | – | 1:40 | – | – | – |"), std::string::npos) << table;
}

TEST(LevelTable, CountsEachPlacedKindInItsColumn) {
    // A name that is no known template gives None, the same as Player or Goal, so KindOfTemplate
    // does not report a misspelled name.
    struct Case {
        const char* templateName;
        app::PlacedKind kind;
    } cases[] = {
        {"Snail", app::PlacedKind::Enemy},
        {"BossForest", app::PlacedKind::Enemy},
        {"Star", app::PlacedKind::Star},
        {"Coin", app::PlacedKind::Pickup},
        {"Magnet", app::PlacedKind::Pickup},
        {"DoorKey", app::PlacedKind::Pickup},
        {"Checkpoint", app::PlacedKind::Mechanic},
        {"KillArea", app::PlacedKind::Mechanic},
        {"MovingPlatform", app::PlacedKind::Mechanic},
        {"Player", app::PlacedKind::None},
        {"Goal", app::PlacedKind::None},
        {"ItemManager", app::PlacedKind::None},
        {"NoSuchTemplate", app::PlacedKind::None},
    };
    for (const Case& c : cases) EXPECT_EQ(app::KindOfTemplate(c.templateName), c.kind) << c.templateName;
}

}  // namespace
