#pragma once
#include "engine/scene/Component.h"

namespace game {

// Marks the desert boss's fire bullet; what it does on contact is its template's.
class BulletBossDesert : public engine::Behaviour {};

}  // namespace game
