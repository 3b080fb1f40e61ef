#include "ScreenLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>

#include "engine/core/World.h"
#include "engine/locale/Bidi.h"
#include "engine/render/FontFiles.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextShown.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTree.h"
#include "kit/ui/Slider.h"

namespace e2e {

namespace {

// Rounding of the font's pixel size and of the box to whole pixels.
constexpr float kSlack = 1.5f;
// A label on a button keeps this much room from the button's edges and from
// the button's icon, or it reads as squeezed against them.
constexpr float kLabelMargin = 8.f;

engine::SceneObject* ButtonOf(engine::SceneObject* o) {
    for (engine::SceneObject* p = o; p; p = p->Parent())
        if (p->Get<engine::Button>() || p->Get<engine::Toggle>()) return p;
    return nullptr;
}

bool Within(const engine::SceneObject* o, const engine::SceneObject* root) {
    for (; o; o = o->Parent())
        if (o == root) return true;
    return false;
}

float Gap(const engine::UiRect::Rect& a, const engine::UiRect::Rect& b) {
    float dx = std::max(a.x - (b.x + b.w), b.x - (a.x + a.w));
    float dy = std::max(a.y - (b.y + b.h), b.y - (a.y + a.h));
    return std::max(dx, dy);  // negative: they overlap
}

// The width of a text set on one line, in pixels; -1 when no font opens.
// The cache's textures are as wide as their wrap, so they cannot tell.
class LineWidths {
public:
    ~LineWidths() {
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
    }
    int Width(const engine::Text& t, const std::string& shown, int pixelSize) {
        TTF_Font* font = Font(t.font, pixelSize, t.bold);
        int w = 0, h = 0;
        if (!font) return -1;
        // Shaped as the text cache shapes it: joined letters are narrower.
        const bool rtl = engine::HasRightToLeft(shown);
        TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, rtl ? "Arab" : "Latn");
        const std::string line = rtl ? engine::RightToLeftRuns(shown) : shown;
        if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return -1;
        return w;
    }

private:
    TTF_Font* Font(const std::string& name, int pixelSize, bool bold) {
        auto key = std::make_tuple(name, pixelSize, bold);
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        engine::FontFiles files;
        if (!engine::FindFontFiles(name.empty() ? engine::kDefaultFontName : name, files))
            engine::FindFontFiles(engine::kDefaultFontName, files);
        const std::string& path = bold && !files.bold.empty() ? files.bold : files.regular;
        TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
        fonts_[key] = font;
        return font;
    }
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts_;
};

bool Seen(const engine::UiNode& n) {
    return n.alpha > 0.02f && n.rect.w > 0 && n.rect.h > 0;
}

// Somewhere on it a finger presses it: a button wholly under others (a folded
// stack, the HUD behind a dialog's backdrop) is not on show.
bool Reachable(const engine::UiNode& n) {
    constexpr int kSteps = 6;
    for (int i = 0; i < kSteps; ++i)
        for (int j = 0; j < kSteps; ++j) {
            engine::Vec2 p{n.rect.x + n.rect.w * (i + 0.5f) / kSteps,
                           n.rect.y + n.rect.h * (j + 0.5f) / kSteps};
            if (engine::UiEvents::PressTarget(p) == n.object) return true;
        }
    return false;
}

float Overlap(const engine::UiRect::Rect& a, const engine::UiRect::Rect& b) {
    float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

std::string Size(float w, float h) {
    std::ostringstream s;
    s << std::lround(w) << "x" << std::lround(h);
    return s.str();
}

}  // namespace

std::vector<LayoutFault> LayoutFaults(engine::World& world, engine::TextCache& texts) {
    std::vector<LayoutFault> faults;
    struct Pressable {
        engine::SceneObject* object;
        engine::UiRect::Rect rect;
    };
    std::vector<Pressable> pressables;
    const float scale = engine::UiScreen::Scale();
    LineWidths lines;
    struct Part {
        engine::SceneObject* object;
        engine::SceneObject* button;
        engine::UiRect::Rect rect;  // a label's ink, an icon's rect
        std::string text;
    };
    std::vector<Part> labels, icons, inks;
    std::map<engine::SceneObject*, engine::UiRect::Rect> seenRects;
    std::vector<const kit::Slider*> sliders;
    std::map<engine::SceneObject*, engine::UiRect::Rect> buttonRects;
    engine::UiTree::Visit(world, [&](const engine::UiNode& n) {
        if (!Seen(n)) return;
        if (const engine::Text* t = n.object->Get<engine::Text>(); t && t->enabled && !t->text.empty()) {
            // What the painter draws: the text in the world's language.
            const std::string shown = engine::ShownText(world, *t);
            const std::string& align = engine::ShownAlign(*t, shown);
            // Measured as the painter draws it: at the screen's pixel size,
            // wrapped at the box's width, then back in canvas units.
            const engine::UiRect::Rect& box = n.space.rect;
            int pixelSize = static_cast<int>(std::lround(t->fontSize * scale));
            int wrap = std::max(1, static_cast<int>(std::lround(box.w * scale)));
            const engine::TextCache::Entry* e =
                texts.Get(shown, pixelSize, t->bold, wrap, engine::TextCache::ParseAlign(align), t->font);
            if (e) {
                float w = e->w / scale, h = e->h / scale;
                if (w > box.w + kSlack || h > box.h + kSlack)
                    faults.push_back({"text '" + shown + "' in " + n.object->Path() + " needs " + Size(w, h) +
                                      ", has " + Size(box.w, box.h)});
                else if (lines.Width(*t, shown, pixelSize) > 0) {
                    // Where the line's ink lies on the canvas, as the painter aligns it.
                    float ink = lines.Width(*t, shown, pixelSize) / scale * std::abs(n.space.scale.x);
                    float x = align == "left"    ? n.rect.x
                              : align == "right" ? n.rect.x + n.rect.w - ink
                                                 : n.rect.x + (n.rect.w - ink) * 0.5f;
                    if (engine::SceneObject* button = ButtonOf(n.object))
                        labels.push_back({n.object, button, {x, n.rect.y, ink, n.rect.h}, shown});
                    const float inkHeight = std::min(n.rect.h, h * std::abs(n.space.scale.y));
                    inks.push_back({n.object,
                                    nullptr,
                                    {x, n.rect.y + (n.rect.h - inkHeight) * 0.5f, ink, inkHeight},
                                    shown});
                }
            }
        }
        seenRects[n.object] = n.rect;
        if (const kit::Slider* slider = n.object->Get<kit::Slider>()) sliders.push_back(slider);
        const bool isButton = n.object->Get<engine::Button>() || n.object->Get<engine::Toggle>();
        if (isButton) buttonRects[n.object] = n.rect;
        if (isButton && Reachable(n)) pressables.push_back({n.object, n.rect});
        if (!isButton && n.object->Get<engine::Image>() && !n.object->Get<engine::Text>())
            if (engine::SceneObject* button = ButtonOf(n.object))
                icons.push_back({n.object, button, n.rect, {}});
    });
    for (const Part& label : labels) {
        const engine::UiRect::Rect& b = buttonRects[label.button];
        // A caption under or beside its button is not squeezed by it.
        if (!b.Contains(label.rect.Center())) continue;
        const engine::UiRect::Rect& r = label.rect;
        float edge = std::min(r.x - b.x, b.x + b.w - (r.x + r.w));
        if (edge < kLabelMargin)
            faults.push_back({"label '" + label.text + "' in " + label.object->Path() + " is " +
                              std::to_string(std::lround(edge)) + " from its button's edge"});
        for (const Part& icon : icons)
            // An image behind the label is the button's face, not an icon beside it.
            if (icon.button == label.button && !icon.rect.Contains(r.Center()) &&
                Gap(r, icon.rect) < kLabelMargin)
                faults.push_back({"label '" + label.text + "' in " + label.object->Path() + " is " +
                                  std::to_string(std::lround(Gap(r, icon.rect))) + " from " +
                                  icon.object->Path()});
    }
    // A slider's knob hangs past its track's ends; a text beside the track
    // must stay clear of it at either end.
    for (const kit::Slider* slider : sliders) {
        engine::SceneObject* knob = slider->handle.Get();
        auto at = knob ? seenRects.find(knob) : seenRects.end();
        if (at == seenRects.end()) continue;
        for (const Part& ink : inks)
            if (!Within(ink.object, slider->Object()) && Overlap(ink.rect, at->second) > 1.f)
                faults.push_back(
                    {"text '" + ink.text + "' in " + ink.object->Path() + " is under " + knob->Path()});
    }
    for (size_t a = 0; a < pressables.size(); ++a)
        for (size_t b = a + 1; b < pressables.size(); ++b)
            if (Overlap(pressables[a].rect, pressables[b].rect) > 1.f)
                faults.push_back({"buttons " + pressables[a].object->Path() + " and " +
                                  pressables[b].object->Path() + " overlap"});
    return faults;
}

std::string Describe(const std::vector<LayoutFault>& faults) {
    std::string s;
    for (const LayoutFault& f : faults) s += "\n  " + f.what;
    return s;
}

}  // namespace e2e
