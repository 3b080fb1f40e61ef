#pragma once
#include "engine/core/Handle.h"
#include "kit/singleton/Singleton.h"

namespace engine {
class Text;
}

namespace game {

// Shows the saved gold alone.
class ButtonGold : public kit::Singleton<ButtonGold> {
public:
    engine::Ref<engine::Text> textGold;

    void OnStart() override;
    void UpdateCoins();
};

}  // namespace game
