// Must not compile: the registration names a base that Coin does not derive from.
#include "engine/data/Reflect.h"

namespace probe {
class Pickup : public engine::Behaviour {};
class Coin : public engine::Behaviour {
public:
    int value = 1;
};
}  // namespace probe

HILT_REGISTER(probe::Coin, probe::Pickup) {
    t.HILT_FIELD(value);
}
