// The bosses fight on the floors of their arenas: through the whole fight
// of the shipped Levels 20 and 50, played by their scripts at 16:9 and at a
// phone's 20:9, the boss stays clear of every on-screen button.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>

#include "app/GameApp.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/enemies/AIBossDesert.h"
#include "game/enemies/AIBossForest.h"

namespace {

namespace fs = std::filesystem;

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one from x 0
// to 10 and one starting at x 10 are apart.
bool Overlap(const engine::UiRect::Rect& a, const engine::UiRect::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Looks for either boss, so the same check serves both levels. Null means the world holds neither.
engine::SceneObject* Boss(engine::World& world) {
    if (auto* b = world.FindFirst<game::AIBossDesert>()) return b->Object();
    if (auto* b = world.FindFirst<game::AIBossForest>()) return b->Object();
    return nullptr;
}

TEST(BossArenaFraming, EachBossStaysClearOfTheButtonsAtSixteenByNineAndTwentyByNine) {
    for (auto [level, w, h] : {std::tuple{20, 1280, 720}, std::tuple{20, 2400, 1080},
                               std::tuple{50, 1280, 720}, std::tuple{50, 2400, 1080}}) {
        SCOPED_TRACE("Level " + std::to_string(level) + " at " + std::to_string(w) + "x" + std::to_string(h));
        // The name holds the width but not the level, so both levels share a directory at the same
        // size. Removing it after each run is what lets Level 50 start without Level 20's save.
        const fs::path dir = fs::temp_directory_path() /
                             ("hilt-boss-arena-" + std::to_string(::getpid()) + "-" + std::to_string(w));
        app::Options options;
        options.headless = true;
        options.scene = "Level " + std::to_string(level);
        char script[64];
        std::snprintf(script, sizeof script, "/content/levels/level-%02d.input.json", level);
        options.input = std::string(HILT_SOURCE_DIR) + script;
        options.dataDir = dir.string();
        // A loopback host keeps the run from depending on an outside server.
        options.configHosts = {"http://127.0.0.1:9"};
        options.width = w, options.height = h;
        app::GameApp game(options);
        int framesSeen = 0, overlaps = 0;
        std::string first;
        game.OnFrame([&](engine::World& world) {
            engine::SceneObject* boss = Boss(world);
            engine::SceneObject* hero = world.FindByTag("Player");
            engine::Camera* cam = engine::Camera::First(world);
            if (!boss || !hero || !cam || !boss->ActiveInHierarchy()) return;
            // The fight: the boss on screen.
            const auto* box = boss->Get<engine::BoxCollider>();
            if (!box) return;
            const engine::Vec2 c = boss->Position2D() + box->offset;
            // World y grows upwards and canvas y downwards, so the top left corner takes plus half
            // the height. A 2 by 4 box centred at (10, 5) gives the corners (9, 7) and (11, 3),
            // and b - a is then positive both ways.
            const engine::Vec2 a = cam->WorldToCanvas({c.x - box->size.x / 2, c.y + box->size.y / 2});
            const engine::Vec2 b = cam->WorldToCanvas({c.x + box->size.x / 2, c.y - box->size.y / 2});
            const engine::UiRect::Rect body{a.x, a.y, b.x - a.x, b.y - a.y};
            // Frames count only while hero and boss are within 12 units along x; the walk to the
            // arena is left out.
            if (std::abs(hero->Position().x - boss->Position().x) > 12) return;
            ++framesSeen;
            for (const char* name :
                 {"ButtonLeft", "ButtonRight", "ButtonJump", "ButtonAttack", "ButtonShotKnife"}) {
                engine::SceneObject* button = world.FindByPath(std::string("Canvas/HUD/") + name);
                if (!button || !button->ActiveInHierarchy()) continue;
                if (Overlap(body, button->Get<engine::UiRect>()->CanvasRect())) {
                    // Keeps just the first overlap for the failure message. The counter goes up
                    // per button and frame, so a boss over two buttons adds two.
                    if (first.empty())
                        first = std::string(name) + " at " + std::to_string(world.GetTime().realTime) +
                                " s, the boss at x " + std::to_string(boss->Position().x);
                    ++overlaps;
                }
            }
        });
        EXPECT_EQ(game.Run(), 0);
        fs::remove_all(dir);
        // Guards against an empty pass: had the fight never begun, there would be no overlaps to
        // find either.
        EXPECT_GT(framesSeen, 60);
        EXPECT_EQ(overlaps, 0) << "first: " << first;
    }
}

}  // namespace
