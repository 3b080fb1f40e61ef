// A level replays the same after other levels in one process, as it does when
// a player goes from level to level in one session: nothing a level makes or
// frees (handle numbers, pooled objects, timers) may leak into the next.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/LevelPlayCheck.h"

namespace {

app::LevelToPlay Level(int n) {
    char path[64];
    std::snprintf(path, sizeof path, "content/levels/level-%02d.tmj", n);
    return app::LevelToPlayForMap(path);
}

TEST(InProcessReplay, ALevelPlaysTheSameAfterOthersInOneProcess) {
    struct Case {
        int level;
        std::vector<int> before;
    } cases[] = {{27, {24, 25, 26}}, {38, {36, 37}}, {5, {3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Level " + std::to_string(c.level));
        app::LevelPlayResult first = app::PlayLevel(Level(c.level));
        EXPECT_TRUE(first.won) << first.verdict;
        for (int n : c.before) app::PlayLevel(Level(n));
        app::LevelPlayResult again = app::PlayLevel(Level(c.level));
        EXPECT_EQ(again.verdict, first.verdict);
    }
}

}  // namespace
