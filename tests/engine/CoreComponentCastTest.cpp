#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace {

struct Hearing {
    virtual ~Hearing() = default;
};
class Base : public engine::Behaviour {};
class Left : public Base {};
class Right : public Base, public Hearing {};
class Other : public engine::Behaviour {};

// Get<T> remembers per pair of classes whether one is a T; the answer must
// be the one dynamic_cast gives, whichever pair was asked first.
TEST(ComponentCast, GetFindsByClassBaseAndInterfaceWhateverWasAskedBefore) {
    engine::World w;
    engine::SceneObject* a = w.CreateObject("A");
    engine::SceneObject* b = w.CreateObject("B");
    auto* left = a->Add<Left>();
    auto* otherOnA = a->Add<Other>();
    auto* right = b->Add<Right>();
    for (int round = 0; round < 2; ++round) {  // the second round reads the table
        EXPECT_EQ(a->Get<Right>(), nullptr);
        EXPECT_EQ(a->Get<Base>(), left);
        EXPECT_EQ(a->Get<Left>(), left);
        EXPECT_EQ(a->Get<Other>(), otherOnA);
        EXPECT_EQ(a->Get<Hearing>(), nullptr);
        EXPECT_EQ(b->Get<Left>(), nullptr);
        EXPECT_EQ(b->Get<Base>(), right);
        EXPECT_EQ(b->Get<Hearing>(), static_cast<Hearing*>(right));
        EXPECT_EQ(b->Get<engine::Behaviour>(), right);
    }
    std::vector<Base*> bases;
    a->GetAll(bases);
    b->GetAll(bases);
    EXPECT_EQ(bases, (std::vector<Base*>{left, right}));
}

}  // namespace
