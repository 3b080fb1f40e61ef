// Where the game looks for its content, and which folder it takes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/data/ContentSearch.h"

namespace {

using engine::ContentSearch::Candidates;

// A null pointer here means the variable is unset. The lists are compared whole, so a changed
// order or an extra entry fails too. From "/opt/hilt/bin/" the install entry is built beside bin,
// as /opt/hilt/share/hilt/content, and the trailing slash must not be doubled.
TEST(DataContentSearch, TriesTheCheckoutTheBuildTheInstallThenTheXdgFolders) {
    struct Case {
        const char* what;
        std::string exeDir;
        const char *dataHome, *home, *dataDirs;
        std::vector<std::string> expected;
    } cases[] = {
        {"installed, XDG unset",
         "/opt/hilt/bin/",
         nullptr,
         "/home/p",
         nullptr,
         {"content", "/opt/hilt/bin/content", "/opt/hilt/share/hilt/content",
          "/home/p/.local/share/hilt/content", "/usr/local/share/hilt/content", "/usr/share/hilt/content"}},
        {"XDG set; relative and empty entries skipped",
         "/b",
         "/xdg/home",
         "/home/p",
         "/d1::rel/d2:/d3",
         {"content", "/b/content", "/share/hilt/content", "/xdg/home/hilt/content", "/d1/hilt/content",
          "/d3/hilt/content"}},
        {"no executable folder, relative data home",
         "",
         "relative",
         nullptr,
         "",
         {"content", "/usr/local/share/hilt/content", "/usr/share/hilt/content"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Candidates(c.exeDir, c.dataHome, c.home, c.dataDirs), c.expected);
    }
}

// Four folders are offered in a fixed order and the last must win: "missing" does not exist, "a"
// has no project.json, and "c" has a folder of that name.
TEST(DataContentSearch, TakesTheFirstFolderThatHoldsAProject) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run side by side out of each other's folder. The
    // tree is removed first because an ended run with the same id may have left one behind.
    const fs::path root = fs::temp_directory_path() / ("hilt-content-search-" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* d : {"a", "b", "c/project.json"}) fs::create_directories(root / d);
    std::ofstream(root / "b/project.json") << "{}";
    const std::vector<std::string> dirs{(root / "missing").string(), (root / "a").string(),
                                        (root / "c").string(),  // project.json is a folder here
                                        (root / "b").string()};
    EXPECT_EQ(engine::ContentSearch::Find(dirs), (root / "b").string());
    EXPECT_EQ(engine::ContentSearch::Find({(root / "a").string()}), "");
    fs::remove_all(root);
}

}  // namespace
