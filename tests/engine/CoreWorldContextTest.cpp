/*
 * Exercises what a World keeps by type: context services, made on first use and destroyed after
 * the world's objects, and modules, found by their own class or by a base. The destruction order
 * is observed from inside an object that reaches for its world's journal while it goes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace {

using engine::World;

struct Journal {
    std::vector<std::string> lines;
};

// Reaches its world's journal while it goes, as the kit's listeners leave
// their buses when the world deletes them.
class Diarist : public engine::Behaviour {
public:
    std::vector<std::string>* outside = nullptr;
    void OnDestroyed() override {
        Journal& j = GetWorld().Context<Journal>();
        // Adding to the list instead of replacing it lets the copy show whether this is the same
        // journal: a freshly made one would hold just "gone".
        j.lines.push_back("gone");
        if (outside) *outside = j.lines;
    }
};

struct Ticker : engine::WorldModule {};
struct FancyTicker : Ticker {};
struct Other : engine::WorldModule {};

TEST(WorldContext, OneServicePerTypeAndWorldMadeOnFirstUse) {
    World a;
    World b;
    EXPECT_EQ(a.FindContext<Journal>(), nullptr);
    a.Context<Journal>().lines.push_back("a");
    EXPECT_EQ(&a.Context<Journal>(), a.FindContext<Journal>());
    EXPECT_EQ(a.Context<Journal>().lines, std::vector<std::string>{"a"});
    EXPECT_TRUE(b.Context<Journal>().lines.empty());
}

TEST(WorldContext, ServicesOutliveTheObjectsOfTheirWorld) {
    std::vector<std::string> seen;
    {
        // The inner block ends the world's life while seen is still alive, so the pointer handed
        // to the Diarist is valid when OnDestroyed writes through it.
        World w;
        w.Context<Journal>().lines.push_back("made");
        w.CreateObject("Diarist")->Add<Diarist>()->outside = &seen;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"made", "gone"}));
}

TEST(WorldModules, FoundByTypeOrBaseAndAddedLaterOnesAreSeen) {
    World w;
    EXPECT_EQ(w.GetModule<Ticker>(), nullptr);  // a miss is not remembered past the next add
    Other* other = w.AddModule(std::make_unique<Other>());
    // An unrelated add must not turn up as a Ticker, and this second miss must not hide the
    // FancyTicker added next.
    EXPECT_EQ(w.GetModule<Ticker>(), nullptr);
    FancyTicker* fancy = w.AddModule(std::make_unique<FancyTicker>());
    Ticker* plain = w.AddModule(std::make_unique<Ticker>());
    EXPECT_EQ(w.GetModule<Other>(), other);
    EXPECT_EQ(w.GetModule<Ticker>(), fancy);  // the first one added that is a Ticker
    EXPECT_EQ(w.GetModule<FancyTicker>(), fancy);
    EXPECT_NE(plain, nullptr);
    World empty;
    EXPECT_EQ(empty.GetModule<Other>(), nullptr);
}

}  // namespace
