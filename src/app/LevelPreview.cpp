/*
 * Draws a whole level into one PNG, with outlines around the hero's start, the checkpoints, the
 * stars and the goal, and a legend strip below. RenderLevelPreview checks the map and the output
 * path, chooses a size and runs a headless GameApp for two frames. On the last one its callback
 * frames the map, adds the marks, reads the pixels back and passes them through Shrink, Fold and
 * WithLegend. Each of these returns a new surface or null and leaves its input for the caller to
 * free. The picture is held to the side cap and saved once the game has run.
 */
#include "app/LevelPreview.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/GameApp.h"
#include "app/ScratchDataDir.h"
#include "engine/core/World.h"
#include "engine/data/FileWrite.h"
#include "engine/render/Camera.h"
#include "engine/render/FontFiles.h"
#include "engine/render/ImageFile.h"
#include "engine/render/LineView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiled/TiledLoader.h"
#include "engine/tiled/TiledMap.h"
#include "engine/ui/Canvas.h"
#include "game/pickups/StarItem.h"
#include "game/player/VictoryPoint.h"
#include "game/ui/LevelBackdrop.h"
#include "game/ui/LevelTheme.h"
#include "kit/camera/CameraFollow.h"
#include "kit/level/Checkpoint.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr int kMarkOrder = 32000;  // above every sprite of a level
constexpr int kLegendHeight = 28;

// The same four constants feed the marks in the level and the swatches in the legend, so a colour
// changed here stays matched in both.
struct MarkKind {
    const char* label;
    engine::Color color;
    int sides;     // 4: a square, more: a ring
    float radius;  // world units, around what it marks
};
const MarkKind kStart{"start", {0.1f, 0.9f, 0.3f, 1}, 4, 1.4f};
const MarkKind kCheckpoint{"checkpoint", {0.15f, 0.55f, 1, 1}, 20, 1.8f};
const MarkKind kStar{"star", {1, 0.8f, 0.05f, 1}, 20, 1.1f};
const MarkKind kGoal{"goal", {1, 0.2f, 0.25f, 1}, 4, 2.6f};

// Marks are drawn by the engine into the world, so they sit exactly on what
// they mark; they keep a few pixels of size however small the level is drawn.
class Marks {
public:
    // unit_ is the size of one drawn pixel in world units, so pixelsPerUnit must not be zero: at
    // 16 pixels per unit it is 0.0625.
    Marks(engine::World& world, float pixelsPerUnit)
        : world_(world), root_(world.CreateObject("PreviewMarks")), unit_(1 / pixelsPerUnit) {}

    void Add(const MarkKind& kind, engine::Vec2 at) {
        // At 4 pixels per unit, unit_ is 0.25, so a star's radius grows from 1.1 to 2.5 and the
        // line width to 0.75. At 32 pixels per unit the kind's own radius and the 0.12 width win.
        // These are pixels of the enlarged drawing, before Shrink.
        const float radius = std::max(kind.radius, 10 * unit_), width = std::max(0.12f, 3 * unit_);
        // The eighth of a turn puts a square's corners on the diagonals, so its sides run level
        // and upright. The radius reaches to the corners: 1.4 gives sides of about 1.98.
        const float pi = 3.14159265f, turn = kind.sides == 4 ? pi / 4 : 0;
        for (int i = 0; i < kind.sides; ++i) {
            auto corner = [&](int k) {
                float a = turn + 2 * pi * float(k) / float(kind.sides);
                return at + engine::Vec2{std::cos(a), std::sin(a)} * radius;
            };
            auto* line = world_.CreateObject("Mark", root_)->Add<engine::LineView>();
            line->worldSpace = true;
            line->start = corner(i);
            // For the last side, corner(sides) is a full turn on from corner(0), which closes the
            // outline.
            line->end = corner(i + 1);
            line->width = width;
            line->color = kind.color;
            line->sortingOrder = kMarkOrder;
        }
    }

private:
    engine::World& world_;
    engine::SceneObject* root_;
    float unit_;
};

// The counts are added to and not reset, so this must run once for each result, which has to come
// in with zeros.
void MarkLevel(engine::World& world, float pixelsPerUnit, LevelPreviewResult& result) {
    Marks marks(world, pixelsPerUnit);
    if (engine::SceneObject* hero = world.FindByTag("Player")) {
        marks.Add(kStart, hero->Position2D());
        result.start = true;
    }
    for (kit::Checkpoint* c : world.FindAll<kit::Checkpoint>()) {
        marks.Add(kCheckpoint, c->Object()->Position2D());
        ++result.checkpoints;
    }
    for (game::StarItem* s : world.FindAll<game::StarItem>()) {
        marks.Add(kStar, s->Object()->Position2D());
        ++result.stars;
    }
    // Victory points of other types get no mark and do not set the goal flag.
    for (game::VictoryPoint* v : world.FindAll<game::VictoryPoint>())
        if (v->currentPoint == game::TypePoint::Victory) {
            marks.Add(kGoal, v->Object()->Position2D());
            result.goal = true;
        }
}

// The camera over the whole map, the HUD and dialogs out of the way.
void FrameWholeMap(engine::World& world, const engine::TiledMap& map, float heightOverWidth) {
    engine::Camera* cam = engine::Camera::First(world);
    if (!cam) cam = world.CreateObject("PreviewCamera")->Add<engine::Camera>();
    // The follow component is switched off so that it cannot move the camera away from the centre
    // set below.
    if (auto* follow = cam->Object()->Get<kit::CameraFollow>()) follow->SetEnabled(false);
    // One tile is one world unit and the map starts at the origin, so half its size is its centre.
    const engine::Vec2 centre{map.width * 0.5f, map.height * 0.5f};
    cam->Object()->SetPosition({centre.x, centre.y, cam->Object()->Position().z});
    // Both sides fit: a picture height rounded down would otherwise crop the
    // ends of a long map and shift every mark.
    cam->orthographicSize = std::max(map.height * 0.5f, map.width * 0.5f * heightOverWidth);
    for (engine::Canvas* canvas : world.FindAll<engine::Canvas>()) canvas->Object()->SetActive(false);
    // Comes after the camera's size is set, because the backdrops are given its half extents.
    for (game::LevelBackdrop* b : world.FindAll<game::LevelBackdrop>()) b->Follow(centre, cam->HalfExtents());
}

// Each pixel of `out` the mean of its factor x factor block of `big`.
SDL_Surface* Shrink(SDL_Surface* big, int factor, int width, int height) {
    // Channels are averaged by their place in the pixel and written back to the same place, so the
    // source must be 32-bit with this same layout.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy) {
                // The pitch is in bytes and is divided by 4 to step in pixels. The clamps here and
                // below repeat the last row or column should the source be smaller than factor
                // times the target.
                const auto* row = static_cast<const uint32_t*>(big->pixels) +
                                  std::min(y * factor + dy, big->h - 1) * (big->pitch / 4);
                for (int dx = 0; dx < factor; ++dx) {
                    uint32_t p = row[std::min(x * factor + dx, big->w - 1)];
                    for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xff;
                }
            }
            uint32_t p = 0;
            // The division drops the fraction: channel values 255, 255, 255 and 254 add up to 1019
            // and give 254.
            for (int c = 0; c < 4; ++c) p |= (sum[c] / uint32_t(factor * factor)) << (8 * c);
            static_cast<uint32_t*>(out->pixels)[y * (out->pitch / 4) + x] = p;
        }
    return out;
}

// Expects channels from 0 to 1 and cuts off the fraction, so 0.55 becomes 140. The alpha is fixed
// at opaque.
SDL_Color ToSdl(const engine::Color& c) {
    return {Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), 255};
}

// The picture over a strip naming the level and what its marks mean.
// The strip cut into `rows` pieces of `width`, stacked top to bottom.
SDL_Surface* Fold(SDL_Surface* strip, int rows, int width) {
    // A strip 3000 by 100 cut into 3 rows of 1000 becomes 1000 by 300, with row 1 taking x from
    // 1000 to 1999 and landing at y 100. Columns past rows times width are dropped.
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, strip->h * rows, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Without this the strip's alpha would blend it into the new surface instead of being copied
    // as it is.
    SDL_SetSurfaceBlendMode(strip, SDL_BLENDMODE_NONE);
    for (int r = 0; r < rows; ++r) {
        SDL_Rect from{r * width, 0, width, strip->h}, to{0, r * strip->h, width, strip->h};
        SDL_BlitSurface(strip, &from, out, &to);
    }
    return out;
}

SDL_Surface* WithLegend(SDL_Surface* level, TTF_Font* font, const std::string& title) {
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, level->w, level->h + kLegendHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 32, 36, 44));
    SDL_BlitSurface(level, nullptr, out, nullptr);
    // Without a font the strip keeps its plain fill, with neither text nor swatches, and the
    // preview still succeeds.
    if (!font) return out;
    int x = 8;
    // Draws at x and moves x past the text, so the order of calls is the order on the strip. Text
    // that fails to render leaves x where it was.
    auto text = [&](const std::string& s, SDL_Color colour) {
        SDL_Surface* t = TTF_RenderUTF8_Blended(font, s.c_str(), colour);
        if (!t) return;
        SDL_Rect at{x, level->h + (kLegendHeight - t->h) / 2, t->w, t->h};
        SDL_BlitSurface(t, nullptr, out, &at);
        x += t->w;
        SDL_FreeSurface(t);
    };
    text(title, {235, 235, 235, 255});
    x += 24;
    for (const MarkKind* k : {&kStart, &kCheckpoint, &kStar, &kGoal}) {
        // Centred in the strip: 28 / 2 - 6 leaves 8 pixels above and 8 below the 12 pixel square.
        SDL_Rect swatch{x, level->h + kLegendHeight / 2 - 6, 12, 12};
        SDL_FillRect(out, &swatch,
                     SDL_MapRGB(out->format, ToSdl(k->color).r, ToSdl(k->color).g, ToSdl(k->color).b));
        x += 16;
        text(std::string(k->label) + "   ", {235, 235, 235, 255});
    }
    return out;
}

// Refused before a level is built for nothing, without touching the file.
bool CanWrite(const std::string& path, std::string& error) {
    // Each later test runs only while no reason has been found, so the first one is reported. A
    // path without a parent folder is tested against the current one.
    std::string why = engine::WhyNotReplaceable(path);
    if (why == "is a folder") why = "it is a folder";
    const fs::path parent = fs::path(path).parent_path();
    std::error_code ec;
    if (why.empty() && !parent.empty() && !fs::is_directory(parent, ec))
        why = "no folder '" + parent.string() + "'";
    if (why.empty() && ::access(parent.empty() ? "." : parent.c_str(), W_OK) != 0)
        why = std::string("its folder cannot be written: ") + std::strerror(errno);
    if (why.empty()) return true;
    error = "cannot write '" + path + "': " + why;
    return false;
}

// The picture shrunk to the side cap when the legend or the folding took it past.
SDL_Surface* WithinCap(SDL_Surface* picture) {
    // Returns the same pointer when the picture fits, otherwise a new surface, or null on failure.
    // The input is never freed here, so the caller must compare pointers.
    const int cap = PreviewSize::kMaxSide;
    if (picture->w <= cap && picture->h <= cap) return picture;
    const double scale = std::min(double(cap) / picture->w, double(cap) / picture->h);
    // The lower bound keeps a very thin picture from vanishing: were the cap 1000, a 2000 by 1
    // picture would scale by 0.5 and its height of 0 be raised to 1.
    const int w = std::clamp(int(picture->w * scale), 1, cap),
              h = std::clamp(int(picture->h * scale), 1, cap);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out && SDL_SoftStretchLinear(picture, nullptr, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    return out;
}

}  // namespace

// Rounds up to the rows needed for tiles of the minimum size. Were that 8 pixels, 300 tiles at
// width 1000 would need (2400 + 999) / 1000 = 3 rows. The upper bound keeps the unfolded strip,
// rows times width, within the side cap.
int PreviewSize::Rows(int mapWidth, int width) {
    width = std::clamp(width, 1, kMaxSide);
    const int wanted = (mapWidth * kMinTilePixels + width - 1) / width;
    return std::clamp(wanted, 1, std::max(1, kMaxSide / width));
}

// Keeps the map's proportions: 200 by 15 tiles at width 1600 give a height of 120. If the height
// passes the cap, it is set to the cap and the width is worked out from it instead.
PreviewSize PreviewSize::Fit(int mapWidth, int mapHeight, int width) {
    PreviewSize s;
    const double aspect = double(std::max(mapHeight, 1)) / std::max(mapWidth, 1);
    s.width = std::clamp(width, 1, kMaxSide);
    s.height = int(std::lround(s.width * aspect));
    if (s.height > kMaxSide) {
        s.height = kMaxSide;
        s.width = int(std::lround(kMaxSide / aspect));
    }
    // Rounding can reach 0 for extreme shapes: 1000 by 1 tiles at width 100 give a height of 0.1,
    // which is raised to 1.
    s.width = std::max(s.width, 1);
    s.height = std::max(s.height, 1);
    return s;
}

// On false, error says why, but result may already be partly filled. The output file is not
// written before the final save.
bool RenderLevelPreview(const std::string& mapPath, const std::string& outPath, int width,
                        LevelPreviewResult& result, std::string& error) {
    engine::TiledMap map;
    if (!engine::LoadTiledMap(mapPath, map, error)) return false;
    if (map.width < 1 || map.height < 1) {
        error = mapPath + ": the map has no cells to draw";
        return false;
    }
    if (!CanWrite(outPath, error)) return false;
    result.theme = game::LevelTheme::OfMap(map, result.themeWarning).name;

    // A long level is drawn as one strip and folded into rows, so its tiles
    // stay big enough to read at the asked width.
    int rows = PreviewSize::Rows(map.width, width);
    PreviewSize size =
        PreviewSize::Fit(map.width, map.height, std::clamp(width, 1, PreviewSize::kMaxSide) * rows);
    // Folded rows stack up: fewer of them until the picture's height keeps the cap too.
    while (rows > 1 && size.height * rows + kLegendHeight > PreviewSize::kMaxSide) {
        // Fewer rows also mean a shorter strip, so the height falls fast: a map 20 times as wide
        // as high, at width 1000, stacks to 1250 pixels in 5 rows and to 800 in 4. A single row
        // still too tall is left to WithinCap.
        --rows;
        size = PreviewSize::Fit(map.width, map.height, std::clamp(width, 1, PreviewSize::kMaxSide) * rows);
    }
    // Drawn larger and shrunk, so tiles and sprites many times their drawn
    // size read smoothly rather than as scattered pixels.
    const int factor =
        size.width * 2 <= PreviewSize::kMaxSide && size.height * 2 <= PreviewSize::kMaxSide ? 2 : 1;
    // Declared before the game, so it is destroyed after it.
    ScratchDataDir data("levels-preview");
    Options options;
    options.headless = true;
    options.level = mapPath;
    options.frames = 2;
    options.width = size.width * factor;
    options.height = size.height * factor;
    options.dataDir = data.Path();

    // Stays null unless the callback gets to the end, which is how a failed drawing is noticed
    // after the run; drawError then holds the reason.
    SDL_Surface* picture = nullptr;
    std::string drawError = "the level did not draw";
    long frame = 0;
    GameApp game(options);
    game.OnFrame([&](engine::World& world) {
        // Earlier frames pass untouched; only the last one is drawn for the picture.
        if (++frame < *options.frames) return;
        auto* renderer = world.GetModule<engine::Renderer>();
        if (!renderer) return;
        FrameWholeMap(world, map, float(options.height) / float(options.width));
        // The scale is that of the enlarged drawing: 3200 pixels over 200 tiles are 16 per unit.
        MarkLevel(world, float(options.width) / float(map.width), result);
        // Drawn here because the camera and the marks have only just changed, and the pixels read
        // next must show them.
        renderer->Draw();
        SDL_Surface* big = renderer->ReadPixels();
        if (!big) {
            drawError = std::string("cannot read the drawn level: ") + SDL_GetError();
            return;
        }
        SDL_Surface* small = Shrink(big, factor, size.width, size.height);
        SDL_FreeSurface(big);
        if (small && rows > 1) {
            SDL_Surface* folded = Fold(small, rows, size.width / rows);
            SDL_FreeSurface(small);
            // May now be null if folding failed; the legend is then skipped, and freeing a null
            // surface does nothing.
            small = folded;
        }
        const std::string title = fs::path(mapPath).filename().string() + "  ·  " + result.theme + "  ·  " +
                                  std::to_string(map.width) + "×" + std::to_string(map.height) + " tiles";
        // The renderer's text cache has started SDL_ttf.
        engine::FontFiles files;
        std::string noFont;
        TTF_Font* font = TTF_WasInit() && engine::DefaultFontFiles(files, noFont)
                             ? TTF_OpenFont(files.bold.c_str(), 15)
                             : nullptr;
        if (small) picture = WithLegend(small, font, title);
        if (font) TTF_CloseFont(font);
        SDL_FreeSurface(small);
    });
    game.Run();  // a level with problems still draws; they are counted below
    result.loadProblems = game.Summary().value("loadErrors", 0);
    if (!picture) {
        error = mapPath + ": " + drawError;
        return false;
    }
    // A different pointer is either the shrunk copy or null, and in both cases the old picture has
    // to be freed here.
    if (SDL_Surface* within = WithinCap(picture); within != picture) {
        SDL_FreeSurface(picture);
        picture = within;
        if (!picture) {
            error = mapPath + ": cannot shrink the picture to " + std::to_string(PreviewSize::kMaxSide) +
                    " pixels";
            return false;
        }
    }
    // Taken from the final surface, so folding, the legend strip and the cap are all counted in.
    result.width = picture->w;
    result.height = picture->h;
    std::string writeError;
    // The surface is freed before the outcome is looked at, so both paths release it.
    const bool written = engine::ImageFile::SavePng(picture, outPath, writeError);
    SDL_FreeSurface(picture);
    if (!written) {
        error = "cannot write '" + outPath + "': " + writeError;
        return false;
    }
    return true;
}

}  // namespace app
