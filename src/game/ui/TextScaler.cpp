#include "game/ui/TextScaler.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/render/FontFiles.h"
#include "engine/render/TextCache.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "game/ui/SightSettings.h"

namespace game {

HILT_REGISTER(TextScaler, engine::Behaviour) {}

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
    if (percent_ == 100 || !OpenMeasure()) SetEnabled(false);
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
    if (!scanned_) return Scan();
    for (Tracked& t : texts_)
        if (engine::Text* text = t.text.Get(); text && text->text != t.sized) Fit(t);
}

void TextScaler::OnDestroyed() {
    texts_.clear();
    measure_.reset();
}

void TextScaler::Fit(Tracked& t) {
    engine::Text* text = t.text.Get();
    if (!text) return;
    t.sized = text->text;
    const auto* rect = text->Object()->Get<engine::UiRect>();
    if (!rect) {
        text->fontSize = std::max(1, static_cast<int>(std::lround(t.baseSize * percent_ / 100.0)));
        return;
    }
    const engine::UiRect::Rect box = rect->CanvasRect();
    text->fontSize = FitSize(*text, t.baseSize, percent_, box.w, box.h);
}

int TextScaler::FitSize(const engine::Text& text, int baseSize, int percent, float w, float h) {
    const int target = std::max(baseSize, static_cast<int>(std::lround(baseSize * percent / 100.0)));
    if (text.text.empty() || !OpenMeasure()) return target;
    const auto align = engine::TextCache::ParseAlign(text.align);
    auto lineWidth = [&](int size) {
        const engine::TextCache::Entry* e =
            measure_->cache->Get(text.text, size, text.bold, 0, align, text.font);
        return e ? e->w : 0;
    };
    auto wrappedHeight = [&](int size) {
        const int wrap = std::max(1, static_cast<int>(w));
        const engine::TextCache::Entry* e =
            measure_->cache->Get(text.text, size, text.bold, wrap, align, text.font);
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
