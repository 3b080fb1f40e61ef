#pragma once
#include "kit/singleton/Singleton.h"

namespace game {

// Switches the magnet off once it has been on for 20 seconds of frames.
class ItemManager : public kit::Singleton<ItemManager> {
public:
    static constexpr float kMagnetSeconds = 20.f;

    float time = 0;

    void OnFrame() override;
};

}  // namespace game
