/*
 * Owns the SDL renderer and draws a world with its UI, either into a window or into an offscreen
 * surface. Create builds everything through Init; after that OnPhysicsStep and OnRender drive it,
 * the latter handling the full screen key, drawing, a pending screenshot and the present, in that
 * order. Screenshots from both targets go through ReadPixels and WritePng.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>

#include "engine/app/AppServices.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/FontFiles.h"
#include "engine/render/ImageFile.h"
#include "engine/render/MotionSmoothing.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextCache.h"
#include "engine/render/UiPainter.h"
#include "engine/render/WorldPainter.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiScreen.h"

namespace engine {

std::unique_ptr<Renderer> Renderer::Create(World& world, const RendererOptions& options, std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer(world, options));
    if (!r->Init(error)) return nullptr;
    return r;
}

Renderer::Renderer(World& world, const RendererOptions& options) : world_(world), options_(options) {}

// The painters were given the caches, and all four were given renderer_, so they go in reverse
// order of creation before it. The software renderer draws into surface_, which therefore outlives
// it. Create also ends here when Init fails halfway, which is why each SDL handle is tested.
Renderer::~Renderer() {
    uiPainter_.reset();
    worldPainter_.reset();
    texts_.reset();
    sprites_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Renderer::Init(std::string& error) {
    width_ = std::max(1, options_.width);
    height_ = std::max(1, options_.height);
    if (options_.window) {
        // Counted by SDL: this renderer's start and stop pair up with the application's.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return error = std::string("video: ") + SDL_GetError(), false;
        // Set only after success, so the destructor never gives back a start that didn't happen.
        startedVideo_ = true;
        // SDL reads this hint when a texture is created, so it must be set before any sprite or
        // text is loaded; "1" asks for linear filtering.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width_, height_, SDL_WINDOW_RESIZABLE);
        if (!window_) return error = std::string("window: ") + SDL_GetError(), false;
        // A failed switch only logs a warning; the renderer then starts in a normal window.
        if (options_.fullScreen) SetFullScreen(true);
        Uint32 flags = options_.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
        if (options_.vsync && !options_.software) flags |= SDL_RENDERER_PRESENTVSYNC;
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (!renderer_ && !options_.software) {
            Log::Warn("renderer: no accelerated renderer (", SDL_GetError(), "); using the software one");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) return error = std::string("renderer: ") + SDL_GetError(), false;
    } else {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) return error = std::string("offscreen surface: ") + SDL_GetError(), false;
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) return error = std::string("software renderer: ") + SDL_GetError(), false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // Asked of SDL instead of taken from the options, since the fallback above may have chosen the
    // software renderer.
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG))
        Log::Warn("renderer: PNG support missing (", IMG_GetError(), ")");

    std::string dir =
        options_.spriteDirectory.empty() ? Resources::ContentPath("sprites") : options_.spriteDirectory;
    sprites_ = std::make_unique<SpriteLibrary>(renderer_, dir, software_);
    FontFiles fonts{options_.font, options_.boldFont.empty() ? options_.font : options_.boldFont};
    // A missing default font is logged but doesn't stop the start: images can still be drawn
    // without texts.
    if (options_.font.empty()) {
        std::string why;
        if (!DefaultFontFiles(fonts, why)) Log::Error("renderer: ", why, "; texts will not show");
    }
    texts_ = std::make_unique<TextCache>(renderer_, fonts.regular, fonts.bold);
    worldPainter_ = std::make_unique<WorldPainter>(renderer_, *sprites_, software_);
    uiPainter_ = std::make_unique<UiPainter>(renderer_, *sprites_, *texts_, software_);
    UiScreen::SetPixelSize(width_, height_);
    // An offscreen renderer leaves the application's screen size alone.
    if (window_) AppServices::SetScreenSize(width_, height_);
    return true;
}

void Renderer::Draw() {
    if (window_) {
        int w = 0, h = 0;
        // The output is measured in pixels, which can differ from the window's size on
        // high-density displays. A zero size is ignored, so the last usable one stays in force.
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0 &&
            (w != width_ || h != height_)) {
            width_ = w, height_ = h;
            AppServices::SetScreenSize(w, h);
        }
        unusable_.Update(window_, width_, height_);
    }
    // Repeated for each draw and before painting, so that the UI is laid out for the size this
    // frame is drawn at.
    UiScreen::SetPixelSize(width_, height_);
    stats_ = {};
    worldPainter_->Paint(world_, width_, height_, stats_);
    uiPainter_->Paint(world_, stats_);
    // Comes last so that it covers both world and UI, but before the caches end their frame, as it
    // takes its text from texts_.
    DrawOverlay();
    // SDL may queue draw calls; flushing makes sure the offscreen surface holds the finished frame
    // before its pixels are copied.
    SDL_RenderFlush(renderer_);
    texts_->EndFrame();
    sprites_->EndFrame();
}

void Renderer::SetFullScreen(bool on) {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warn("renderer: cannot switch full screen (", SDL_GetError(), ")");
        return;
    }
    // Reached only when SDL made the switch, so neither the flag nor the stored preference can
    // claim a mode that was refused.
    fullScreen_ = on;
    Prefs::Global().SetInt(RendererOptions::kFullScreenKey, on ? 1 : 0);
}

void Renderer::OnPhysicsStep(float) {
    if (SmoothsMotion()) MotionSmoothing().StepEnded(world_);
}

void Renderer::OnRender() {
    // Runs ahead of the early return, so the marks stay current in frames that aren't drawn.
    if (SmoothsMotion()) MotionSmoothing().FrameEnded(world_);
    if (window_ && Input::GetKeyDown(Key::F11)) SetFullScreen(!fullScreen_);
    // Offscreen, a frame is drawn only when a screenshot waits for it.
    if (!window_ && pendingShot_.empty()) return;
    Draw();
    // Must come before the present, after which SDL no longer guarantees what the back buffer
    // holds.
    if (!pendingShot_.empty()) {
        WritePng(pendingShot_);
        pendingShot_.clear();
    }
    if (window_) {
        // Times the present alone; with vsync on, this includes the wait for the display.
        auto start = std::chrono::steady_clock::now();
        SDL_RenderPresent(renderer_);
        presentSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

void Renderer::DrawOverlay() {
    if (overlay_.empty()) return;
    // One fortieth of the height, but at least 14: 1080 gives 27, while 480 would give 12 and gets
    // 14.
    const int size = std::max(14, height_ / 40);
    const TextCache::Entry* e = texts_->Get(overlay_, size, true, width_, TextCache::Left);
    if (!e) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 160);
    const float pad = size * 0.4f;
    SDL_FRect back{0, 0, e->w + 2 * pad, e->h + 2 * pad};
    SDL_RenderFillRectF(renderer_, &back);
    // Colour and alpha modulation stay with a texture, and this one comes from a shared cache, so
    // both are put back to plain white before the copy.
    SDL_SetTextureColorMod(e->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(e->texture, 255);
    SDL_FRect dst{pad, pad, static_cast<float>(e->w), static_cast<float>(e->h)};
    SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
}

void Renderer::OnSceneUnloading() {
    UiEvents::CancelAll();
}

void Renderer::RequestScreenshot(const std::string& path) {
    // Only the path is kept until OnRender; a second request before then replaces the first, and
    // an empty path means none is waiting.
    pendingShot_ = path;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    // Draws a fresh frame at once, without presenting it, so the caller needn't wait for OnRender.
    Draw();
    return WritePng(path);
}

// Returns a new ARGB surface that the caller must free, or null on failure.
SDL_Surface* Renderer::ReadPixels() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // The offscreen target is already in memory and can be copied directly; a window's frame has
    // to be read back from the renderer.
    if (surface_) {
        SDL_BlitSurface(surface_, nullptr, s, nullptr);
    } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool Renderer::WritePng(const std::string& path) {
    SDL_Surface* s = ReadPixels();
    if (!s) {
        Log::Error("screenshot ", path, ": cannot read the frame (", SDL_GetError(), ")");
        return false;
    }
    std::string error;
    bool ok = ImageFile::SavePng(s, path, error);
    if (!ok)
        Log::Error("screenshot ", path, ": ", error);
    else
        Log::Info("screenshot written to ", path);
    // Freed on both outcomes, as ReadPixels handed over ownership.
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
