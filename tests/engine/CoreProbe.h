#pragma once
// A behaviour that writes every engine call it gets into one shared journal,
// with optional actions to run at each of them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Component.h"

namespace coretest {

std::vector<std::string>& Journal();
void Note(const std::string& line);
// The journal lines that start with prefix (e.g. "A." for one probe).
std::vector<std::string> JournalOf(const std::string& prefix);

class CoreProbe : public engine::Behaviour {
public:
    using Hook = std::function<void(CoreProbe&)>;
    std::string id = "P";
    Hook onCreate, onEnabled, onStart, onFrame, onPhysics, onDisabled, onDestroyed, onSpawned, onReturned;
    bool recordCalls = true;  // off: only Tick and Tock are written
    int frames = 0;
    int physicsSteps = 0;
    float lastDelta = -1;

    void OnCreate() override { Hit("OnCreate", onCreate); }
    void OnEnabled() override { Hit("OnEnabled", onEnabled); }
    void OnStart() override { Hit("OnStart", onStart); }
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDisabled() override { Hit("OnDisabled", onDisabled); }
    void OnDestroyed() override { Hit("OnDestroyed", onDestroyed); }
    void OnSpawned() override { Hit("OnSpawned", onSpawned); }
    void OnReturned() override { Hit("OnReturned", onReturned); }

    // Targets for delayed and repeated calls.
    void Tick() { Note(id + ".Tick"); }
    void Tock() { Note(id + ".Tock"); }

private:
    void Hit(const char* what, const Hook& hook);
};

// An object named `name` with one probe whose id is `id` (defaults to name).
CoreProbe* MakeProbe(engine::World& world, const std::string& name, engine::SceneObject* parent = nullptr,
                     std::string id = "");

}  // namespace coretest
