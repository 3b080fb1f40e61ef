#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/events/EventBus.h"
#include "kit/events/GameEvent.h"
#include "kit/events/PointsEvent.h"

namespace {

struct Ping {
    int value = 0;
};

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
    void SetUp() override { Heard().clear(); }
    void TearDown() override {
        for (auto& l : listeners) kit::EventBus<Ping>::Unregister(l.get());
    }
    PingListener* Add(const std::string& name) {
        listeners.push_back(std::make_unique<PingListener>(name));
        kit::EventBus<Ping>::Register(listeners.back().get());
        return listeners.back().get();
    }
    std::vector<std::unique_ptr<PingListener>> listeners;
};

TEST_F(EventBusTest, CallsListenersInRegistrationOrderOnce) {
    PingListener* a = Add("a");
    Add("b");
    Add("c");
    kit::EventBus<Ping>::Register(a);  // a second registration changes nothing
    kit::EventBus<Ping>::Trigger(Ping{1});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a1", "b1", "c1"}));
}

TEST_F(EventBusTest, ListenerRemovedBeforeItsTurnIsNotCalled) {
    PingListener* a = Add("a");
    Add("b");
    PingListener* c = Add("c");
    a->onHear = [c] { kit::EventBus<Ping>::Unregister(c); };
    kit::EventBus<Ping>::Trigger(Ping{1});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a1", "b1"}));
    EXPECT_EQ(kit::EventBus<Ping>::ListenerCount(), 2u);
}

TEST_F(EventBusTest, RemovingItselfOrAnEarlierListenerSkipsNobodyElse) {
    PingListener* a = Add("a");
    PingListener* b = Add("b");
    Add("c");
    b->onHear = [a, b] {
        kit::EventBus<Ping>::Unregister(b);
        kit::EventBus<Ping>::Unregister(a);
    };
    kit::EventBus<Ping>::Trigger(Ping{1});
    kit::EventBus<Ping>::Trigger(Ping{2});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a1", "b1", "c1", "c2"}));
}

TEST_F(EventBusTest, ListenerAddedDuringDispatchHearsFromTheNextOne) {
    PingListener* a = Add("a");
    a->onHear = [this, a] {
        a->onHear = nullptr;
        Add("late");
    };
    kit::EventBus<Ping>::Trigger(Ping{1});
    kit::EventBus<Ping>::Trigger(Ping{2});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a1", "a2", "late2"}));
}

TEST_F(EventBusTest, NestedDispatchKeepsOrderAndRemovalsSafe) {
    PingListener* a = Add("a");
    PingListener* b = Add("b");
    a->onHear = [a, b] {
        a->onHear = nullptr;
        kit::EventBus<Ping>::Unregister(b);
        kit::EventBus<Ping>::Trigger(Ping{9});
    };
    kit::EventBus<Ping>::Trigger(Ping{1});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a1", "a9"}));
    EXPECT_FALSE(kit::EventBus<Ping>::IsRegistered(b));
}

TEST_F(EventBusTest, DestroyedListenerLeavesTheBus) {
    Add("a");
    {
        PingListener gone("gone");
        kit::EventBus<Ping>::Register(&gone);
    }
    kit::EventBus<Ping>::Trigger(Ping{1});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a1"}));
}

TEST_F(EventBusTest, ListenToRegistersEveryKindAndStopListeningRemovesThem) {
    TwoKinds l;
    kit::ListenTo<kit::GameEvent, kit::PointsEvent>(&l);
    kit::GameEvent::Trigger(kit::GameEventType::PlayerDeath);
    kit::PointsEvent::Trigger(kit::PointsMethod::Add, 5);
    kit::StopListeningTo<kit::GameEvent, kit::PointsEvent>(&l);
    kit::GameEvent::Trigger(kit::GameEventType::Respawn);
    kit::PointsEvent::Trigger(kit::PointsMethod::Add, 7);
    EXPECT_EQ(l.games, std::vector<int>{4});
    EXPECT_EQ(l.points, std::vector<int>{5});
}

}  // namespace
