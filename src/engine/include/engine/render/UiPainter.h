#pragma once

struct SDL_Renderer;

namespace engine {

class Image;
class SpriteLibrary;
class Text;
class TextCache;
class World;
struct RenderStats;
struct UiNode;

// The UI pass: every canvas over the world, in UiTree order.
class UiPainter {
public:
    UiPainter(SDL_Renderer* renderer, SpriteLibrary& sprites, TextCache& texts, bool software);
    void Paint(const World& world, RenderStats& stats);

private:
    void DrawImage(const UiNode& node, Image& image, RenderStats& stats);
    void DrawText(const UiNode& node, const Text& text, RenderStats& stats);

    SDL_Renderer* renderer_;
    SpriteLibrary& sprites_;
    TextCache& texts_;
    bool software_;
    float scale_ = 1;               // screen pixels per canvas unit
    const World* world_ = nullptr;  // the one being painted
};

}  // namespace engine
