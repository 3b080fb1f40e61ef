// One frame into the 1280x720 offscreen software renderer: 500 sprites (a
// quarter of them mirrored, as enemies facing left are) and a HUD of images
// and texts. Reference: an SDL software renderer draws about 1,000 sprites
// at 800x600 in under 3 ms on a laptop.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteView.h"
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
    float c = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x - c, y - c) / c;
            Uint8 a = d >= 1 ? 0 : static_cast<Uint8>(255 * std::min(1.f, (1 - d) * 4));
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, r, g, b, a);
        }
    return s;
}

struct Scene {
    engine::World world;
    engine::Renderer* renderer = nullptr;
    engine::Text* timer = nullptr;

    Scene(int width, int height, int sprites) {
        engine::RendererOptions options;
        options.width = width;
        options.height = height;
        std::string error;
        renderer = world.AddModule(engine::Renderer::Create(world, options, error));
        if (!renderer) std::abort();
        renderer->Sprites().Add("bench_a", Disc(64, 230, 80, 40));
        renderer->Sprites().Add("bench_b", Disc(64, 40, 160, 230));
        renderer->Sprites().Add("bench_button", Disc(128, 255, 255, 255));

        world.CreateObject("Camera")->Add<engine::Camera>();
        engine::Random rnd(3);
        for (int i = 0; i < sprites; ++i) {
            SceneObject* o = world.CreateObject("Sprite");
            o->localPosition = {rnd.Range(-9.5f, 9.5f), rnd.Range(-5.f, 5.f), 0};
            if (i % 4 == 0) o->localScale.x = -1;
            auto* v = o->Add<engine::SpriteView>();
            v->sprite.name = i % 2 ? "bench_a" : "bench_b";
            v->sortingOrder = i % 3;
        }
        BuildHud();
    }

    SceneObject* Element(SceneObject* parent, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size) {
        SceneObject* o = world.CreateObject("Hud", parent);
        auto* r = o->Add<engine::UiRect>();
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

void RunFrames(benchmark::State& state, int width, int height, int sprites) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Scene scene(width, height, sprites);
    long frame = 0;
    for (auto _ : state) {
        // The clock changes once a second, as the HUD's does.
        if (++frame % 60 == 0) scene.timer->text = std::to_string(frame / 3600) + ":" + std::to_string(frame / 60 % 60);
        scene.renderer->Draw();
        benchmark::DoNotOptimize(scene.renderer->Surface()->pixels);
    }
    state.counters["sprites"] = scene.renderer->Stats().sprites;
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
        rects.push_back({static_cast<int>(rnd.Range(-32.f, 768.f)), static_cast<int>(rnd.Range(-32.f, 568.f)), 64, 64});
    for (auto _ : state) {
        SDL_RenderClear(r);
        for (const SDL_Rect& rc : rects) SDL_RenderCopy(r, tex, nullptr, &rc);
        SDL_RenderFlush(r);
        benchmark::DoNotOptimize(target->pixels);
    }
    SDL_DestroyTexture(tex);
    SDL_FreeSurface(disc);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

void BM_Frame1280x720_500SpritesAndHud(benchmark::State& state) { RunFrames(state, 1280, 720, 500); }
void BM_Frame800x600_1000Sprites(benchmark::State& state) { RunFrames(state, 800, 600, 1000); }

}  // namespace

BENCHMARK(BM_Frame1280x720_500SpritesAndHud)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame800x600_1000Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdl800x600_1000Copies)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
