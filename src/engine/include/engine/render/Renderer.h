#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldModule.h"
#include "engine/render/UnusableBorder.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class Camera;
class SpriteLibrary;
class TextCache;
class World;
class WorldPainter;
class UiPainter;

struct RendererOptions {
    bool window = false;    // false: an offscreen surface (headless runs, tests, screenshots)
    bool software = false;  // window mode: SDL's software renderer instead of an accelerated one
    bool vsync = true;
    int width = 1280, height = 720;
    bool fullScreen = false;  // window mode: full-screen desktop (F11 switches, stored under kFullScreenKey)
    static constexpr const char* kFullScreenKey = "FULLSCREEN";
    std::string title = "Hilt";
    std::string spriteDirectory;  // "" = content/sprites
    std::string font, boldFont;   // "" = the default family (engine/render/FontFiles.h)
    // Sprites glide between physics steps (MotionSmoothing). A window always
    // does it; offscreen only when asked, as it costs a pass over the sprites
    // in every step.
    bool smoothOffscreen = false;
};

struct RenderStats {
    int sprites = 0, lines = 0, particles = 0, culled = 0, placeholders = 0;
    int covered = 0;  // sprites left out whole, under opaque tiles
    int images = 0, texts = 0;
    int tiles = 0, tileCells = 0;  // tiles drawn; cells of tile layers looked at (the visible range)
};

// Draws the world through the first active camera, then the canvases on top.
// With a window it draws every frame; offscreen it draws only when a
// screenshot is due.
class Renderer : public WorldModule {
public:
    // Null (with the reason in `error`) when SDL cannot make the window or surface.
    static std::unique_ptr<Renderer> Create(World& world, const RendererOptions& options, std::string& error);
    ~Renderer() override;

    void OnPhysicsStep(float dt) override;
    void OnRender() override;
    void OnSceneUnloading() override;

    // Draws the frame into the window's back buffer or the offscreen surface.
    void Draw();
    // Written at the end of this frame's render step.
    void RequestScreenshot(const std::string& path);
    // Draws now and writes a PNG; false (logged) when it cannot be written.
    bool SaveScreenshot(const std::string& path);
    // The last drawn frame as a new surface (caller frees), or null.
    SDL_Surface* ReadPixels();

    bool HasWindow() const { return window_ != nullptr; }
    // Window mode only; stores the choice for the next start.
    void SetFullScreen(bool on);
    bool FullScreen() const { return fullScreen_; }
    bool IsSoftware() const { return software_; }
    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Sdl() const { return renderer_; }
    SDL_Surface* Surface() const { return surface_; }  // offscreen only
    SpriteLibrary& Sprites() { return *sprites_; }
    TextCache& Texts() { return *texts_; }
    int PixelWidth() const { return width_; }
    int PixelHeight() const { return height_; }
    const RenderStats& Stats() const { return stats_; }
    const std::string& PendingScreenshot() const { return pendingShot_; }
    bool SmoothsMotion() const { return window_ || options_.smoothOffscreen; }
    // A line drawn over everything at the top left; empty draws nothing.
    void SetOverlay(std::string text) { overlay_ = std::move(text); }
    const std::string& Overlay() const { return overlay_; }
    // How long the last frame waited for the display (vsync), seconds.
    double LastPresentSeconds() const { return presentSeconds_; }

private:
    Renderer(World& world, const RendererOptions& options);
    bool Init(std::string& error);
    bool WritePng(const std::string& path);
    void DrawOverlay();

    World& world_;
    RendererOptions options_;
    SDL_Window* window_ = nullptr;
    bool fullScreen_ = false;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool software_ = false;
    bool startedVideo_ = false;
    int width_ = 0, height_ = 0;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<WorldPainter> worldPainter_;
    std::unique_ptr<UiPainter> uiPainter_;
    std::string pendingShot_;
    std::string overlay_;
    double presentSeconds_ = 0;
    RenderStats stats_;
    UnusableBorder unusable_;
};

}  // namespace engine
