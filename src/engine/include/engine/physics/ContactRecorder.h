#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/PhysicsEvent.h"

namespace engine {

// Queues Box2D's contact begin and end; nothing may touch the world from
// inside its callbacks, so delivery waits until the step is over.
class ContactRecorder : public b2ContactListener {
public:
    explicit ContactRecorder(std::vector<PhysicsEvent>& out) : out_(out) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    // Ends go here instead while a body changes type: Box2D drops and remakes
    // the body's contacts then, which is no real leave.
    void RedirectEnds(std::vector<PhysicsEvent>* sink) { ends_ = sink; }

private:
    std::vector<PhysicsEvent>& out_;
    std::vector<PhysicsEvent>* ends_ = nullptr;
};

}  // namespace engine
