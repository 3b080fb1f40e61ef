/*
 * LevelContentTest saves the content root, layer names and build list, which the whole process
 * shares, before it changes them, and TearDown restores them. A fixture that overrides SetUp must
 * call this one before it builds a level. Every test also gets its own temporary directory, which
 * TempPath points into and TearDown deletes.
 */
#pragma once
// Shared set-up for the level builder and checker tests: the fixture content
// root and a "Ground" layer, both put back afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/data/LoadContext.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"

namespace leveltest {

inline std::string LevelFixture(const std::string& name) {
    return std::string(HILT_SOURCE_DIR) + "/tests/fixtures/levels/" + name;
}

inline std::string Joined(const engine::LoadReport& r) {
    std::string s;
    for (const auto& e : r.errors) s += e + "\n";
    return s;
}

class LevelContentTest : public testing::Test {
protected:
    static constexpr int kGroundLayer = 9;

    void SetUp() override {
        savedRoot_ = engine::Resources::ContentRoot();
        savedLayers_ = engine::Project::Get().layers;
        savedBuildList_ = engine::Project::Get().buildList;
        engine::Resources::SetContentRoot(LevelFixture("content"));
        engine::Project::Get().layers[kGroundLayer] = "Ground";
        // A parameterised test has a slash in its name, which would split the path:
        // BuildsTheSameLevel/0 becomes BuildsTheSameLevel_0. The process id keeps test runs side
        // by side apart.
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : test)
            if (c == '/') c = '_';
        tempDir_ = std::filesystem::temp_directory_path() /
                   ("hilt-level-" + std::to_string(::getpid()) + "-" + test);
        // An earlier process with the same id may have left files here.
        std::filesystem::remove_all(tempDir_);
        std::filesystem::create_directories(tempDir_);
    }
    void TearDown() override {
        engine::Resources::SetContentRoot(savedRoot_);
        engine::Project::Get().layers = savedLayers_;
        engine::Project::Get().buildList = savedBuildList_;
        std::filesystem::remove_all(tempDir_);
    }
    std::string TempPath(const std::string& name) const { return (tempDir_ / name).string(); }

    std::filesystem::path tempDir_;

private:
    std::string savedRoot_;
    std::array<std::string, 32> savedLayers_;
    std::vector<engine::SceneEntry> savedBuildList_;
};

}  // namespace leveltest
