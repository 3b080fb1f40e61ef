#pragma once
#include <string>

namespace app {

// What a preview shows and where it went.
struct LevelPreviewResult {
    int width = 0, height = 0;  // of the picture, legend included
    bool start = false, goal = false;
    int checkpoints = 0, stars = 0;
    int loadProblems = 0;  // what `hilt levels check` would say of the map
    std::string theme;
    std::string themeWarning;  // an unknown theme, drawn as forest
};

// The picture size for a map of `mapWidth` x `mapHeight` tiles fitted to
// `width` pixels, at most kMaxSide on either side (a tall map is fitted to
// that height instead).
struct PreviewSize {
    int width = 0, height = 0;
    static constexpr int kMaxSide = 8192;
    static constexpr int kMinTilePixels = 8;
    static PreviewSize Fit(int mapWidth, int mapHeight, int width);
    // How many rows a map this wide is folded into at this picture width.
    static int Rows(int mapWidth, int width);
};

// Builds the level headless (in a scratch save), frames the whole map, marks
// the hero's start, checkpoints, stars and the goal and writes a PNG with a
// legend below. False with `error` (naming the file) when the map cannot be
// read or the picture cannot be written.
bool RenderLevelPreview(const std::string& mapPath, const std::string& outPath, int width,
                        LevelPreviewResult& result, std::string& error);

}  // namespace app
