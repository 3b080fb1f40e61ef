#pragma once
#include "kit/singleton/Singleton.h"

namespace game {

// The fail dialog's type, found by type to reach its presenter.
class DialogFail : public kit::Singleton<DialogFail> {};

}  // namespace game
