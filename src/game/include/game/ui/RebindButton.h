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

    void Listen();
    void Show(const std::string& text);
};

}  // namespace game
