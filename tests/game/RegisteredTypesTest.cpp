#include <gtest/gtest.h>

#include "engine/data/Registry.h"

// With every layer linked, each registered type finds the base it names, so
// no component silently loses the fields of its base.
TEST(RegisteredTypes, EveryBaseIsRegistered) {
    EXPECT_EQ(engine::Registry::Get().Problems(), std::vector<std::string>{});
    for (const char* name : {"GameManagerCustom", "Coin", "PlayerControler", "HudCustom"}) {
        const engine::TypeInfo* t = engine::Registry::Get().Find(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_TRUE(t->IsA(engine::Registry::Get().Find("Behaviour"))) << name;
    }
}
