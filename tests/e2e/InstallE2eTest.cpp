// An installed copy plays from anywhere, with no path of the checkout built
// in: content is found beside the executable's share folder, named by
// --content, or reported missing with where it was looked for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "ShellRun.h"

namespace {

namespace fs = std::filesystem;

// Works in a scratch tree named by process id and runs hilt as a shell command from a folder
// inside it, with an environment that steers content lookup away from the user's own folders. One
// test installs the build into the tree and plays a level from that copy. The other copies the
// bare executable out alone, checks its messages and exit codes, then points it at the checkout's
// content. SetUp has to make the folders first, because the command changes into one of them.
class Install : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("hilt-install-e2e-" + std::to_string(::getpid()));
        // Process ids are reused, so a killed run may have left a tree under this very name.
        fs::remove_all(root);
        fs::create_directories(root / "elsewhere");
        fs::create_directories(root / "empty-xdg");
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs `binary args` from a folder with no content, with the XDG folders
    // empty, so only what the binary finds by itself can be used.
    e2e::Ran RunFromElsewhere(const fs::path& binary, const std::string& args, bool withStderr = true) {
        // A HILT_CONTENT set in the developer's shell would be inherited and hide a failed lookup,
        // so it is unset for this command.
        const std::string env = "env -u HILT_CONTENT XDG_DATA_HOME=" + (root / "empty-xdg").string() +
                                " XDG_DATA_DIRS=" + (root / "empty-xdg").string() + " HOME=" + root.string();
        std::string cmd = e2e::HiltCommand(args);
        // Only the path is swapped, so whatever else HiltCommand puts in the command stays. The
        // path must occur in it: otherwise find gives npos and replace throws.
        cmd.replace(cmd.find(HILT_BINARY), std::string(HILT_BINARY).size(), binary.string());
        return e2e::Shell("cd " + (root / "elsewhere").string() + " && " + env + " " + cmd, withStderr);
    }

    fs::path root;
};

TEST_F(Install, AnInstalledCopyPlaysALevelFromAnywhere) {
    const fs::path prefix = root / "prefix";
    const e2e::Ran installed = e2e::Shell("cmake --install " + std::string(HILT_BUILD_DIR) + " --prefix " +
                                          prefix.string() + " >/dev/null");
    ASSERT_EQ(installed.exitCode, 0) << installed.out;
    const fs::path content = prefix / "share/hilt/content";
    ASSERT_TRUE(fs::is_regular_file(content / "project.json"));
    // is_regular_file above follows links and would accept a linked content folder; is_symlink
    // looks at the folder entry itself.
    ASSERT_FALSE(fs::is_symlink(content)) << "an install holds a copy, not a link to the checkout";

    const e2e::Ran r = RunFromElsewhere(prefix / "bin/hilt",
                                        "--headless --summary --scene \"Level 1\" --input " +
                                            (content / "levels/level-01.input.json").string() +
                                            " --data-dir " + (root / "data").string() + " 2>/dev/null",
                                        false);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // With false as the last argument a parse error gives a discarded value instead of throwing,
    // so the next check can print the output.
    const nlohmann::json s = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(s.is_discarded()) << r.out;
    EXPECT_EQ(s["scene"], "Level 1");
    // The default of -1 makes a summary without this key fail instead of passing as zero errors.
    EXPECT_EQ(s.value("loadErrors", -1), 0);
    const nlohmann::json& open = s["openDialogs"];
    EXPECT_NE(std::find(open.begin(), open.end(), "DialogVictory"), open.end()) << s.dump(1);
}

TEST_F(Install, ABinaryWithoutContentSaysWhereItLookedAndTakesContent) {
    const fs::path lone = root / "lone/hilt";
    fs::create_directories(lone.parent_path());
    fs::copy_file(HILT_BINARY, lone);

    e2e::Ran r = RunFromElsewhere(lone, "--headless --frames 5");
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("no game content found"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find((root / "lone/content").string()), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--content"), std::string::npos) << r.out;

    // The folder exists but is not content: a wrong option value exits with 2, while finding
    // nothing exits with 1.
    r = RunFromElsewhere(lone, "--content " + root.string() + " --headless --frames 5");
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find("holds no project.json"), std::string::npos) << r.out;

    r = RunFromElsewhere(lone,
                         "--headless --summary --frames 30 --content " + std::string(HILT_SOURCE_DIR) +
                             "/content --data-dir " + (root / "data").string() + " 2>/dev/null",
                         false);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("\"scene\""), std::string::npos) << r.out;
}

}  // namespace
