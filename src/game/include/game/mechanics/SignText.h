#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace game {

// The words on a sign's panel, set per sign in the level. "{jump}" and the
// like name that action's key and pad button as bound now, so a rebinding
// shows on the sign at once.
class SignText : public engine::Behaviour {
public:
    std::string message;
    engine::Ref<engine::Text> text;

    void OnStart() override;
    void OnFrame() override;

private:
    void Apply();

    int shownVersion_ = -1;  // of the bindings the text was filled from
};

}  // namespace game
