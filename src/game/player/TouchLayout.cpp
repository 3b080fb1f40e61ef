/*
 * Keeps the player's size, opacity and places for the touch buttons in the prefs and lays the
 * buttons out from them. The static setters store a value and raise a revision number; an instance
 * sees the change in its next frame and runs Apply. Apply starts from the defaults taken in
 * OnStart, so running it again does not add up. Places are stored without the shift for unusable
 * screen edges, which is added when a button is placed.
 */
#include "game/player/TouchLayout.h"

#include <algorithm>
#include <cstdio>

#include "engine/data/Reflect.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

namespace game {

HILT_REGISTER(TouchLayout, engine::Behaviour) {
    t.HILT_FIELD(buttons).HILT_OP(Apply);
}

namespace {

// Every stored change must end here, since the layouts watch this number and not the single keys.
void Bump() {
    engine::Prefs& prefs = engine::Prefs::Global();
    prefs.SetInt(TouchLayout::REVISION, prefs.GetInt(TouchLayout::REVISION) + 1);
}

}  // namespace

int TouchLayout::Size() {
    int v = engine::Prefs::Global().GetInt(SIZE, 100);
    // Clamped on reading too, so an out-of-range number already in the prefs cannot give an
    // unusable size.
    return std::clamp(v, kMinSize, kMaxSize);
}

int TouchLayout::Opacity() {
    int v = engine::Prefs::Global().GetInt(OPACITY, 100);
    return std::clamp(v, kMinOpacity, kMaxOpacity);
}

void TouchLayout::SetSize(int percent) {
    engine::Prefs::Global().SetInt(SIZE, std::clamp(percent, kMinSize, kMaxSize));
    Bump();
}

void TouchLayout::SetOpacity(int percent) {
    engine::Prefs::Global().SetInt(OPACITY, std::clamp(percent, kMinOpacity, kMaxOpacity));
    Bump();
}

bool TouchLayout::StoredPlace(const std::string& button, engine::Vec2& out) {
    const std::string text = engine::Prefs::Global().GetString(PLACE + button);
    float x = 0, y = 0;
    char tail = 0;
    // The extra %c catches leftovers: "12.5,-40" fills two values and is taken, "12.5,-40x" fills
    // three and is refused.
    if (text.empty() || std::sscanf(text.c_str(), "%f,%f%c", &x, &y, &tail) != 2) return false;
    // Written as a negated range so that NaN, which fails every comparison, is refused too. On a
    // refusal the output is untouched and the caller keeps its default.
    if (!(x > -1e5f && x < 1e5f && y > -1e5f && y < 1e5f)) return false;
    out = {x, y};
    return true;
}

void TouchLayout::StorePlace(const std::string& button, engine::Vec2 anchored) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f,%.1f", anchored.x, anchored.y);
    engine::Prefs::Global().SetString(PLACE + button, buf);
    Bump();
}

void TouchLayout::Reset(const std::vector<std::string>& buttonNames) {
    engine::Prefs& prefs = engine::Prefs::Global();
    for (const std::string& name : buttonNames) prefs.DeleteKey(PLACE + name);
    prefs.DeleteKey(SIZE);
    prefs.DeleteKey(OPACITY);
    Bump();
}

void TouchLayout::OnStart() {
    for (const auto& ref : buttons) {
        engine::SceneObject* b = ref.Get();
        auto* r = b ? b->Get<engine::UiRect>() : nullptr;
        if (!r) continue;
        const engine::Image* img = b->Get<engine::Image>();
        // Must be taken before the first Apply, which overwrites place, size and alpha. Buttons
        // without a UiRect are left out of the layout.
        defaults_.push_back({ref, r->anchoredPosition, r->sizeDelta, img ? img->color.a : 1.f});
    }
    Apply();
}

void TouchLayout::OnFrame() {
    // A changed window or changed insets also call for a new layout, as both move the edges that
    // buttons are held to.
    if (engine::Prefs::Global().GetInt(REVISION) != revision_ ||
        engine::UiScreen::CanvasSize().x != canvas_.x || engine::UiScreen::CanvasSize().y != canvas_.y ||
        !(engine::UiScreen::UnusableInsets() == insets_)) {
        Apply();
        return;
    }
    // The HUD recolours a button (the knife one, dimmed without knives) as a whole.
    if (opacity_ < 1)
        for (const Default& d : defaults_)
            if (engine::SceneObject* b = d.button.Get())
                if (auto* img = b->Get<engine::Image>()) img->color.a = d.alpha * opacity_;
}

bool TouchLayout::DefaultPlace(const engine::SceneObject& button, engine::Vec2& out) const {
    for (const Default& d : defaults_)
        if (d.button.Get() == &button) return out = d.place, true;
    return false;
}

engine::Vec2 TouchLayout::InsetShift(const engine::UiRect& r) {
    const engine::UiScreen::Insets in = engine::UiScreen::UnusableInsets();
    const float ax = (r.anchorMin.x + r.anchorMax.x) / 2, ay = (r.anchorMin.y + r.anchorMax.y) / 2;
    // The shift follows the anchor: with 40 unusable units on the left, a left-anchored button
    // moves 40, a centred one 20 and a right-anchored one 0.
    return {in.left * (1 - ax) - in.right * ax, in.top * (1 - ay) - in.bottom * ay};
}

engine::Vec2 TouchLayout::KeptInside(engine::UiRect& r, engine::Vec2 place) {
    const engine::Vec2 canvas = engine::UiScreen::CanvasSize();
    const engine::UiScreen::Insets in = engine::UiScreen::UnusableInsets();
    const float left = kMargin + in.left, top = kMargin + in.top;
    const float right = canvas.x - kMargin - in.right, bottom = canvas.y - kMargin - in.bottom;
    // The place is set on the rect first because CanvasRect measures the button where it stands;
    // the caller then assigns the corrected result.
    r.anchoredPosition = place;
    // Anchored places are canvas units, so an overhang moves it back as it is.
    const engine::UiRect::Rect at = r.CanvasRect();
    // A button at x 5 with the left limit at 12 gets +7; one that reaches 20 past the right limit
    // gets -20.
    const float dx = std::max(left - at.x, 0.f) - std::max(at.x + at.w - right, 0.f);
    const float dy = std::max(top - at.y, 0.f) - std::max(at.y + at.h - bottom, 0.f);
    return {place.x + dx, place.y + dy};
}

void TouchLayout::Apply() {
    revision_ = engine::Prefs::Global().GetInt(REVISION);
    canvas_ = engine::UiScreen::CanvasSize();
    insets_ = engine::UiScreen::UnusableInsets();
    const float size = static_cast<float>(Size()) / 100.f;
    const float opacity = opacity_ = static_cast<float>(Opacity()) / 100.f;
    for (const Default& d : defaults_) {
        engine::SceneObject* b = d.button.Get();
        auto* r = b ? b->Get<engine::UiRect>() : nullptr;
        if (!r) continue;
        engine::Vec2 place = d.place;
        // The result can be ignored: without a valid stored place the default stays in the
        // variable.
        StoredPlace(b->name, place);
        // Size comes before KeptInside, which measures the rect and would otherwise use the old
        // size.
        r->sizeDelta = d.size * size;
        if (auto* img = b->Get<engine::Image>()) img->color.a = d.alpha * opacity;
        // Places are kept as if the whole window could be used; each button moves
        // off the unusable strips along with the edges it is anchored to, so
        // buttons keep their places among themselves.
        r->anchoredPosition = KeptInside(*r, place + InsetShift(*r));
    }
}

}  // namespace game
