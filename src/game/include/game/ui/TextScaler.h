#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace engine {
class TextCache;
}

namespace game {

// The player's text size for every text under this object (a canvas): each
// grows to the chosen size, or as far toward it as its box allows, measured
// as it is drawn (its words in the player's language, in its font), so
// nothing spills out. A text whose shown words change is measured again, and
// a size chosen anew applies at once. At 100% it only watches the setting.
class TextScaler : public engine::Behaviour {
public:
    TextScaler();
    ~TextScaler() override;

    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

    // The size `text`, showing `shown`, takes at `percent` of `baseSize` with
    // `w` x `h` to fill, in a box `boxWidth` wide (`w` when not given).
    int FitSize(const engine::Text& text, const std::string& shown, int baseSize, int percent, float w,
                float h, float boxWidth = -1);

private:
    struct Tracked {
        engine::Ref<engine::Text> text;
        int baseSize = 0;
        int applied = 0;    // the size it was given here
        std::string sized;  // the words its size was worked out for
    };
    void Scan();
    void Fit(Tracked& t);
    bool OpenMeasure();

    int percent_ = 100;
    bool scanned_ = false;
    std::vector<Tracked> texts_;
    struct Measure;
    std::unique_ptr<Measure> measure_;
};

}  // namespace game
