#pragma once
#include "kit/singleton/Singleton.h"

namespace game {

// The pause dialog's type, found by type to reach its presenter.
class DialogPause : public kit::Singleton<DialogPause> {};

}  // namespace game
