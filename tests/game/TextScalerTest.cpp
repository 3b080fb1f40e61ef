// The player's text size: words grow toward it only as far as their box
// lets them, measured with the font they are drawn in.
#include <gtest/gtest.h>

#include "StateTestWorld.h"
#include "engine/ui/Text.h"
#include "game/ui/TextScaler.h"

namespace {

class TextScalerTest : public gametest::StateTestWorld {};

TEST_F(TextScalerTest, WordsGrowAsFarAsTheirBoxAllows) {
    auto* scaler = Make("Canvas")->Add<game::TextScaler>();
    engine::Text label;
    label.bold = true;
    label.fontSize = 24;
    struct Case {
        const char* name;
        const char* words;
        int percent;
        float w, h;
        int atLeast, atMost;
    } cases[] = {
        {"room to spare", "OFF", 150, 300, 80, 36, 36},
        {"room to spare, 125%", "OFF", 125, 300, 80, 30, 30},
        {"as designed", "OFF", 100, 300, 80, 24, 24},
        {"too narrow to grow", "RESET CONTROLS", 150, 240, 60, 24, 24},
        {"too low to grow", "OFF", 150, 300, 30, 24, 28},
        {"part of the way", "FORGIVING JUMPS", 150, 300, 60, 25, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label.text = c.words;
        const int size = scaler->FitSize(label, label.text, 24, c.percent, c.w, c.h);
        EXPECT_GE(size, c.atLeast);
        EXPECT_LE(size, c.atMost);
    }
}

}  // namespace
