/*
 * Draws a world's UI through SDL, going over the tree node by node: each visible node with some
 * area draws its image first and its text on top. Paint stores the canvas scale and the world
 * before the walk, and DrawImage and DrawText read both, so they must run inside it. Node
 * rectangles stay in canvas units and are multiplied by the scale only when a target rectangle is
 * built.
 */
#include "engine/render/UiPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/PaintHelpers.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextShown.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTree.h"

namespace engine {

UiPainter::UiPainter(SDL_Renderer* renderer, SpriteLibrary& sprites, TextCache& texts, bool software)
    : renderer_(renderer), sprites_(sprites), texts_(texts), software_(software) {}

void UiPainter::Paint(const World& world, RenderStats& stats) {
    scale_ = UiScreen::Scale();
    world_ = &world;
    // This mode applies to the plain fills in DrawImage; textures carry a blend mode of their own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    UiTree::Visit(world, [&](const UiNode& node) {
        if (node.alpha <= 0 || node.rect.w <= 0 || node.rect.h <= 0) return;
        if (Image* img = node.object->Get<Image>(); img && img->enabled) DrawImage(node, *img, stats);
        if (Text* txt = node.object->Get<Text>(); txt && txt->enabled) DrawText(node, *txt, stats);
    });
}

void UiPainter::DrawImage(const UiNode& node, Image& image, RenderStats& stats) {
    Color c = image.color;
    if (const Button* b = node.object->Get<Button>()) c = paint::Multiply(c, b->Tint());
    c.a *= node.alpha;
    if (c.a <= 0) return;
    SDL_FRect dst{node.rect.x * scale_, node.rect.y * scale_, node.rect.w * scale_, node.rect.h * scale_};
    const SpriteInfo* sprite = sprites_.Find(image.sprite.name, image.spriteCache);
    if (!sprite) {
        // A name that finds no sprite shows as magenta at the current alpha and counts as a
        // placeholder. An empty name is a plain coloured rectangle.
        if (!image.sprite.name.empty()) c = {1, 0, 1, c.a}, ++stats.placeholders;
        paint::DrawColor(renderer_, c);
        SDL_RenderFillRectF(renderer_, &dst);
        ++stats.images;
        return;
    }
    if (image.preserveAspect && sprite->w > 0 && sprite->h > 0) {
        // The smaller ratio fits both sides: a 100x50 sprite in a 200x200 box gets k = min(2, 4) =
        // 2, so it is drawn 200x100 and moved down by 50.
        float k = std::min(dst.w / sprite->w, dst.h / sprite->h);
        float w = sprite->w * k, h = sprite->h * k;
        dst = {dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
    }
    // SDL turns clockwise for positive angles, so the sign is flipped to make a positive RotationZ
    // turn counter-clockwise.
    float angle = -node.object->RotationZ();
    bool mx = node.space.MirroredX(), my = node.space.MirroredY();
    // A prepared copy can be mirrored in x but not turned or mirrored in y, so those cases take
    // the general path below, as does a null copy.
    if (software_ && angle == 0 && !my) {
        // Both edges are rounded, not the width, so images that share an edge meet on the same
        // pixel: x 10.4 with width 5.2 covers 10 to 16.
        int x0 = static_cast<int>(std::lround(dst.x)), x1 = static_cast<int>(std::lround(dst.x + dst.w));
        int y0 = static_cast<int>(std::lround(dst.y)), y1 = static_cast<int>(std::lround(dst.y + dst.h));
        if (x1 <= x0 || y1 <= y0) return;
        if (SDL_Texture* copy = sprites_.Prepared(*sprite, x1 - x0, y1 - y0, mx)) {
            SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
            paint::Tint(copy, c);
            SDL_RenderCopy(renderer_, copy, nullptr, &r);
            ++stats.images;
            return;
        }
    }
    paint::Tint(sprite->texture, c);
    if (angle == 0 && !mx && !my) {
        SDL_RenderCopyF(renderer_, sprite->texture, nullptr, &dst);
    } else {
        int flip = (mx ? SDL_FLIP_HORIZONTAL : 0) | (my ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, sprite->texture, nullptr, &dst, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    ++stats.images;
}

void UiPainter::DrawText(const UiNode& node, const Text& text, RenderStats& stats) {
    Color c = text.color;
    c.a *= node.alpha;
    if (c.a <= 0 || text.text.empty()) return;
    const std::string& shown = ShownText(*world_, text);
    // Rendered at the canvas's pixel size and scaled with the element, so a
    // popping dialog does not re-render its text every frame.
    const UiRect::Rect& r = node.space.rect;
    int pixelSize = static_cast<int>(std::lround(text.fontSize * scale_));
    int wrap = std::max(1, static_cast<int>(std::lround(r.w * scale_)));
    TextCache::Align align = TextCache::ParseAlign(ShownAlign(text, shown));
    const TextCache::Entry* e = texts_.Get(shown, pixelSize, text.bold, wrap, align, text.font);
    if (!e) return;
    // Texture pixels go back to canvas units here, because the box is in those units until
    // ToCanvas.
    float tw = e->w / scale_, th = e->h / scale_;
    // In a box at x 10 and 100 wide, a text 40 wide starts at 10 (left), 70 (right) or 40
    // (centre).
    float x = align == TextCache::Left    ? r.x
              : align == TextCache::Right ? r.x + r.w - tw
                                          : r.x + (r.w - tw) * 0.5f;
    float y = r.y + (r.h - th) * 0.5f;
    UiRect::Rect box = node.space.ToCanvas({x, y, tw, th});
    SDL_FRect dst{box.x * scale_, box.y * scale_, box.w * scale_, box.h * scale_};
    if (text.shadow) {
        // The offset is 2.4 pixels for 40 pixel text and never below 1 before the element's own
        // scale is applied.
        float off = std::max(1.f, pixelSize * 0.06f) * std::abs(node.space.scale.y);
        SDL_FRect sh{dst.x + off, dst.y + off, dst.w, dst.h};
        // Shadow and text share one texture, so it is tinted again for each copy; the shadow goes
        // first to lie underneath.
        paint::Tint(e->texture, {0, 0, 0, c.a * 0.6f});
        SDL_RenderCopyF(renderer_, e->texture, nullptr, &sh);
    }
    paint::Tint(e->texture, c);
    SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
    ++stats.texts;
}

}  // namespace engine
