#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace game {

// The words on a sign's panel, set per sign in the level.
class SignText : public engine::Behaviour {
public:
    std::string message;
    engine::Ref<engine::Text> text;

    void OnStart() override;
};

}  // namespace game
