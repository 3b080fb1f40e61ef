/*
 * Controls a speech panel: its text, colours, font, marker, fading and place on the canvas. The
 * parts are separate references, and each setter skips a part that is not there, so a box without
 * an arrow or marker still works. When followWorldPosition is on, every frame moves the panel to
 * the canvas point of this object's world position.
 */
#include "kit/zones/SpeechBox.h"

#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace kit {

void SpeechBox::SetText(std::string message) {
    if (engine::Text* t = text.Get()) t->text = std::move(message);
}

void SpeechBox::ChangeColor(engine::Color panelColor, engine::Color textColor) {
    if (engine::SceneObject* p = panel.Get())
        if (engine::Image* img = p->Get<engine::Image>()) img->color = panelColor;
    // The arrow takes the panel colour so that the two look like one shape.
    if (engine::SceneObject* a = arrow.Get())
        if (engine::Image* img = a->Get<engine::Image>()) img->color = panelColor;
    if (engine::Text* t = text.Get()) t->color = textColor;
}

void SpeechBox::ButtonActive(bool shown) {
    if (engine::SceneObject* b = buttonMarker.Get()) b->SetActive(shown);
}

void SpeechBox::HideArrow() {
    if (engine::SceneObject* a = arrow.Get()) a->SetActive(false);
}

void SpeechBox::SetFontSize(int size) {
    if (engine::Text* t = text.Get(); t && size > 0) t->fontSize = size;
}

void SpeechBox::SetFont(const std::string& fontName) {
    if (engine::Text* t = text.Get(); t && !fontName.empty()) t->font = fontName;
}

// Anchors 0 to 8 run through three rows of three columns, and only the column is used: 5 % 3 is 2,
// which gives "right". Other values leave the alignment unchanged.
void SpeechBox::SetAlignment(int textAnchor) {
    static const char* kColumns[] = {"left", "center", "right"};
    if (engine::Text* t = text.Get(); t && textAnchor >= 0 && textAnchor <= 8)
        t->align = kColumns[textAnchor % 3];
}

float SpeechBox::Alpha() const {
    engine::SceneObject* p = panel.Get();
    engine::GroupAlpha* g = p ? p->Get<engine::GroupAlpha>() : nullptr;
    // A panel without a GroupAlpha counts as fully opaque.
    return g ? g->alpha : 1.f;
}

void SpeechBox::FadeTo(float alpha, float duration) {
    engine::SceneObject* p = panel.Get();
    engine::GroupAlpha* g = p ? p->Get<engine::GroupAlpha>() : nullptr;
    if (!g) return;
    if (duration <= 0) {
        g->alpha = alpha;
        return;
    }
    // The tween's callbacks can run after the group is gone, so they hold a Ref and test it on
    // each call instead of keeping the raw pointer.
    engine::Ref<engine::GroupAlpha> ref(g);
    engine::Tweens::Get().Value(
        p, [ref] { return ref ? ref->alpha : 0.f; },
        [ref](float a) {
            if (ref) ref->alpha = a;
        },
        alpha, duration);
}

void SpeechBox::FadeIn(float duration) {
    FadeTo(1, duration);
}
void SpeechBox::FadeOut(float duration) {
    FadeTo(0, duration);
}

void SpeechBox::Place() {
    if (!followWorldPosition) return;
    engine::SceneObject* p = panel.Get();
    engine::UiRect* rect = p ? p->Get<engine::UiRect>() : nullptr;
    const engine::Camera* cam = engine::Camera::Main();
    if (!rect || !cam) return;
    // Both anchors are put at the canvas origin because the position below is measured from there.
    // This overwrites anchors set elsewhere on every frame while following is on.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = cam->WorldToCanvas(Object()->Position2D());
}

void SpeechBox::OnFrame() {
    Place();
}

HILT_REGISTER(SpeechBox, engine::Behaviour) {
    t.HILT_FIELD(panel)
        .HILT_FIELD(text)
        .HILT_FIELD(arrow)
        .HILT_FIELD(buttonMarker)
        .HILT_FIELD(followWorldPosition)
        .HILT_OP(SetText)
        .HILT_OP(ButtonActive)
        .HILT_OP(HideArrow)
        .HILT_OP(SetFont)
        .HILT_OP(FadeIn)
        .HILT_OP(FadeOut);
}

}  // namespace kit
