#include "engine/ui/GroupAlpha.h"

#include "engine/data/Reflect.h"

namespace engine {

HILT_REGISTER(GroupAlpha, Component) {
    t.Field("alpha", &GroupAlpha::alpha)
        .Field("blocksRaycasts", &GroupAlpha::blocksRaycasts)
        .Op("SetAlpha", &GroupAlpha::SetAlpha);
}

}  // namespace engine
