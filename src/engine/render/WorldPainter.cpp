/*
 * Draws the sprites, lines, particles and tile layers of one world in a single sorted order. Paint
 * sets up the view, collects and sorts the items, gathers what the tile layers cover, and clears
 * the background unless opaque pictures already fill it. For sprites, Place works out the geometry
 * and CopySprite draws it. The first sprites are placed early by BottomCovers, and their results
 * in bottom_ match items_ index for index, so items_ must not change between that call and the
 * drawing loop.
 */
#include "engine/render/WorldPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineView.h"
#include "engine/render/MotionSmoothing.h"
#include "engine/render/PaintHelpers.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteView.h"
#include "engine/tiled/TileLayerView.h"

namespace engine {

using paint::ToByte;

WorldPainter::WorldPainter(SDL_Renderer* renderer, SpriteLibrary& sprites, bool software)
    : renderer_(renderer), sprites_(sprites), software_(software), tiles_(renderer, sprites, software) {
    // The list is refilled for each frame and keeps its memory, so up to 1024 items need no
    // growth.
    items_.reserve(1024);
}

// The draw lists are not split by world, so each component is checked against the one being
// painted. Disabled components and bursts that are not playing are left out here and cost nothing
// later.
void WorldPainter::Collect(const World& world) {
    items_.clear();
    for (const DrawList::Entry& e : DrawList::Entries(DrawKind::Sprite)) {
        auto* v = static_cast<SpriteView*>(e.component);
        if (v->enabled && &v->GetWorld() == &world)
            items_.push_back({v->sortingOrder, e.slot->serial, DrawKind::Sprite, v});
    }
    for (const DrawList::Entry& e : DrawList::Entries(DrawKind::Line)) {
        auto* l = static_cast<LineView*>(e.component);
        if (l->enabled && &l->GetWorld() == &world)
            items_.push_back({l->sortingOrder, e.slot->serial, DrawKind::Line, l});
    }
    for (const DrawList::Entry& e : DrawList::Entries(DrawKind::Particles)) {
        auto* p = static_cast<ParticleBurst*>(e.component);
        if (p->enabled && &p->GetWorld() == &world && p->IsPlaying())
            items_.push_back({p->sortingOrder, e.slot->serial, DrawKind::Particles, p});
    }
    const std::vector<TileLayerView*>& layers = TileLayerView::Active();
    // Tile layers use their place in the active list as the serial, which settles ties between
    // layers of equal order.
    for (size_t i = 0; i < layers.size(); ++i) {
        TileLayerView* t = layers[i];
        if (t->enabled && &t->GetWorld() == &world)
            items_.push_back({t->sortingOrder, i, DrawKind::TileLayer, t});
    }
    // At equal order tile layers go below everything else, so a layer's index is never compared
    // with a draw list serial: at order 3, layer 5 still comes before sprite 2. std::sort does not
    // keep equal items in place, so the serial is needed to hold ties steady from frame to frame.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        bool aTiles = a.kind == DrawKind::TileLayer, bTiles = b.kind == DrawKind::TileLayer;
        if (aTiles != bTiles) return aTiles;
        return a.serial < b.serial;
    });
}

void WorldPainter::Paint(const World& world, int width, int height, RenderStats& stats) {
    Camera* cam = Camera::First(world);
    // Without a camera the view is centred on a default Vec2 and shows 5.5 world units above and
    // below it. The unit is pixels per world unit: a height of 1100 with 5.5 gives 1100 / 11 =
    // 100.
    float ortho = cam ? cam->HalfHeightFor(static_cast<float>(width), static_cast<float>(height)) : 5.5f;
    view_.center = cam ? cam->Object()->Position2D() : Vec2{};
    view_.halfW = width * 0.5f;
    view_.halfH = height * 0.5f;
    view_.unit = height / (2.f * ortho);
    // Place uses this share to find where a sprite is drawn, so it has to be set before
    // BottomCovers runs.
    stepShare_ = MotionSmoothing::StepShare(world.GetTime());

    tiles_.BeginFrame(view_.unit);
    Collect(world);
    // The cover must be complete before the first sprite is drawn, since a sprite asks it about
    // tiles that come later in the order.
    cover_.Clear();
    for (const Item& it : items_)
        if (it.kind == DrawKind::TileLayer)
            tiles_.AddCover(*static_cast<TileLayerView*>(it.component), view_, cover_);
    // Under a picture that fills the view the clear would never show.
    if (!BottomCovers(width, height, stats)) {
        Color bg = cam ? cam->background : Color{0.1f, 0.1f, 0.12f, 1};
        // The camera's own background alpha is ignored; the clear is given full alpha.
        paint::DrawColor(renderer_, {bg.r, bg.g, bg.b, 1});
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        switch (it.kind) {
            case DrawKind::TileLayer:
                tiles_.Draw(*static_cast<TileLayerView*>(it.component), view_, stats);
                break;
            case DrawKind::Sprite:
                // These sprites were already placed by BottomCovers. Placing them again would
                // repeat the work and count culled ones twice.
                if (i < bottom_.size()) {
                    if (bottom_[i].shown)
                        CopySprite(bottom_[i], static_cast<SpriteView*>(it.component)->color, it.order,
                                   stats);
                } else {
                    DrawSprite(*static_cast<SpriteView*>(it.component), it.order, stats);
                }
                break;
            case DrawKind::Line:
                DrawLine(*static_cast<LineView*>(it.component), stats);
                break;
            case DrawKind::Particles:
                DrawParticles(*static_cast<ParticleBurst*>(it.component), stats);
                break;
            default:
                break;
        }
    }
}

// Returns true when the opaque sprites at the start of the order fill the whole view. It stops at
// the first item that is not a sprite, is not shown or is not solid, because anything after that
// could have background showing beneath it.
bool WorldPainter::BottomCovers(int width, int height, RenderStats& stats) {
    bottom_.clear();
    // The opaque pictures at the start of the order, side by side from the left.
    std::vector<std::pair<int, int>>& spans = spans_;
    spans.clear();
    for (const Item& it : items_) {
        if (it.kind != DrawKind::Sprite) break;
        // The entry is added even if the sprite turns out hidden or not solid, which keeps the
        // indexes in step with items_ and tells Paint not to place it again.
        Placed& p = bottom_.emplace_back();
        p.shown = Place(*static_cast<SpriteView*>(it.component), p, stats);
        if (!p.shown || !p.solid) break;
        if (p.rect.y <= 0 && p.rect.y + p.rect.h >= height) spans.push_back({p.rect.x, p.rect.x + p.rect.w});
    }
    // Sorted by left edge, the spans can be joined in one pass. For a width of 800, spans -10 to
    // 400 and 400 to 810 reach 810 and cover the view; if the second began at 401, the gap would
    // stop the loop at 400.
    std::sort(spans.begin(), spans.end());
    int reached = 0;
    for (auto [a, b] : spans) {
        if (a > reached) break;
        reached = std::max(reached, b);
    }
    return reached >= width;
}

// Fills p for CopySprite and returns whether there is something to draw. It returns false for a
// fully transparent colour, a missing size, a scaled side of zero, a sprite outside the view, or
// one that rounds to no pixels.
bool WorldPainter::Place(SpriteView& v, Placed& p, RenderStats& stats) {
    p = {};
    if (v.color.a <= 0) return false;
    const SceneObject& o = *v.Object();
    const SpriteInfo* sprite = sprites_.Find(v.sprite.name, v.spriteCache);
    p.placeholder = !sprite && !v.sprite.name.empty();
    Vec2 size = v.size;
    // A size of zero on both axes means the sprite's natural size. A named sprite that is not
    // found gets one world unit square, so that its placeholder can be seen.
    if (size.x == 0 && size.y == 0) {
        if (sprite)
            size = sprite->WorldSize();
        else if (p.placeholder)
            size = {1, 1};
        else
            return false;  // no sprite and no size: nothing to show
    }
    // LossyScale multiplies scales only, so the turns of the object and each parent are folded in
    // below. A turn of 60 degrees about y halves the width; 180 degrees makes it negative, which
    // ends up as a mirrored picture.
    Vec3 scale = o.LossyScale();
    // Turns about y and x show as a squash of the other axis, as colliders take them.
    for (const SceneObject* q = &o; q; q = q->Parent()) {
        constexpr float kDeg = 3.14159265358979f / 180.f;
        if (q->localRotation.y != 0) scale.x *= std::cos(q->localRotation.y * kDeg);
        if (q->localRotation.x != 0) scale.y *= std::cos(q->localRotation.x * kDeg);
    }
    float w = std::abs(size.x * scale.x) * view_.unit;
    float h = std::abs(size.y * scale.y) * view_.unit;
    if (w <= 0 || h <= 0) return false;
    Vec2 at = view_.ToPixel(MotionSmoothing::DrawnAt(v, stepShare_));
    // The margin w + h is never shorter than the picture's diagonal, so it allows for any rotation
    // about a pivot inside the picture.
    if (view_.Outside(at, w + h)) {
        ++stats.culled;
        return false;
    }
    p.sprite = sprite;
    // A flip and a negative scale cancel each other out.
    p.mirrorX = v.flipX != (scale.x < 0);
    p.mirrorY = v.flipY != (scale.y < 0);
    // The pivot stays put when mirrored: the image turns around it.
    p.pivot = {(p.mirrorX ? 1 - v.pivot.x : v.pivot.x) * w, (p.mirrorY ? v.pivot.y : 1 - v.pivot.y) * h};
    // The pivot's y runs upward while pixels run downward: an unmirrored pivot y of 0 becomes h,
    // so the picture stands on the point.
    p.dst = {at.x - p.pivot.x, at.y - p.pivot.y, w, h};
    p.angle = -o.RotationZ();
    const bool fullAlpha = paint::ToByte(v.color.a) == 255;
    // Without a sprite solid stays false, so a plain rectangle ends the run in BottomCovers and is
    // drawn blended.
    if (!sprite) return true;
    if (software_ && p.angle == 0 && !p.mirrorY) {
        // Whole-pixel edges, so neighbouring tiles meet without seams.
        int x0 = static_cast<int>(std::lround(p.dst.x)), x1 = static_cast<int>(std::lround(p.dst.x + w));
        int y0 = static_cast<int>(std::lround(p.dst.y)), y1 = static_cast<int>(std::lround(p.dst.y + h));
        if (x1 <= x0 || y1 <= y0) return false;
        p.copy = sprites_.Prepared(*sprite, x1 - x0, y1 - y0, p.mirrorX);
        if (p.copy) {
            p.rect = {x0, y0, x1 - x0, y1 - y0};
            p.solid = sprite->opaque && fullAlpha;
            return true;
        }
    }
    // The software renderer turns, mirrors and stretches through scratch
    // images that a clip would cut differently: there only copies are solid.
    if (!software_ && p.angle == 0 && sprite->opaque && fullAlpha) {
        p.solid = true;
        // The clips in CopySprite are cut from this rectangle, so it is rounded outward, 10.4 to
        // 20.2 becoming 10 to 21; rounding inward would trim the picture's edge.
        int x0 = static_cast<int>(std::floor(p.dst.x)), y0 = static_cast<int>(std::floor(p.dst.y));
        int x1 = static_cast<int>(std::ceil(p.dst.x + w)), y1 = static_cast<int>(std::ceil(p.dst.y + h));
        p.rect = {x0, y0, x1 - x0, y1 - y0};
    }
    return true;
}

// The two triangles share the diagonal from corner 0 to corner 2, so the corners must be given in
// order around the outline.
void WorldPainter::FillQuad(const Vec2 corners[4], const Color& c) {
    SDL_Color col{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{SDL_FPoint{corners[i].x, corners[i].y}, col, SDL_FPoint{0, 0}};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6);
}

void WorldPainter::DrawSprite(SpriteView& v, int order, RenderStats& stats) {
    Placed p;
    if (Place(v, p, stats)) CopySprite(p, v.color, order, stats);
}

void WorldPainter::CopySprite(const Placed& p, const Color& color, int order, RenderStats& stats) {
    if (!p.sprite) {
        Color c = p.placeholder ? paint::kPlaceholder : color;
        if (p.placeholder) ++stats.placeholders;
        // With y running down, this rotation turns clockwise for a positive angle, as SDL does for
        // textures, so a plain rectangle and a sprite with the same transform line up.
        float rad = p.angle * kPi / 180.f, cs = std::cos(rad), sn = std::sin(rad);
        const float w = p.dst.w, h = p.dst.h, px = p.pivot.x, py = p.pivot.y;
        const Vec2 at{p.dst.x + px, p.dst.y + py};
        // The corners are taken relative to the pivot, so the turn leaves the pivot where it is.
        Vec2 local[4] = {{-px, -py}, {w - px, -py}, {w - px, h - py}, {-px, h - py}};
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = {at.x + local[i].x * cs - local[i].y * sn, at.y + local[i].x * sn + local[i].y * cs};
        FillQuad(corners, c);
        ++stats.sprites;
        return;
    }
    SDL_Texture* texture = p.copy ? p.copy : p.sprite->texture;
    paint::Tint(texture, color);
    // Opaque tiles drawn later fill part of a large picture: only the rest of it is drawn.
    clips_.clear();
    // Large means at least an eighth of the view: 60000 pixels or more at 800x600. The 64-bit
    // products keep big rectangles from overflowing.
    const bool large = int64_t(p.rect.w) * p.rect.h * 8 >= int64_t(view_.halfW) * int64_t(view_.halfH) * 4;
    if (p.solid && large && !cover_.Empty()) {
        SDL_Rect screen{0, 0, static_cast<int>(2 * view_.halfW + 0.5f),
                        static_cast<int>(2 * view_.halfH + 0.5f)};
        SDL_Rect area;
        if (!SDL_IntersectRect(&p.rect, &screen, &area)) return;
        cover_.Uncovered(area, order, clips_);
        // No pieces left means the picture is fully hidden. The return is needed because an empty
        // clips_ means "draw without a clip" further down.
        if (clips_.empty()) {
            ++stats.covered;
            return;
        }
    }
    // An opaque texture at full alpha looks the same without blending. Blending is switched back
    // on after the copies, since the same texture may next be drawn with a lower alpha.
    if (p.solid) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // One pass per uncovered piece, or a single unclipped pass when there are none.
    const size_t passes = std::max<size_t>(1, clips_.size());
    for (size_t k = 0; k < passes; ++k) {
        if (!clips_.empty()) SDL_RenderSetClipRect(renderer_, &clips_[k]);
        // A prepared copy already has its final size and mirroring, so it needs neither stretch
        // nor flip.
        if (p.copy) {
            SDL_RenderCopy(renderer_, p.copy, nullptr, &p.rect);
        } else if (p.angle == 0 && !p.mirrorX && !p.mirrorY) {
            SDL_RenderCopyF(renderer_, texture, nullptr, &p.dst);
        } else {
            int flip = (p.mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (p.mirrorY ? SDL_FLIP_VERTICAL : 0);
            // The pivot is relative to dst; with a null one SDL would turn the picture around its
            // centre.
            SDL_RenderCopyExF(renderer_, texture, nullptr, &p.dst, p.angle, &p.pivot,
                              static_cast<SDL_RendererFlip>(flip));
        }
    }
    // The clip belongs to the renderer and would otherwise cut whatever is drawn next.
    if (!clips_.empty()) SDL_RenderSetClipRect(renderer_, nullptr);
    if (p.solid) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++stats.sprites;
}

void WorldPainter::DrawLine(LineView& l, RenderStats& stats) {
    if (l.color.a <= 0) return;
    Vec2 a = view_.ToPixel(l.WorldStart());
    Vec2 b = view_.ToPixel(l.WorldEnd());
    Vec2 d = b - a;
    float len = d.Length();
    // A line this short has no usable direction, and the division by len below would blow up.
    if (len < 0.01f) return;
    // Half a pixel to each side keeps thin lines at least one pixel wide.
    float half = std::max(0.5f, l.width * view_.unit * 0.5f);
    // The direction turned by 90 degrees and scaled to half the width: from (0,0) to (10,0) with
    // half 2 it is (0,2), so the quad spans y -2 to 2.
    Vec2 n{-d.y / len * half, d.x / len * half};
    Vec2 corners[4] = {a + n, b + n, b - n, a - n};
    FillQuad(corners, l.color);
    ++stats.lines;
}

void WorldPainter::DrawParticles(ParticleBurst& p, RenderStats& stats) {
    const SpriteInfo* sprite = sprites_.Find(p.sprite.name, p.spriteCache);
    float age = p.Age();
    for (const ParticleBurst::Particle& q : p.Particles()) {
        // Besides finished particles this skips those with a zero lifetime, so the division below
        // is by a positive number.
        if (age >= q.lifetime) continue;
        float t = age / q.lifetime;
        Vec2 at = view_.ToPixel(p.PositionOf(q, age));
        // Particles shrink to half size and fade to nothing: halfway through, the size is 75% and
        // the alpha 50%. The size never drops below one pixel.
        float s = std::max(1.f, p.size * (1 - 0.5f * t) * view_.unit);
        if (view_.Outside(at, s)) continue;
        Color c{p.color.r, p.color.g, p.color.b, p.color.a * (1 - t)};
        SDL_FRect dst{at.x - s * 0.5f, at.y - s * 0.5f, s, s};
        if (sprite) {
            paint::Tint(sprite->texture, c);
            // Software mode leaves out the spin and draws a plain stretched copy.
            if (software_)
                SDL_RenderCopyF(renderer_, sprite->texture, nullptr, &dst);
            else
                SDL_RenderCopyExF(renderer_, sprite->texture, nullptr, &dst, q.spin * age, nullptr,
                                  SDL_FLIP_NONE);
        } else {
            paint::DrawColor(renderer_, c);
            SDL_RenderFillRectF(renderer_, &dst);
        }
        ++stats.particles;
    }
}

}  // namespace engine
