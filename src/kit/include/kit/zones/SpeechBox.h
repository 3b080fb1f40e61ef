#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace kit {

// The dialogue box: a canvas whose panel (with its message text, pointer
// arrow and button marker) stands on the screen above the box object's world
// position. Fades act on the panel's GroupAlpha, so everything in it fades.
class SpeechBox : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> panel;  // UiRect, Image, GroupAlpha
    engine::Ref<engine::Text> text;
    engine::Ref<engine::SceneObject> arrow;
    engine::Ref<engine::SceneObject> buttonMarker;
    bool followWorldPosition = true;

    engine::Text* MessageText() const { return text.Get(); }
    void SetText(std::string message);
    void ChangeColor(engine::Color panelColor, engine::Color textColor);
    void ButtonActive(bool shown);
    void HideArrow();
    void SetFontSize(int size);
    // A font by name (engine Text fonts); empty keeps the box's own.
    void SetFont(const std::string& fontName);
    // A text anchor 0..8 (upper, middle, lower rows; left, centre, right columns).
    void SetAlignment(int textAnchor);
    void FadeIn(float duration);
    void FadeOut(float duration);
    float Alpha() const;

    // Puts the panel over the object's world position on the canvas.
    void Place();

    void OnStart() override { Place(); }
    void OnFrame() override;

private:
    void FadeTo(float alpha, float duration);
};

}  // namespace kit
