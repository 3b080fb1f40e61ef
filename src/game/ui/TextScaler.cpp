#include "game/ui/TextScaler.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/render/FontFiles.h"
#include "engine/render/TextCache.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextShown.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "game/ui/SightSettings.h"

namespace game {

HILT_REGISTER(TextScaler, engine::Behaviour) {}

namespace {
constexpr float kLabelMargin = 10;
}  // namespace

// A small software renderer of its own: the words are measured the way they
// are drawn, with or without a window.
struct TextScaler::Measure {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::TextCache> cache;
    ~Measure() {
        cache.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

TextScaler::TextScaler() = default;
TextScaler::~TextScaler() = default;

bool TextScaler::OpenMeasure() {
    if (measure_) return measure_->cache != nullptr;
    measure_ = std::make_unique<Measure>();
    engine::FontFiles files;
    if (!engine::FindFontFiles(engine::kDefaultFontName, files)) return false;
    measure_->surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    if (!measure_->surface) return false;
    measure_->renderer = SDL_CreateSoftwareRenderer(measure_->surface);
    if (!measure_->renderer) return false;
    measure_->cache = std::make_unique<engine::TextCache>(measure_->renderer, files.regular, files.bold);
    return true;
}

void TextScaler::OnStart() {
    percent_ = SightSettings::TextSize();
}

// On the first frame, once every start has made what it makes (the options'
// rows among them).
void TextScaler::Scan() {
    scanned_ = true;
    std::vector<engine::Text*> found;
    Object()->GetAllInChildren(found, true);
    for (engine::Text* t : found) {
        texts_.push_back({t, t->fontSize, {}});
        Fit(texts_.back());
    }
}

void TextScaler::OnFrame() {
    // A size chosen in the options applies at once: every text starts again from its own size.
    if (const int chosen = SightSettings::TextSize(); chosen != percent_) {
        percent_ = chosen;
        for (Tracked& t : texts_) {
            if (engine::Text* text = t.text.Get()) text->fontSize = t.baseSize;
            t.sized.clear();
        }
    }
    if (percent_ == 100) return;
    if (!scanned_) return Scan();
    // Measured as drawn, in the player's language: a text whose shown words change is fitted again.
    for (Tracked& t : texts_)
        if (engine::Text* text = t.text.Get(); text && engine::ShownText(GetWorld(), *text) != t.sized)
            Fit(t);
}

void TextScaler::OnDestroyed() {
    texts_.clear();
    measure_.reset();
}

void TextScaler::Fit(Tracked& t) {
    engine::Text* text = t.text.Get();
    if (!text) return;
    t.sized = engine::ShownText(GetWorld(), *text);
    const auto* rect = text->Object()->Get<engine::UiRect>();
    if (!rect) {
        text->fontSize = std::max(1, static_cast<int>(std::lround(t.baseSize * percent_ / 100.0)));
        return;
    }
    const engine::UiRect::Rect box = rect->CanvasRect();
    float w = box.w;
    // A label keeps clear of its button's edges, or it reads as squeezed against them.
    for (engine::SceneObject* o = text->Object(); o; o = o->Parent())
        if (o->Get<engine::Button>() || o->Get<engine::Toggle>()) {
            if (const auto* b = o->Get<engine::UiRect>()) {
                const engine::UiRect::Rect face = b->CanvasRect();
                w = std::min(box.x + box.w, face.x + face.w - kLabelMargin) -
                    std::max(box.x, face.x + kLabelMargin);
            }
            break;
        }
    text->fontSize = FitSize(*text, t.sized, t.baseSize, percent_, std::max(w, 1.f), box.h);
}

int TextScaler::FitSize(const engine::Text& text, const std::string& shown, int baseSize, int percent,
                        float w, float h) {
    const int target = std::max(baseSize, static_cast<int>(std::lround(baseSize * percent / 100.0)));
    if (shown.empty() || !OpenMeasure()) return target;
    const auto align = engine::TextCache::ParseAlign(text.align);
    auto lineWidth = [&](int size) {
        const engine::TextCache::Entry* e = measure_->cache->Get(shown, size, text.bold, 0, align, text.font);
        return e ? e->w : 0;
    };
    auto wrappedHeight = [&](int size) {
        const int wrap = std::max(1, static_cast<int>(w));
        const engine::TextCache::Entry* e =
            measure_->cache->Get(shown, size, text.bold, wrap, align, text.font);
        return e ? e->h : 0;
    };
    // What already ran over its box at its own size keeps its own size.
    const bool oneLine = lineWidth(baseSize) <= w;
    const int roomHeight = std::max(static_cast<int>(h), wrappedHeight(baseSize));
    for (int size = target; size > baseSize; --size) {
        if (oneLine ? lineWidth(size) <= w && wrappedHeight(size) <= roomHeight
                    : wrappedHeight(size) <= roomHeight)
            return size;
    }
    return baseSize;
}

}  // namespace game
