/*
 * Exercises kit::EventBus with a small event type: call order, removal and registration in the
 * middle of a dispatch, nested dispatch, one bus per world, and lifetimes of listeners and worlds.
 * Listeners append their name and the event's value to one shared list, so a test compares a
 * single sequence to see who was called and when. Callbacks in onHear change the bus while Trigger
 * is running. The list must be emptied before each test, since it outlives the fixtures.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "kit/events/EventBus.h"
#include "kit/events/GameEvent.h"
#include "kit/events/PointsEvent.h"

namespace {

struct Ping {
    int value = 0;
};

// The list is a function-local static shared by every PingListener, including those outside the
// fixture, so order across two buses can be compared as well.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

struct PingListener : kit::EventListener<Ping> {
    std::string name;
    std::function<void()> onHear;
    explicit PingListener(std::string n) : name(std::move(n)) {}
    void OnEvent(const Ping& p) override {
        Heard().push_back(name + std::to_string(p.value));
        // The call is recorded before the callback runs, so whatever onHear does to the bus shows
        // up after this listener's own entry.
        if (onHear) onHear();
    }
};

struct TwoKinds : kit::EventListener<kit::GameEvent>, kit::EventListener<kit::PointsEvent> {
    std::vector<int> games, points;
    void OnEvent(const kit::GameEvent& e) override { games.push_back(static_cast<int>(e.eventType)); }
    void OnEvent(const kit::PointsEvent& e) override { points.push_back(e.points); }
};

class EventBusTest : public testing::Test {
protected:
    engine::World world;
    kit::EventBus<Ping>& bus = kit::EventBus<Ping>::Of(world);
    void SetUp() override { Heard().clear(); }
    void TearDown() override {
        for (auto& l : listeners) bus.Unregister(l.get());
    }
    PingListener* Add(const std::string& name) {
        listeners.push_back(std::make_unique<PingListener>(name));
        bus.Register(listeners.back().get());
        return listeners.back().get();
    }
    // Held by pointer so that growth of the vector does not move a listener: the bus and the tests
    // keep the raw addresses that Add hands out.
    std::vector<std::unique_ptr<PingListener>> listeners;
};

TEST_F(EventBusTest, CallsListenersInRegistrationOrderOnce) {
    PingListener* a = Add("a");
    Add("b");
    Add("c");
    bus.Register(a);  // a second registration changes nothing
    bus.Trigger(Ping{1});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a1", "b1", "c1"}));
}

TEST_F(EventBusTest, ListenerRemovedBeforeItsTurnIsNotCalled) {
    PingListener* a = Add("a");
    Add("b");
    PingListener* c = Add("c");
    // The removal happens while a is being called, before c's turn in the same dispatch, so c must
    // not hear even this event.
    a->onHear = [this, c] { bus.Unregister(c); };
    bus.Trigger(Ping{1});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a1", "b1"}));
    EXPECT_EQ(bus.ListenerCount(), 2u);
}

TEST_F(EventBusTest, RemovingItselfOrAnEarlierListenerSkipsNobodyElse) {
    PingListener* a = Add("a");
    PingListener* b = Add("b");
    Add("c");
    // Both removals shift the listeners after them while the dispatch stands at b. c must still
    // get Ping 1, and Ping 2 then reaches c alone.
    b->onHear = [this, a, b] {
        bus.Unregister(b);
        bus.Unregister(a);
    };
    bus.Trigger(Ping{1});
    bus.Trigger(Ping{2});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a1", "b1", "c1", "c2"}));
}

TEST_F(EventBusTest, ListenerAddedDuringDispatchHearsFromTheNextOne) {
    PingListener* a = Add("a");
    a->onHear = [this, a] {
        std::function<void()> self = std::exchange(a->onHear, nullptr);  // heard once, kept alive to the end
        // "late" joins while Ping 1 is under way, so its first entry is for Ping 2, after a, which
        // registered earlier.
        Add("late");
    };
    bus.Trigger(Ping{1});
    bus.Trigger(Ping{2});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a1", "a2", "late2"}));
}

TEST_F(EventBusTest, NestedDispatchKeepsOrderAndRemovalsSafe) {
    PingListener* a = Add("a");
    PingListener* b = Add("b");
    a->onHear = [this, a, b] {
        std::function<void()> self = std::exchange(a->onHear, nullptr);  // heard once, kept alive to the end
        bus.Unregister(b);
        // onHear has been emptied by now, so a hears the 9 without triggering once more; otherwise
        // the dispatch would nest without end. b, removed just before, hears neither the 9 nor the
        // outer 1.
        bus.Trigger(Ping{9});
    };
    bus.Trigger(Ping{1});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a1", "a9"}));
    EXPECT_FALSE(bus.IsRegistered(b));
}

TEST_F(EventBusTest, DestroyedListenerLeavesTheBus) {
    Add("a");
    {
        // The listener goes out of scope while still registered. Its destruction has to take it
        // off the bus, or the Trigger below would call through a dangling pointer.
        PingListener gone("gone");
        bus.Register(&gone);
    }
    bus.Trigger(Ping{1});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a1"}));
}

TEST_F(EventBusTest, ListenToRegistersEveryKindAndStopListeningRemovesThem) {
    TwoKinds l;
    kit::ListenTo<kit::GameEvent, kit::PointsEvent>(world, &l);
    kit::GameEvent::Trigger(world, kit::GameEventType::PlayerDeath);
    kit::PointsEvent::Trigger(world, kit::PointsMethod::Add, 5);
    kit::StopListeningTo<kit::GameEvent, kit::PointsEvent>(world, &l);
    kit::GameEvent::Trigger(world, kit::GameEventType::Respawn);
    kit::PointsEvent::Trigger(world, kit::PointsMethod::Add, 7);
    // The 4 is PlayerDeath cast to int. Respawn and the 7 points are raised after StopListeningTo,
    // so neither list grows.
    EXPECT_EQ(l.games, std::vector<int>{4});
    EXPECT_EQ(l.points, std::vector<int>{5});
}

TEST_F(EventBusTest, EachWorldHasItsOwnBus) {
    Add("here");
    engine::World other;
    PingListener there("there");
    kit::ListenTo<Ping>(other, &there);
    kit::Raise(other, Ping{2});
    bus.Trigger(Ping{1});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"there2", "here1"}));
    // Registering on this world's bus moves it off the other one.
    bus.Register(&there);
    kit::Raise(other, Ping{3});
    EXPECT_EQ(kit::EventBus<Ping>::Of(other).ListenerCount(), 0u);
    EXPECT_TRUE(bus.IsRegistered(&there));
    // This listener is not in the fixture's list, so TearDown would not unregister it.
    bus.Unregister(&there);
}

// Runs without the fixture, because the world has to end before the listener does; for the same
// reason it clears the shared list itself.
TEST(EventBusLifetime, ListenerThatOutlivesItsWorldIsLetGo) {
    Heard().clear();
    PingListener survivor("survivor");
    {
        engine::World world;
        kit::ListenTo<Ping>(world, &survivor);
        kit::Raise(world, Ping{1});
    }
    engine::World next;
    kit::Raise(next, Ping{2});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"survivor1"}));
}  // survivor's destructor must not reach the bus that went with its world

}  // namespace
