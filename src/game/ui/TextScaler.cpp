#include "game/ui/TextScaler.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/data/Reflect.h"
#include "engine/render/FontFiles.h"
#include "engine/render/TextCache.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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
        texts_.push_back({t, t->fontSize, t->fontSize, {}});
        Fit(texts_.back());
    }
}

void TextScaler::OnFrame() {
    // A size chosen in the options applies at once: every text starts again from its own size.
    if (const int chosen = SightSettings::TextSize(); chosen != percent_) {
        percent_ = chosen;
        for (Tracked& t : texts_) {
            if (engine::Text* text = t.text.Get()) text->fontSize = t.applied = t.baseSize;
            t.sized.clear();
        }
    }
    if (percent_ == 100) return;
    if (!scanned_) return Scan();
    // Measured as drawn, in the player's language: a text whose shown words change is fitted again.
    for (Tracked& t : texts_) {
        engine::Text* text = t.text.Get();
        if (!text) continue;
        // A size set since by the text's own component is its new own size.
        if (text->fontSize != t.applied) t.baseSize = text->fontSize, t.sized.clear();
        if (engine::ShownText(GetWorld(), *text) != t.sized) Fit(t);
    }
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
    // A label keeps clear of its button's edges and of the icons beside it,
    // or it reads as squeezed against them.
    float left = box.x, right = box.x + box.w;
    const float centre = box.x + box.w / 2;
    for (engine::SceneObject* o = text->Object(); o; o = o->Parent()) {
        if (!o->Get<engine::Button>() && !o->Get<engine::Toggle>()) continue;
        if (const auto* b = o->Get<engine::UiRect>()) {
            const engine::UiRect::Rect face = b->CanvasRect();
            left = std::max(left, face.x + kLabelMargin);
            right = std::min(right, face.x + face.w - kLabelMargin);
        }
        std::vector<engine::Image*> images;
        o->GetAllInChildren(images, false);
        for (const engine::Image* img : images) {
            const auto* r = img->Object()->Get<engine::UiRect>();
            if (!r || img->Object() == o) continue;
            const engine::UiRect::Rect icon = r->CanvasRect();
            if (icon.Contains(box.Center())) continue;  // the face behind the label
            if (icon.x + icon.w <= centre)
                left = std::max(left, icon.x + icon.w + kLabelMargin);
            else if (icon.x >= centre)
                right = std::min(right, icon.x - kLabelMargin);
        }
        break;
    }
    // Glyphs are drawn at whole pixel sizes of the window's scale, which can
    // run a little wider than measured here.
    constexpr float kSlack = 3, kSlackShare = 0.08f;
    float w = right - left;
    if (const auto align = engine::TextCache::ParseAlign(text->align);
        align == engine::TextCache::Align::Center)
        w = 2 * std::min(centre - left, right - centre);
    w = w * (1 - kSlackShare) - kSlack;
    text->fontSize = t.applied =
        FitSize(*text, t.sized, t.baseSize, percent_, std::max(w, 1.f), box.h, box.w);
}

int TextScaler::FitSize(const engine::Text& text, const std::string& shown, int baseSize, int percent,
                        float w, float h, float boxWidth) {
    if (boxWidth < 0) boxWidth = w;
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
    // Wrapping cannot break a word: the longest must fit the width by itself.
    std::string longest;
    for (size_t at = 0; at < shown.size();) {
        const size_t end = std::min(shown.find(' ', at), shown.size());
        if (end - at > longest.size()) longest = shown.substr(at, end - at);
        at = end + 1;
    }
    auto wordFits = [&](int size) {
        const engine::TextCache::Entry* e =
            measure_->cache->Get(longest, size, text.bold, 0, align, text.font);
        return !e || e->w <= w;
    };
    // What already ran over its box at its own size keeps its own size; only
    // a text laid out on several lines at its own size may grow in height.
    const bool oneLine = lineWidth(baseSize) <= w;
    if (!oneLine && lineWidth(baseSize) <= boxWidth) return baseSize;
    if (!wordFits(baseSize)) return baseSize;
    const int roomHeight = std::max(static_cast<int>(h), wrappedHeight(baseSize));
    for (int size = target; size > baseSize; --size) {
        if (oneLine ? lineWidth(size) <= w && wrappedHeight(size) <= roomHeight
                    : wrappedHeight(size) <= roomHeight && wordFits(size))
            return size;
    }
    return baseSize;
}

}  // namespace game
