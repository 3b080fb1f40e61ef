#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/singleton/Singleton.h"

namespace game {

// The HUD in high contrast, when the player chose it: its plates solid
// black, its words pure white with a shadow. Applied before the first frame
// and again when the choice changes; switched off, everything takes back the
// look the scene gave it.
class HudContrast : public kit::Singleton<HudContrast> {
public:
    std::vector<engine::Ref<engine::Image>> plates;
    std::vector<engine::Ref<engine::Text>> texts;
    engine::Color plateColor{0.02f, 0.02f, 0.05f, 1};
    engine::Color textColor{1, 1, 1, 1};

    void Apply();
    bool Applied() const { return applied_; }

    void OnStart() override;

private:
    std::vector<engine::Color> plateColors_, textColors_;
    std::vector<bool> textShadows_;
    bool applied_ = false;
};

}  // namespace game
