// A child's world position is kept between reads, so it must follow every way
// its own position or an ancestor's transform can change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/SceneObject.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

// The objects of one case, made anew for each Change. The child hangs under parent and parent
// under root, while other stands apart as the new parent in the two SetParent cases.
struct Tree {
    SceneObject *root, *parent, *child, *other;
};

struct Change {
    const char* name;
    std::function<void(Tree&)> apply;
    Vec3 expected;  // the child's world position afterwards
};

// Before any change the parent is at (0, 2, 0) + (1, -1, 0) = (1, 1, 0), and the child's own (2,
// 1, 0.5) puts it at (3, 2, 0.5). Some rows call a setter and others write the field straight,
// because a kept position has to notice both.
TEST(SceneWorldPosition, FollowsEveryChangeOfTheObjectAndItsAncestors) {
    const std::vector<Change> changes = {
        {"nothing", [](Tree&) {}, {3, 2, 0.5f}},
        {"parent moved",
         [](Tree& t) {
             t.parent->SetLocalPosition({2, 0, 0});
         },
         {4, 3, 0.5f}},
        {"parent moved by a straight write", [](Tree& t) { t.parent->localPosition.x = 2; }, {4, 2, 0.5f}},
        {"parent turned",
         [](Tree& t) {
             // A quarter turn takes the child's offset (2, 1) to (-1, 2); added to the parent's
             // (1, 1) that is (0, 3).
             t.parent->SetLocalRotation({0, 0, 90});
         },
         {0, 3, 0.5f}},
        {"parent scaled",
         [](Tree& t) {
             // Only x is stretched: 1 + 3 * 2 = 7.
             t.parent->SetLocalScale({3, 1, 1});
         },
         {7, 2, 0.5f}},
        {"parent mirrored by a straight write", [](Tree& t) { t.parent->localScale.x = -1; }, {-1, 2, 0.5f}},
        {"root raised", [](Tree& t) { t.root->localPosition.y = 10; }, {3, 10, 0.5f}},
        {"root pushed back",
         [](Tree& t) {
             // Root's y stays 2, so this row fails only if a change of z alone is missed.
             t.root->SetLocalPosition({0, 2, 4});
         },
         {3, 2, 4.5f}},
        {"child moved",
         [](Tree& t) {
             t.child->localPosition = {0, 0, 0};
         },
         {1, 1, 0.f}},
        {"child put under another", [](Tree& t) { t.child->SetParent(t.other, false); }, {5, 1, 0.5f}},
        {"parent put under another", [](Tree& t) { t.parent->SetParent(t.other, false); }, {6, 0, 0.5f}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        engine::World world;
        Tree t;
        t.root = world.CreateObject("Root");
        t.root->localPosition = {0, 2, 0};
        t.parent = world.CreateObject("Parent", t.root);
        t.parent->localPosition = {1, -1, 0};
        t.child = world.CreateObject("Child", t.parent);
        t.child->localPosition = {2, 1, 0.5f};
        t.other = world.CreateObject("Other");
        t.other->localPosition = {3, 0, 0};
        // Positions read elsewhere first, so the tree's own were worked out last.
        (void)world.CreateObject("OtherChild", t.other)->Position();
        (void)world.CreateObject("Sibling", t.root)->Position();
        // These reads must come before the change: without them nothing would have been kept, and
        // a stale value could not show.
        ASSERT_EQ(t.child->Position(), (Vec3{3, 2, 0.5f}));
        ASSERT_EQ(t.child->Position(), (Vec3{3, 2, 0.5f})) << "read again";
        c.apply(t);
        Vec3 p = t.child->Position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f);
        // Whatever was kept, it is what working it out afresh gives, bit for bit.
        Vec3 fresh = t.child->Parent()
                         ? Vec3{t.child->Parent()->TransformPoint(t.child->localPosition.xy()).x,
                                t.child->Parent()->TransformPoint(t.child->localPosition.xy()).y, p.z}
                         : t.child->localPosition;
        // Exact on purpose, for x and y only. The z of fresh is copied from p when there is a
        // parent, so z rests on the near check above.
        EXPECT_EQ(p.x, fresh.x);
        EXPECT_EQ(p.y, fresh.y);
    }
}

}  // namespace
