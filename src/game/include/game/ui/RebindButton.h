#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace game {

// One slot of one action on the options panel: a click makes the panel wait
// for the next key (or pad button) to put there.
class RebindButton : public engine::Behaviour {
public:
    std::string action;
    int slot = 0;
    bool pad = false;
    engine::Ref<engine::Text> label;
    // The words the slot says while it waits are longer than a key's name.
    int promptFontSize = 15;

    void Listen();
    void Show(const std::string& text);
    void ShowPrompt(const std::string& text);

private:
    int labelFontSize_ = 0;  // the label's own size, known from its first change
};

}  // namespace game
