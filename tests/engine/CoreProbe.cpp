/*
 * Writes each engine callback as "id.call" into a single journal shared by the whole process,
 * which tests read back whole or by prefix. A probe callback updates its counters if it has any,
 * then goes through Hit, which logs and after that runs the test's hook. The journal outlives
 * every World, so a test that compares lines has to clear it first.
 */
#include "CoreProbe.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

namespace coretest {

std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

void Note(const std::string& line) {
    Journal().push_back(line);
}

std::vector<std::string> JournalOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : Journal())
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

void CoreProbe::Hit(const char* what, const Hook& hook) {
    // Logged before the hook runs, so lines the hook causes come after this one.
    if (recordCalls) Note(id + "." + what);
    if (hook) hook(*this);
}

void CoreProbe::OnFrame() {
    ++frames;
    lastDelta = engine::Time::DeltaTime();
    Hit("OnFrame", onFrame);
}

void CoreProbe::OnPhysicsStep() {
    ++physicsSteps;
    Hit("OnPhysicsStep", onPhysics);
}

CoreProbe* MakeProbe(engine::World& world, const std::string& name, engine::SceneObject* parent,
                     std::string id) {
    engine::SceneObject* o = world.CreateObject(name, parent);
    // Added after creation, so the id is set before the probe's first call.
    bool active = o->ActiveSelf();
    o->SetActive(false);
    auto* p = o->Add<CoreProbe>();
    p->id = id.empty() ? name : std::move(id);
    o->SetActive(active);
    return p;
}

}  // namespace coretest

using coretest::CoreProbe;
HILT_REGISTER(CoreProbe, engine::Behaviour) {
    t.HILT_FIELD(id).HILT_OP(Tick);
}
