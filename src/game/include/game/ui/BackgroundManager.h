#pragma once
#include <vector>

#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

// Shows one of `backgrounds`, picked with the seeded random source, on the
// object's sprite view or UI image. An empty list leaves the picture as it is.
class BackgroundManager : public engine::Behaviour {
public:
    std::vector<engine::SpriteName> backgrounds;

    void OnStart() override;
};

}  // namespace game
