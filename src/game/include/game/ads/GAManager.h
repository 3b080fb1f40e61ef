#pragma once
#include "kit/singleton/Singleton.h"

namespace game {

// A placeholder kept for scenes that carry it.
class GAManager : public kit::Singleton<GAManager> {
public:
    void OnStart() override {}
};

}  // namespace game
