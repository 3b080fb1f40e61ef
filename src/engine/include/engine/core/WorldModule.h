#pragma once

namespace engine {

class World;

// An engine system that takes part in the frame (physics, input, rendering,
// audio, preferences). Modules run in the order they were added.
class WorldModule {
public:
    virtual ~WorldModule() = default;
    // Once, when added to its world.
    virtual void OnAttached(World& /*world*/) {}
    // Step 1: poll devices or the input script.
    virtual void OnInput() {}
    // Step 3, once per fixed step, after the behaviours' physics steps.
    virtual void OnPhysicsStep(float /*dt*/) {}
    // Step 8: after destroys and scene loads.
    virtual void OnEndOfFrame() {}
    // Step 9.
    virtual void OnRender() {}
    // Before the objects of the outgoing scene are deleted.
    virtual void OnSceneUnloading() {}
    // After a scene finished loading and its objects are active.
    virtual void OnSceneLoaded() {}
};

}  // namespace engine
