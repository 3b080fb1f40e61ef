#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

namespace game {

// The player's own layout of the on-screen buttons, stored in the save: a
// place for each button (by name), one size and one opacity for all. Put
// on the level HUD (and on the layout screen) with its buttons listed, it
// lays them out at start, whenever the layout is stored anew and whenever
// the window changes shape, and always keeps each button a margin inside
// the window and off the strips the display cannot use.
class TouchLayout : public engine::Behaviour {
public:
    static constexpr const char* SIZE = "TOUCH_SIZE";        // percent, absent = 100
    static constexpr const char* OPACITY = "TOUCH_OPACITY";  // percent, absent = 100
    static constexpr const char* PLACE = "TOUCH_PLACE_";     // + button name: "x,y" anchored position
    static constexpr const char* REVISION = "TOUCH_LAYOUT_REV";
    static constexpr int kMinSize = 60, kMaxSize = 150, kMinOpacity = 30, kMaxOpacity = 100;
    static constexpr float kMargin = 16;  // canvas units from the window's edges

    std::vector<engine::Ref<engine::SceneObject>> buttons;

    static int Size();
    static int Opacity();
    static void SetSize(int percent);
    static void SetOpacity(int percent);
    // False when nothing (or nothing readable) is stored for the button.
    static bool StoredPlace(const std::string& button, engine::Vec2& out);
    static void StorePlace(const std::string& button, engine::Vec2 anchored);
    // How far the unusable strips move a button anchored as `button` is: by
    // the strip along each edge it is anchored to.
    static engine::Vec2 InsetShift(const engine::UiRect& button);
    // `place` for the button, moved as little as it takes to keep it the
    // margin inside the window and off its unusable strips.
    static engine::Vec2 KeptInside(engine::UiRect& button, engine::Vec2 place);
    // Back to the scene's own layout.
    static void Reset(const std::vector<std::string>& buttonNames);

    void OnStart() override;
    void OnFrame() override;
    // Lays the buttons out now.
    void Apply();
    // The scene's own place of a listed button (before any stored one).
    bool DefaultPlace(const engine::SceneObject& button, engine::Vec2& out) const;

private:
    struct Default {
        engine::Ref<engine::SceneObject> button;
        engine::Vec2 place, size;
        float alpha = 1;
    };
    std::vector<Default> defaults_;
    int revision_ = -1;
    float opacity_ = 1;
    engine::Vec2 canvas_;
    engine::UiScreen::Insets insets_;
};

}  // namespace game
