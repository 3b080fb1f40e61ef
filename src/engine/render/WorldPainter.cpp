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
    items_.reserve(1024);
}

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
    for (size_t i = 0; i < layers.size(); ++i) {
        TileLayerView* t = layers[i];
        if (t->enabled && &t->GetWorld() == &world)
            items_.push_back({t->sortingOrder, i, DrawKind::TileLayer, t});
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        bool aTiles = a.kind == DrawKind::TileLayer, bTiles = b.kind == DrawKind::TileLayer;
        if (aTiles != bTiles) return aTiles;
        return a.serial < b.serial;
    });
}

void WorldPainter::Paint(const World& world, int width, int height, RenderStats& stats) {
    Camera* cam = Camera::First(world);
    Color bg = cam ? cam->background : Color{0.1f, 0.1f, 0.12f, 1};
    paint::DrawColor(renderer_, {bg.r, bg.g, bg.b, 1});
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    float ortho = cam ? cam->HalfHeightFor(static_cast<float>(width), static_cast<float>(height)) : 5.5f;
    view_.center = cam ? cam->Object()->Position2D() : Vec2{};
    view_.halfW = width * 0.5f;
    view_.halfH = height * 0.5f;
    view_.unit = height / (2.f * ortho);
    stepShare_ = MotionSmoothing::StepShare(world.GetTime());

    tiles_.BeginFrame(view_.unit);
    Collect(world);
    for (const Item& it : items_) {
        switch (it.kind) {
            case DrawKind::TileLayer:
                tiles_.Draw(*static_cast<TileLayerView*>(it.component), view_, stats);
                break;
            case DrawKind::Sprite:
                DrawSprite(*static_cast<SpriteView*>(it.component), stats);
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

void WorldPainter::FillQuad(const Vec2 corners[4], const Color& c) {
    SDL_Color col{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{SDL_FPoint{corners[i].x, corners[i].y}, col, SDL_FPoint{0, 0}};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6);
}

void WorldPainter::DrawSprite(SpriteView& v, RenderStats& stats) {
    if (v.color.a <= 0) return;
    const SceneObject& o = *v.Object();
    const SpriteInfo* sprite = sprites_.Find(v.sprite.name, v.spriteCache);
    bool placeholder = !sprite && !v.sprite.name.empty();
    Vec2 size = v.size;
    if (size.x == 0 && size.y == 0) {
        if (sprite)
            size = sprite->WorldSize();
        else if (placeholder)
            size = {1, 1};
        else
            return;  // no sprite and no size: nothing to show
    }
    Vec3 scale = o.LossyScale();
    // Turns about y and x show as a squash of the other axis, as colliders take them.
    for (const SceneObject* p = &o; p; p = p->Parent()) {
        constexpr float kDeg = 3.14159265358979f / 180.f;
        if (p->localRotation.y != 0) scale.x *= std::cos(p->localRotation.y * kDeg);
        if (p->localRotation.x != 0) scale.y *= std::cos(p->localRotation.x * kDeg);
    }
    float w = std::abs(size.x * scale.x) * view_.unit;
    float h = std::abs(size.y * scale.y) * view_.unit;
    if (w <= 0 || h <= 0) return;
    Vec2 at = view_.ToPixel(MotionSmoothing::DrawnAt(v, stepShare_));
    if (view_.Outside(at, w + h)) {
        ++stats.culled;
        return;
    }
    bool mirrorX = v.flipX != (scale.x < 0);
    bool mirrorY = v.flipY != (scale.y < 0);
    // The pivot stays put when mirrored: the image turns around it.
    float px = (mirrorX ? 1 - v.pivot.x : v.pivot.x) * w;
    float py = (mirrorY ? v.pivot.y : 1 - v.pivot.y) * h;
    SDL_FRect dst{at.x - px, at.y - py, w, h};
    float angle = -o.RotationZ();

    if (!sprite) {
        Color c = placeholder ? paint::kPlaceholder : v.color;
        if (placeholder) ++stats.placeholders;
        float rad = angle * kPi / 180.f, cs = std::cos(rad), sn = std::sin(rad);
        Vec2 local[4] = {{-px, -py}, {w - px, -py}, {w - px, h - py}, {-px, h - py}};
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = {at.x + local[i].x * cs - local[i].y * sn, at.y + local[i].x * sn + local[i].y * cs};
        FillQuad(corners, c);
        ++stats.sprites;
        return;
    }
    if (software_ && angle == 0 && !mirrorY) {
        // Whole-pixel edges, so neighbouring tiles meet without seams.
        int x0 = static_cast<int>(std::lround(dst.x)), x1 = static_cast<int>(std::lround(dst.x + w));
        int y0 = static_cast<int>(std::lround(dst.y)), y1 = static_cast<int>(std::lround(dst.y + h));
        if (x1 <= x0 || y1 <= y0) return;
        if (SDL_Texture* copy = sprites_.Prepared(*sprite, x1 - x0, y1 - y0, mirrorX)) {
            SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
            paint::Tint(copy, v.color);
            SDL_RenderCopy(renderer_, copy, nullptr, &r);
            ++stats.sprites;
            return;
        }
    }
    paint::Tint(sprite->texture, v.color);
    if (angle == 0 && !mirrorX && !mirrorY) {
        SDL_RenderCopyF(renderer_, sprite->texture, nullptr, &dst);
    } else {
        SDL_FPoint center{px, py};
        int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, sprite->texture, nullptr, &dst, angle, &center,
                          static_cast<SDL_RendererFlip>(flip));
    }
    ++stats.sprites;
}

void WorldPainter::DrawLine(LineView& l, RenderStats& stats) {
    if (l.color.a <= 0) return;
    Vec2 a = view_.ToPixel(l.WorldStart());
    Vec2 b = view_.ToPixel(l.WorldEnd());
    Vec2 d = b - a;
    float len = d.Length();
    if (len < 0.01f) return;
    float half = std::max(0.5f, l.width * view_.unit * 0.5f);
    Vec2 n{-d.y / len * half, d.x / len * half};
    Vec2 corners[4] = {a + n, b + n, b - n, a - n};
    FillQuad(corners, l.color);
    ++stats.lines;
}

void WorldPainter::DrawParticles(ParticleBurst& p, RenderStats& stats) {
    const SpriteInfo* sprite = sprites_.Find(p.sprite.name, p.spriteCache);
    float age = p.Age();
    for (const ParticleBurst::Particle& q : p.Particles()) {
        if (age >= q.lifetime) continue;
        float t = age / q.lifetime;
        Vec2 at = view_.ToPixel(p.PositionOf(q, age));
        float s = std::max(1.f, p.size * (1 - 0.5f * t) * view_.unit);
        if (view_.Outside(at, s)) continue;
        Color c{p.color.r, p.color.g, p.color.b, p.color.a * (1 - t)};
        SDL_FRect dst{at.x - s * 0.5f, at.y - s * 0.5f, s, s};
        if (sprite) {
            paint::Tint(sprite->texture, c);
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
