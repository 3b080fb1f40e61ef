#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "kit/events/EventBus.h"

namespace kit {

// An item was picked: its object's name, the item and who picked it.
struct PickedItemEvent {
    std::string itemName;
    engine::Ref<engine::SceneObject> item;
    engine::Ref<engine::SceneObject> picker;
};

}  // namespace kit
