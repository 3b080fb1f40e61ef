// The hero behind an open victory dialog: "right" held down and a press of
// "jump" move it not at all. Without the dialog the same run walks and jumps,
// so the keys do reach the hero.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameApp.h"
#include "engine/core/World.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogVictory.h"
#include "services/ConfigServerProcess.h"

namespace {

namespace fs = std::filesystem;

struct Walk {
    float whileOpen = 0;  // how far the hero went with the dialog open
    float rise = 0;       // and how high it got
};

Walk WalkRight(bool openVictory) {
    const fs::path data = fs::temp_directory_path() /
                          ("hilt-hold-" + std::to_string(openVictory) + "-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    const fs::path script = data / "walk.input.json";
    std::ofstream(script)
        << R"([{"t": 1.0, "press": "right"}, {"t": 1.5, "press": "jump"}, {"t": 1.6, "release": "jump"}, {"t": 4.0, "release": "right"}])";
    app::Options options;
    options.headless = true;
    options.scene = "Level 1";
    options.input = script.string();
    options.frames = 160;
    options.dataDir = (data / "save").string();
    options.configHosts = {nettest::ClosedHost()};
    app::GameApp game(options);
    Walk walk;
    float at = 0, y0 = 0;
    int frame = 0;
    game.OnFrame([&](engine::World& world) {
        ++frame;
        engine::SceneObject* hero = world.FindByTag("Player");
        if (!hero) return;
        game::DialogManager* victory = game::DialogManager::Of<game::DialogVictory>();
        if (frame == 50 && openVictory && victory) victory->ShowDialog();
        if (frame == 60) at = hero->Position().x;
        if (frame > 60 && frame < 150) walk.rise = std::max(walk.rise, hero->Position().y - y0);
        if (frame == 60) y0 = hero->Position().y;
        if (frame == 150) walk.whileOpen = hero->Position().x - at;
    });
    EXPECT_EQ(game.Run(), 0);
    fs::remove_all(data);
    return walk;
}

TEST(DialogHold, TheHeroTakesNoInputWhileTheVictoryDialogIsOpen) {
    Walk held = WalkRight(true);
    EXPECT_NEAR(held.whileOpen, 0, 0.01f);
    EXPECT_NEAR(held.rise, 0, 0.01f);
    Walk free = WalkRight(false);
    EXPECT_GT(free.whileOpen, 1.f);
    EXPECT_GT(free.rise, 1.f);
}

}  // namespace
