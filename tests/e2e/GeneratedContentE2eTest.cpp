// Every generated file under content/ is what its tool writes today, so a
// hand edit of one, or a tool changed without refreshing its output, fails
// here and names the file and the command that writes it again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "ShellRun.h"

namespace {

namespace fs = std::filesystem;

// Runs the content tools into a temporary folder and compares what they write with the committed
// files, byte for byte. The fixture owns that folder and makes it afresh for each test; ExpectSame
// compares a folder in both directions, so neither a missing nor a leftover file passes. The
// previews are drawn one by one through the game's own command, and the last test feeds the sprite
// tool edited tilesets that it must refuse. This command is quoted in failure messages as the way
// to refresh the files.
const std::string kRefresh = "cmake --build --preset default --target content";

// Reads the file whole and in binary. A file that cannot be opened gives an empty string, so
// ExpectSame checks that the committed file exists before it compares.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class GeneratedContent : public ::testing::Test {
protected:
    void SetUp() override {
        out = fs::temp_directory_path() / ("hilt-generated-e2e-" + std::to_string(::getpid()));
        fs::remove_all(out);
        fs::create_directories(out / "tilesets");
    }
    void TearDown() override { fs::remove_all(out); }

    // Each committed file in `folder` must be one the tool wrote, byte for byte, and the other way round.
    void ExpectSame(const std::string& folder) {
        const fs::path committed = content / folder;
        std::set<std::string> written;
        for (const fs::directory_entry& e : fs::directory_iterator(out / folder)) {
            const std::string name = e.path().filename().string();
            written.insert(name);
            // An ASSERT leaves only ExpectSame, at the first file that has no committed twin;
            // stale files merely add a failure each and the loop goes on.
            ASSERT_TRUE(fs::exists(committed / name))
                << "content/" << folder << "/" << name << " is written but not committed: " << kRefresh;
            // Compared inside EXPECT_TRUE so that a mismatch prints the message below and not two
            // binary files.
            EXPECT_TRUE(Bytes(e.path()) == Bytes(committed / name))
                << "content/" << folder << "/" << name << " is stale or was edited by hand: " << kRefresh;
        }
        for (const fs::directory_entry& e : fs::directory_iterator(committed))
            EXPECT_TRUE(written.count(e.path().filename().string()))
                << "content/" << folder << "/" << e.path().filename().string()
                << " is committed but no tool writes it";
    }

    const fs::path content = fs::path(HILT_SOURCE_DIR) / "content";
    fs::path out;
};

TEST_F(GeneratedContent, SpritesAndTheTilesImageAreTheSpriteToolsOutput) {
    // The sprite tool reads the tileset from its output folder, so the committed one must be there
    // before it runs.
    fs::copy_file(content / "tilesets/terrain.tsj", out / "tilesets/terrain.tsj");
    const e2e::Ran r = e2e::Shell(std::string(HILT_MAKE_SPRITES) + " " + out.string());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    ExpectSame("sprites");
    EXPECT_TRUE(Bytes(out / "tilesets/terrain.tsj") == Bytes(content / "tilesets/terrain.tsj"))
        << "the tool wrote over the hand-edited tileset";
}

TEST_F(GeneratedContent, SoundsAreTheSoundToolsOutput) {
    const e2e::Ran r = e2e::Shell(std::string(HILT_MAKE_SOUNDS) + " " + out.string());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    ExpectSame("audio");
}

TEST_F(GeneratedContent, GalleryPreviewsAreDrawnFromTheirMaps) {
    int previews = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(content / "levels/previews")) {
        const std::string name = e.path().stem().string();
        SCOPED_TRACE(name);
        ++previews;
        const fs::path drawn = out / (name + ".png");
        // The map's path is relative to the source folder, hence the cd; the drawn file has a full
        // path and lands in the temporary folder.
        const e2e::Ran r = e2e::Shell("cd " + std::string(HILT_SOURCE_DIR) + " && " +
                                      e2e::HiltCommand("levels preview content/levels/" + name + ".tmj " +
                                                       drawn.string() + " --width 960"));
        ASSERT_EQ(r.exitCode, 0) << r.out;
        EXPECT_TRUE(Bytes(drawn) == Bytes(e.path()))
            << "content/levels/previews/" << name << ".png is stale: " << kRefresh;
    }
    // With an empty previews folder the loop would compare nothing and the test would still pass.
    EXPECT_GT(previews, 0);
}

// The tileset gives every tile its id; the tool refuses a tileset that does
// not name exactly the tiles it paints, rather than renumber anything.
TEST_F(GeneratedContent, TheSpriteToolRefusesATilesetThatDoesNotMatchItsTiles) {
    const std::string tsj = Bytes(content / "tilesets/terrain.tsj");
    struct Case {
        const char* what;
        // The comma at the end of "from" matters: without it, id 1 would also match the start of
        // 10 to 15.
        std::string from, to, expected;
    } cases[] = {
        {"an id given twice", "{\"id\": 1,", "{\"id\": 0,", "given twice"},
        {"a tile renamed", "\"ground_fill\"", "\"ground_fil\"", "no tile is named 'ground_fill'"},
        {"an id outside the image", "{\"id\": 15,", "{\"id\": 16,", "outside the image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from the committed text, so the tool sees one fault at a time.
        std::string edited = tsj;
        const size_t at = edited.find(c.from);
        ASSERT_NE(at, std::string::npos);
        edited.replace(at, c.from.size(), c.to);
        std::ofstream(out / "tilesets/terrain.tsj") << edited;
        const e2e::Ran r = e2e::Shell(std::string(HILT_MAKE_SPRITES) + " " + out.string());
        EXPECT_NE(r.exitCode, 0) << r.out;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
    }
}

}  // namespace
