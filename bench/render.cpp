// One frame into the 1280x720 offscreen software renderer: 500 sprites (a
// quarter of them mirrored, as enemies facing left are) and a HUD of images
// and texts. Also a 200x30 level of the shipped terrain tiles scrolling by,
// at the camera's own size and while zooming. And N sprites drawn through
// the renderer against bare SDL copies of the very same pixels (the same
// pre-scaled textures at the same whole-pixel rectangles, in the same order,
// checked pixel for pixel), the two interleaved: goal 4 ms and at most 1.3x.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "SideBySide.h"
#include "engine/app/Random.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/PaintHelpers.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteView.h"
#include "engine/tiled/TileLayerView.h"
#include "engine/tiled/TiledLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace {

using engine::SceneObject;

// A soft-edged disc, so blending does real work.
SDL_Surface* Disc(int size, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint32*>(s->pixels);
    // For an even size the centre falls between pixels: 31.5 for 64. Dividing by c makes d run
    // from 0 in the middle to 1 at the edge.
    float c = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x - c, y - c) / c;
            // Opaque out to d = 0.75, then a linear fade to 0 at d = 1; d = 0.875 gives 255 * 0.5,
            // cut to 127.
            Uint8 a = d >= 1 ? 0 : static_cast<Uint8>(255 * std::min(1.f, (1 - d) * 4));
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, r, g, b, a);
        }
    return s;
}

// A world with a camera, sprites and, if asked for, a HUD. The world owns them all; renderer,
// timer and views point into it and are good for as long as the Scene lives. timer stays null
// without the HUD.
struct Scene {
    engine::World world;
    engine::Renderer* renderer = nullptr;
    engine::Text* timer = nullptr;

    Scene(int width, int height, int sprites, bool hud = true) {
        engine::RendererOptions options;
        options.width = width;
        options.height = height;
        std::string error;
        renderer = world.AddModule(engine::Renderer::Create(world, options, error));
        if (!renderer) std::abort();
        // The names have to match those given to the sprites and HUD images below, which refer to
        // their pictures by name.
        renderer->Sprites().Add("bench_a", Disc(64, 230, 80, 40));
        renderer->Sprites().Add("bench_b", Disc(64, 40, 160, 230));
        renderer->Sprites().Add("bench_button", Disc(128, 255, 255, 255));

        world.CreateObject("Camera")->Add<engine::Camera>();
        // A fixed seed puts the sprites at the same places in each Scene, so runs can be compared
        // and both sides of RunPeer draw the same picture.
        engine::Random rnd(3);
        for (int i = 0; i < sprites; ++i) {
            SceneObject* o = world.CreateObject("Sprite");
            o->localPosition = {rnd.Range(-9.5f, 9.5f), rnd.Range(-5.f, 5.f), 0};
            if (i % 4 == 0) o->localScale.x = -1;
            auto* v = o->Add<engine::SpriteView>();
            v->sprite.name = i % 2 ? "bench_a" : "bench_b";
            // Orders cycle through 0, 1, 2, so creation order is not drawing order and the sprites
            // have to be sorted.
            v->sortingOrder = i % 3;
            views.push_back(v);
        }
        if (hud) BuildHud();
    }
    // In creation order, which BareCopies needs to break ties between equal sorting orders.
    std::vector<engine::SpriteView*> views;

    SceneObject* Element(SceneObject* parent, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size) {
        SceneObject* o = world.CreateObject("Hud", parent);
        auto* r = o->Add<engine::UiRect>();
        // One point serves as both anchors and the pivot: {1, 0} ties a corner of the element to
        // the same corner of its parent, and pos shifts it from there.
        r->anchorMin = r->anchorMax = r->pivot = anchor;
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        return o;
    }

    void BuildHud() {
        SceneObject* canvas = world.CreateObject("Canvas");
        canvas->Add<engine::Canvas>();
        const engine::Vec2 buttons[] = {{30, -30}, {180, -30}};
        for (engine::Vec2 at : buttons)
            Element(canvas, {0, 1}, at, {120, 120})->Add<engine::Image>()->sprite.name = "bench_button";
        Element(canvas, {1, 1}, {-30, -30}, {120, 120})->Add<engine::Image>()->sprite.name = "bench_button";
        Element(canvas, {1, 1}, {-180, -30}, {120, 120})->Add<engine::Image>()->sprite.name = "bench_button";
        Element(canvas, {1, 0}, {-20, 20}, {60, 60})->Add<engine::Image>()->sprite.name = "bench_button";
        Element(canvas, {0, 0}, {20, 20}, {260, 50})->Add<engine::Image>()->color = {0, 0, 0, 0.4f};
        auto* score = Element(canvas, {0, 0}, {30, 20}, {240, 50})->Add<engine::Text>();
        score->text = "Swords 12   Stars 2";
        score->align = "left";
        auto* coins = Element(canvas, {0.5f, 0}, {0, 20}, {300, 50})->Add<engine::Text>();
        coins->text = "1234";
        coins->bold = true;
        coins->fontSize = 36;
        timer = Element(canvas, {1, 0}, {-100, 20}, {200, 50})->Add<engine::Text>();
        timer->text = "0:00";
    }
};

// Times Draw alone: the world is not stepped, so the sprites stay put and the clock text is what
// changes between frames.
void RunFrames(benchmark::State& state, int width, int height, int sprites) {
    // Set before the renderer is made, so that SDL starts without needing a display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Scene scene(width, height, sprites);
    long frame = 0;
    for (auto _ : state) {
        // The clock changes once a second, as the HUD's does.
        if (++frame % 60 == 0)
            scene.timer->text = std::to_string(frame / 3600) + ":" + std::to_string(frame / 60 % 60);
        scene.renderer->Draw();
        benchmark::DoNotOptimize(scene.renderer->Surface()->pixels);
    }
    state.counters["sprites"] = scene.renderer->Stats().sprites;
}

// A level's terrain: solid ground below, a hilly surface, back walls, decor
// on top and a few mirrored or turned tiles, every cell of the view filled.
std::string TerrainMapJson(int w, int h) {
    engine::Random rnd(7);
    std::string data;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The cast cuts towards zero, so for h = 30 the surface stays within rows 13 to 17: x
            // = 8 gives 3 * 0.9996, cut to 2, which is row 17.
            int surface = h / 2 + static_cast<int>(3 * std::sin(x * 0.2f));
            uint32_t gid = y > surface ? 2 : y == surface ? 1 : static_cast<uint32_t>(9 + rnd.Range(0, 7));
            // Tiled keeps flips in the top bits of a gid: this one is the horizontal flip, the
            // next the diagonal one. With both set, gid 1 is written as 2684354561 and still means
            // tile 1.
            if (rnd.Range(0, 8) == 0) gid |= 0x80000000u;
            if (rnd.Range(0, 16) == 0) gid |= 0x20000000u;
            data += (data.empty() ? "" : ",") + std::to_string(gid);
        }
    return R"({"type":"map","orientation":"orthogonal","renderorder":"right-down","infinite":false,"width":)" +
           std::to_string(w) + R"(,"height":)" + std::to_string(h) +
           R"(,"tilewidth":64,"tileheight":64,"tilesets":[{"firstgid":1,"source":"../tilesets/terrain.tsj"}],)"
           R"("layers":[{"id":1,"name":"Terrain","type":"tilelayer","x":0,"y":0,"width":)" +
           std::to_string(w) + R"(,"height":)" + std::to_string(h) +
           R"(,"opacity":1,"visible":true,"data":[)" + data + "]}]}";
}

// orthographicSize 5.625 draws the 64 px tiles at their own size; 5.5 (the
// game's view) stretches them to 65 or 66 px; zoom changes it every frame.
void RunTileLayer(benchmark::State& state, float orthographicSize, bool zoom) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::World world;
    engine::RendererOptions options;
    std::string error;
    engine::Renderer* renderer = world.AddModule(engine::Renderer::Create(world, options, error));
    if (!renderer) std::abort();
    std::string levels = engine::Resources::ContentPath("levels");
    auto map = std::make_shared<engine::TiledMap>();
    if (!engine::ParseTiledMap(TerrainMapJson(200, 30), levels + "/bench.tmj", levels, *map, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    world.CreateObject("Terrain")->Add<engine::TileLayerView>()->SetLayer(map, 0);
    SceneObject* cam = world.CreateObject("Camera");
    auto* camera = cam->Add<engine::Camera>();
    camera->orthographicSize = orthographicSize;
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        // At 64 px a tile the view is 20 tiles wide, so a centre going from about 10 to 189.9
        // takes it from one end of the 200 columns to the other in 1,800 frames, after which it
        // jumps back. 15 is half of the 30 rows.
        cam->localPosition = {10 + static_cast<float>(frame % 1800) * 0.1f, 15, 0};
        // Worked out from the starting size and not added to the current one, so it cannot drift:
        // 5.5 swings between 5 and 6, or 72 and 60 px a tile, about once in 126 frames.
        if (zoom) camera->orthographicSize = orthographicSize + 0.5f * std::sin(frame * 0.05f);
        renderer->Draw();
        benchmark::DoNotOptimize(renderer->Surface()->pixels);
    }
    state.counters["tiles"] = renderer->Stats().tiles;
    state.counters["cells"] = renderer->Stats().tileCells;
    state.counters["placeholders"] = renderer->Stats().placeholders;
}

void BM_TileLayer200x30_1280x720_OwnSize(benchmark::State& state) {
    RunTileLayer(state, 5.625f, false);
}
void BM_TileLayer200x30_1280x720_Stretched(benchmark::State& state) {
    RunTileLayer(state, 5.5f, false);
}
void BM_TileLayer200x30_1280x720_Zooming(benchmark::State& state) {
    RunTileLayer(state, 5.5f, true);
}

// The floor: the same textures copied by SDL alone, no scene, no sorting.
void BM_BareSdl800x600_1000Copies(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_Surface* disc = Disc(64, 230, 80, 40);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, disc);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    engine::Random rnd(3);
    std::vector<SDL_Rect> rects;
    for (int i = 0; i < 1000; ++i)
        rects.push_back(
            {static_cast<int>(rnd.Range(-32.f, 768.f)), static_cast<int>(rnd.Range(-32.f, 568.f)), 64, 64});
    for (auto _ : state) {
        SDL_RenderClear(r);
        for (const SDL_Rect& rc : rects) SDL_RenderCopy(r, tex, nullptr, &rc);
        // SDL may queue draw calls; without the flush the copies might not reach target within the
        // timed frame.
        SDL_RenderFlush(r);
        benchmark::DoNotOptimize(target->pixels);
    }
    // Destroying the renderer also destroys its textures, so the texture goes first; the surface
    // it draws into goes last.
    SDL_DestroyTexture(tex);
    SDL_FreeSurface(disc);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

// The sprites-only scene of the renderer, as bare SDL calls: the rectangles
// and pre-scaled copies the renderer picks for a sprite on the software
// path (not turned, upright), in its drawing order (sorting order, then the
// order made).
struct BareCopies {
    // The texture comes from the scene's sprite library and is not destroyed here, so the Scene
    // has to outlive the copies.
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect rect;
    };
    std::vector<Copy> copies;
    engine::Color background;

    // Works out the rectangles once, so that Draw is left with little but SDL calls. It relies on
    // what Scene sets up: a camera that has not moved, sprites without parents or rotation, and
    // sprite names that the library holds.
    BareCopies(Scene& scene, int width, int height) {
        engine::Camera* cam = engine::Camera::First(scene.world);
        background = cam->background;
        // Pixels per world unit; orthographicSize is half the height of the view, so a size of 5
        // at 720 px gives 72.
        const float unit = static_cast<float>(height) / (2.f * cam->orthographicSize);
        std::vector<engine::SpriteView*> order = scene.views;
        // Stable, so equal orders keep creation order: sprites 0, 3, 6 and so on, then 1, 4, 7,
        // then 2, 5, 8.
        std::stable_sort(order.begin(), order.end(),
                         [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
        engine::SpriteLibrary& library = scene.renderer->Sprites();
        for (engine::SpriteView* v : order) {
            const engine::SpriteInfo* sprite = library.Find(v->sprite.name);
            const SceneObject& o = *v->Object();
            engine::Vec2 size = sprite->WorldSize();
            float w = std::abs(size.x * o.localScale.x) * unit, h = std::abs(size.y * o.localScale.y) * unit;
            // World (0, 0) is the middle of the target, and y is turned over because pixel rows
            // count downwards.
            engine::Vec2 at{width * 0.5f + o.localPosition.x * unit,
                            height * 0.5f - o.localPosition.y * unit};
            bool mirrored = o.localScale.x < 0;
            // Distance from the sprite's top left corner to its pivot. Mirroring swaps the sides,
            // so a pivot.x of 0.25 counts as 0.75; pivot.y is measured from the bottom.
            float px = (mirrored ? 1 - v->pivot.x : v->pivot.x) * w, py = (1 - v->pivot.y) * h;
            float x = at.x - px, y = at.y - py;
            // The two edges are rounded, not the width: x = 10.4 and w = 64.3 give 10 and 75, so
            // 65 px and not 64. Rounding the width instead could ask for another copy and break
            // the pixel match.
            int x0 = static_cast<int>(std::lround(x)), x1 = static_cast<int>(std::lround(x + w));
            int y0 = static_cast<int>(std::lround(y)), y1 = static_cast<int>(std::lround(y + h));
            // Asked for at its final size and already mirrored, so Draw can copy it without
            // scaling or flipping.
            SDL_Texture* copy = library.Prepared(*sprite, x1 - x0, y1 - y0, mirrored);
            copies.push_back({copy, {x0, y0, x1 - x0, y1 - y0}});
        }
    }
    void Draw(SDL_Renderer* r) const {
        engine::paint::DrawColor(r, {background.r, background.g, background.b, 1});
        SDL_RenderClear(r);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        for (const Copy& c : copies) {
            // These settings stay with the texture, which the renderer uses too, so they are put
            // back to plain before each copy.
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
            SDL_RenderCopy(r, c.texture, nullptr, &c.rect);
        }
        SDL_RenderFlush(r);
    }
};

constexpr int kPeerWidth = 1280, kPeerHeight = 720;

struct PeerTotals {
    double seconds = 0;
    long frames = 0;
};
std::map<std::string, PeerTotals>& PeerResults() {
    static std::map<std::string, PeerTotals> r;
    return r;
}

// Copies the whole buffer, row padding included, so the result survives the next drawing into the
// same surface. Expects 32 bits a pixel.
std::vector<Uint32> Pixels(const SDL_Surface* s) {
    const auto* p = static_cast<const Uint32*>(s->pixels);
    return std::vector<Uint32>(p, p + s->h * (s->pitch / 4));
}

// The renderer's frame and the bare one, pixel for pixel.
bool SamePixels(int sprites) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Scene scene(kPeerWidth, kPeerHeight, sprites, false);
    scene.renderer->Draw();
    std::vector<Uint32> engine = Pixels(scene.renderer->Surface());
    BareCopies bare(scene, kPeerWidth, kPeerHeight);
    // Draws into the same surface through the same SDL renderer, clearing it first, so leftovers
    // of the first frame cannot pass for a match.
    bare.Draw(scene.renderer->Sdl());
    return Pixels(scene.renderer->Surface()) == engine;
}

// Both variants build the same scene and both make the BareCopies, so the timed parts differ in
// the drawing call alone.
template <bool kBare>
void RunPeer(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const int sprites = static_cast<int>(state.range(0));
    Scene scene(kPeerWidth, kPeerHeight, sprites, false);
    scene.renderer->Draw();  // the pre-scaled copies are made
    BareCopies bare(scene, kPeerWidth, kPeerHeight);
    PeerTotals& t = PeerResults()[std::string(kBare ? "bare/" : "engine/") + std::to_string(sprites)];
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if constexpr (kBare)
            bare.Draw(scene.renderer->Sdl());
        else
            scene.renderer->Draw();
        benchmark::DoNotOptimize(scene.renderer->Surface()->pixels);
        t.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++t.frames;
    }
}

void BM_PeerEngineSprites1280x720(benchmark::State& state) {
    RunPeer<false>(state);
}
void BM_PeerBareSdlSprites1280x720(benchmark::State& state) {
    RunPeer<true>(state);
}

void BM_Frame1280x720_500SpritesAndHud(benchmark::State& state) {
    RunFrames(state, 1280, 720, 500);
}
void BM_Frame800x600_1000Sprites(benchmark::State& state) {
    RunFrames(state, 800, 600, 1000);
}

}  // namespace

BENCHMARK(BM_Frame1280x720_500SpritesAndHud)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame800x600_1000Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdl800x600_1000Copies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TileLayer200x30_1280x720_OwnSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TileLayer200x30_1280x720_Stretched)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TileLayer200x30_1280x720_Zooming)->Unit(benchmark::kMillisecond);
// This line and the next need the same counts, or main finds no partner for an entry.
BENCHMARK(BM_PeerBareSdlSprites1280x720)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerEngineSprites1280x720)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (!bench::RunInterleaved(argc, argv, 4)) return 1;
    for (const auto& [key, e] : PeerResults()) {
        if (!key.starts_with("engine/")) continue;
        // From "engine/500" this leaves "500", which serves both to find the bare entry and as the
        // sprite count for SamePixels.
        std::string n = key.substr(7);
        auto b = PeerResults().find("bare/" + n);
        if (b == PeerResults().end() || b->second.frames == 0 || e.frames == 0) continue;
        double engineMs = e.seconds * 1e3 / static_cast<double>(e.frames);
        double bareMs = b->second.seconds * 1e3 / static_cast<double>(b->second.frames);
        std::printf(
            "%s sprites at %dx%d: renderer %.2f ms, bare SDL %.2f ms, %.2fx (goal 4 ms, <= 1.30x), %s\n",
            n.c_str(), kPeerWidth, kPeerHeight, engineMs, bareMs, engineMs / bareMs,
            SamePixels(std::stoi(n)) ? "same pixels" : "PIXELS DIFFER");
    }
    return 0;
}
