#pragma once
#include "engine/scene/Component.h"

namespace game {

// Holds its place in the menu scenes; it has no behaviour yet.
class TweenGame : public engine::Behaviour {};

}  // namespace game
