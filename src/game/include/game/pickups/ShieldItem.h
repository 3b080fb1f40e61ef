#pragma once
#include "kit/items/Pickup.h"

namespace game {

// A shield pickup: only the pick sound, effect and disappearance of any pickup.
class ShieldItem : public kit::Pickup {};

}  // namespace game
