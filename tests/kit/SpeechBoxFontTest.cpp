// Fonts by name for texts and the speech box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/render/FontFiles.h"
#include "engine/ui/Text.h"
#include "kit/zones/SpeechBox.h"

namespace {

namespace fs = std::filesystem;

// Only file names are compared, so the test does not depend on the folder the fonts are found in.
TEST(FontFiles, TheShippedFamiliesAnswerByName) {
    struct Case {
        const char* name;
        const char* regular;
        const char* bold;
    };
    for (Case c : {Case{"DejaVu Sans", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
                   Case{"DejaVu Serif", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"},
                   Case{"DejaVu Sans Mono", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"}}) {
        SCOPED_TRACE(c.name);
        engine::FontFiles f;
        ASSERT_TRUE(engine::FindFontFiles(c.name, f));
        EXPECT_EQ(fs::path(f.regular).filename(), c.regular);
        EXPECT_EQ(fs::path(f.bold).filename(), c.bold);
    }
}

// A lookup takes a family name, not a path, and an unknown family is refused rather than replaced
// by a default font.
TEST(FontFiles, UnknownOrPathLikeNamesFindNothing) {
    for (const char* name :
         {"", "No Such Font", "DejaVu Nope", "../DejaVuSans", "/usr/share/fonts/x", "Arial"}) {
        SCOPED_TRACE(name);
        engine::FontFiles f;
        EXPECT_FALSE(engine::FindFontFiles(name, f));
    }
}

TEST(FontFiles, TheGamesOwnFontsComeFirst) {
    // The process id in the folder name keeps test runs going on at the same time out of each
    // other's files.
    fs::path root = fs::temp_directory_path() / ("hilt-fonts-" + std::to_string(::getpid()));
    fs::create_directories(root / "fonts");
    // One byte is enough, as the lookup goes by file name and does not read the font.
    std::ofstream(root / "fonts" / "Storybook.ttf") << "x";
    std::ofstream(root / "fonts" / "DejaVu Sans.ttf") << "x";
    std::string saved = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(root.string());
    engine::FontFiles own, shadowed;
    bool found = engine::FindFontFiles("Storybook", own);
    bool foundShadowed = engine::FindFontFiles("DejaVu Sans", shadowed);
    // The content root is global. It is put back, and the folder removed, before the first ASSERT,
    // which would leave the test at once and skip the cleanup.
    engine::Resources::SetContentRoot(saved);
    fs::remove_all(root);
    ASSERT_TRUE(found);
    EXPECT_EQ(fs::path(own.regular).filename(), "Storybook.ttf");
    EXPECT_EQ(own.bold, own.regular);  // no bold file: the regular one
    ASSERT_TRUE(foundShadowed);
    // The path lies in the temporary folder, so the game's file won over the shipped family of the
    // same name.
    EXPECT_NE(shadowed.regular.find("hilt-fonts-"), std::string::npos);
}

TEST(SpeechBoxFont, AFontNameReachesTheMessageAndNoneKeepsItsOwn) {
    engine::World world;
    engine::SceneObject* o = world.CreateObject("Box");
    auto* text = world.CreateObject("Text", o)->Add<engine::Text>();
    auto* box = o->Add<kit::SpeechBox>();
    box->text = text;
    EXPECT_EQ(text->font, "");  // the default, DejaVu Sans
    box->SetFont("DejaVu Serif");
    EXPECT_EQ(text->font, "DejaVu Serif");
    // An empty name means no choice, so the text keeps the font it has instead of going back to
    // the default.
    box->SetFont("");
    EXPECT_EQ(text->font, "DejaVu Serif");
}

}  // namespace
