#pragma once
#include "kit/singleton/Singleton.h"

namespace game {

// The shop dialog's type, found by type to reach its presenter.
class DialogShop : public kit::Singleton<DialogShop> {
public:
    void OnStart() override {}
    void LoadData() {}
};

}  // namespace game
