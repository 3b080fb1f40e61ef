#pragma once
// A component with one field of each kind a Tiled property sets.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace leveltest {

class TiledLevelProbe : public engine::Behaviour {
public:
    int value = 0;
    float speed = 0;
    engine::Vec2 dir;
    std::string label;
    engine::Ref<engine::SceneObject> target;

    static int& Created() {
        static int n = 0;
        return n;
    }
    void OnCreate() override { ++Created(); }
};

}  // namespace leveltest
