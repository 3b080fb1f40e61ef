#pragma once

namespace game {

// The player's settings for sight and comfort, stored in the save; each is
// off (or 100%) when absent, so without a choice the game looks as designed.
struct SightSettings {
    // Percent: one of kTextSizes; anything else stored reads as 100.
    static constexpr const char* TEXT_SIZE = "SIGHT_TEXT_SIZE";
    static constexpr int kTextSizes[] = {100, 125, 150};
    // 1: the HUD's counters in white on dark plates.
    static constexpr const char* HIGH_CONTRAST = "SIGHT_HIGH_CONTRAST";
    // 1: no parallax drift, no shaking, no full-screen flash.
    static constexpr const char* REDUCED_MOTION = "COMFORT_REDUCED_MOTION";
    // 1: stars, keys and locks carry a shape as well as a colour.
    static constexpr const char* SHAPE_MARKS = "SIGHT_SHAPE_MARKS";

    static int TextSize();
    static void SetTextSize(int percent);
    static int NextTextSize(int percent);
    static bool HighContrast();
    static void SetHighContrast(bool on);
    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
    static bool ShapeMarks();
    static void SetShapeMarks(bool on);
};

}  // namespace game
