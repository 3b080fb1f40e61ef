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
// with the font it is drawn in, so nothing spills out. A text that changes
// is measured again. At 100% it does nothing at all.
class TextScaler : public engine::Behaviour {
public:
    TextScaler();
    ~TextScaler() override;

    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

    // The size `text` takes at `percent` of `baseSize` in a box `w` x `h`.
    int FitSize(const engine::Text& text, int baseSize, int percent, float w, float h);

private:
    struct Tracked {
        engine::Ref<engine::Text> text;
        int baseSize = 0;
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
