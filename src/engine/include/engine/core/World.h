#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Random.h"
#include "engine/core/ScratchStack.h"
#include "engine/core/Time.h"
#include "engine/core/TypeSlot.h"
#include "engine/core/WorldContext.h"
#include "engine/core/WorldModule.h"
#include "engine/scene/SceneObject.h"
#include "engine/sched/Scheduler.h"

namespace engine {

class Prefs;
class Project;
class Scenes;
class Tweens;

// Owns the objects of every loaded scene and runs the frame:
//  1 input  2 pending starts  3 physics steps (behaviours, modules)
//  4 frame steps  5 scheduler  6 tweens  7 destroys and scene load
//  8 end of frame (prefs commit)  9 render.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world whose frame is running, else the newest one alive. Only for
    // the static facades (Time, Scenes, Tweens, sequence waits, singleton
    // Instance()) that the game calls without a component at hand; code
    // that has a component uses its GetWorld().
    static World& Current();
    static World* CurrentOrNull();

    void Frame(float unscaledDt);

    // Objects.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Made inactive and detached from callbacks until ActivateTree; loaders use it.
    SceneObject* CreateDetached(std::string name);
    void ActivateTree(SceneObject* root, SceneObject* parent) { ActivateTrees({root}, parent); }
    void ActivateTrees(const std::vector<SceneObject*>& roots, SceneObject* parent);
    void Destroy(SceneObject* obj);
    void Destroy(SceneObject* obj, float delay);
    void DestroyComponent(Component* c);
    void KeepAcrossLoads(SceneObject* obj);
    const std::vector<SceneObject*>& Roots() const { return roots_; }

    // Queries over active objects of the loaded scenes, in scene order.
    SceneObject* FindByName(std::string_view name) const;
    SceneObject* FindByTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllByTag(std::string_view tag) const;
    SceneObject* FindByPath(std::string_view path) const;
    // Objects being destroyed are left out, as by the name and tag queries.
    // A type marked kOnePerLevel is read from the announced ones instead.
    template <class T>
    T* FindFirst() const {
        if constexpr (requires { T::kOnePerLevel; }) return Announced<T>();
        T* found = nullptr;
        Walk([&](SceneObject* o) {
            if (!o->IsDestroying()) found = o->Get<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        Walk([&](SceneObject* o) {
            if (!o->IsDestroying()) o->GetAll(out);
            return true;
        });
        return out;
    }
    // Calls fn for every active object in scene order while it returns true.
    template <class Fn>
    void Walk(Fn&& fn) const {
        for (SceneObject* r : roots_)
            if (r->ActiveInHierarchy() && !WalkFrom(r, fn)) return;
    }

    // One-per-level components (the level's bounds) announce themselves
    // while active, so finding one never walks the scene, whatever order the
    // level was built in. The earliest announced that is still live wins.
    template <class T>
    T* Announced() const {
        return static_cast<T*>(FirstAnnounced(TypeSlot::Of<T>()));
    }
    template <class T>
    void Announce(T& c, bool active) {
        SetAnnounced(TypeSlot::Of<T>(), c, active);
    }

    // Systems.
    TimeState& GetTime() { return time_; }
    const TimeState& GetTime() const { return time_; }
    Scheduler& GetScheduler() { return scheduler_; }
    Tweens& GetTweens() { return *tweens_; }
    Scenes& GetScenes() { return *scenes_; }
    // The process's project and preferences unless the world was given others.
    Project& GetProject() { return *project_; }
    void SetProject(Project& project) { project_ = &project; }
    Prefs& GetPrefs() { return *prefs_; }
    void SetPrefs(Prefs& prefs) { prefs_ = &prefs; }
    // Seeded once per run; gameplay draws from here so replays repeat.
    // What a level draws (enemies, drops): seeded afresh at every scene load,
    // so a level plays the same whatever was played before it.
    Random& GetRandom() { return random_; }
    // What the session draws (ad odds): seeded once, never reset by a load.
    Random& GetSessionRandom() { return sessionRandom_; }
    void SeedRandom(uint64_t seed);
    uint64_t RandomSeed() const { return randomSeed_; }
    // Services of the layers above, one per type (see WorldContext).
    template <class S>
    S& Context() {
        return context_.Get<S>();
    }
    template <class S>
    S* FindContext() const {
        return context_.Find<S>();
    }
    // The first module that is an M, or null. Each type is looked up once
    // and then read from a table.
    template <class M>
    M* GetModule() const {
        const size_t id = TypeSlot::Of<M>();
        if (id < moduleByType_.size() && moduleByType_[id].known)
            return static_cast<M*>(moduleByType_[id].module);
        M* found = nullptr;
        for (auto& m : modules_)
            if ((found = dynamic_cast<M*>(m.get()))) break;
        CacheModule(id, found);
        return found;
    }
    template <class M>
    M* AddModule(std::unique_ptr<M> m) {
        M* raw = m.get();
        modules_.push_back(std::move(m));
        static_cast<WorldModule*>(raw)->OnAttached(*this);
        ForgetMissingModules();
        if (!GetModule<M>()) CacheModule(TypeSlot::Of<M>(), raw);
        return raw;
    }
    const std::vector<std::unique_ptr<WorldModule>>& Modules() const { return modules_; }

    // The scene id new objects are put in (0 is "kept across loads").
    uint32_t CurrentSceneId() const { return currentSceneId_; }
    void SetCurrentSceneId(uint32_t id) { currentSceneId_ = id; }
    // Deletes every object of the given scene now (scene loader only).
    void UnloadScene(uint32_t sceneId);
    void DeleteAllObjects();

    size_t ObjectCount() const { return objects_.size(); }
    // Changes whenever an object becomes active or inactive, or is deleted:
    // a component that found nothing in the scene searches again only then.
    uint64_t ActivationVersion() const { return activationVersion_; }
    size_t ActiveBehaviourCount() const;
    bool InFrame() const { return inFrame_; }

    // Objects whose transform or layer was written since the last call,
    // recorded only once a module asked for them (the physics).
    void TrackWrites() { trackWrites_ = true; }
    void TakeWritten(std::vector<Ref<SceneObject>>& out);

    // Watched objects report when they move (through the setters or their
    // body), when they or a parent are re-parented or switched on or off, are
    // destroyed, or when one of their components is added, goes, or is
    // switched on or off. An object is watched while its count is above 0.
    // TakeWatchedChanges hands out each changed object once, as a Ref that
    // reads empty if it has since gone; one reader drains it.
    void Watch(SceneObject& o) { ++o.watchers_; }
    void Unwatch(SceneObject& o) {
        if (o.watchers_) --o.watchers_;
    }
    void TakeWatchedChanges(std::vector<Ref<SceneObject>>& out);
    bool HasWatchedChanges() const { return !watchedChanges_.empty(); }

    // Engine-internal: behaviour list bookkeeping.
    void AwakenComponent(Component* c);
    void EnableBehaviour(Behaviour* b);
    void DisableBehaviour(Behaviour* b);

private:
    template <class Fn>
    static bool WalkFrom(SceneObject* o, Fn& fn) {
        if (!fn(o)) return false;
        for (SceneObject* c : o->Children())
            if (c->ActiveInHierarchy() && !WalkFrom(c, fn)) return false;
        return true;
    }
    void SetParentInternal(SceneObject* o, SceneObject* parent);
    void SetActiveInternal(SceneObject* o, bool active);
    void RunStarts();
    void RunPhysics();
    void RunFrameSteps();
    void ProcessDestroys();
    void CompactList();
    void JoinLists(Behaviour* b);
    void LeaveLists(Behaviour* b);
    void SetActiveRecursive(SceneObject* o, bool parentActive, std::vector<SceneObject*>& changed);
    void ActivateChanged(const std::vector<SceneObject*>& changed);
    void DeactivateChanged(const std::vector<SceneObject*>& changed);
    void MarkDestroying(SceneObject* o);
    static void SetSceneId(SceneObject* o, uint32_t sceneId);
    void DeleteObject(SceneObject* o);
    void Detach(SceneObject* o);
    Component* FirstAnnounced(size_t type) const;
    void SetAnnounced(size_t type, Component& c, bool active);
    void CacheModule(size_t id, WorldModule* m) const;
    void ForgetMissingModules();

    struct ModuleEntry {
        WorldModule* module = nullptr;
        bool known = false;
    };

    friend class SceneObject;
    TimeState time_;
    Scheduler scheduler_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Scenes> scenes_;
    std::vector<std::unique_ptr<WorldModule>> modules_;
    mutable std::vector<ModuleEntry> moduleByType_;
    std::vector<std::vector<Ref<Component>>> announced_;
    WorldContext context_;
    Project* project_;
    Prefs* prefs_;
    Random random_;
    Random sessionRandom_{0x5e55'1011ULL};
    uint64_t randomSeed_ = Random::DefaultSeed;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    // Started, enabled and active behaviours that take the step, in the order
    // they were switched on; left entries are null until compacted.
    std::vector<Behaviour*> stepList_;
    std::vector<Behaviour*> frameList_;
    size_t listedCount_ = 0;
    std::vector<Behaviour*> startQueue_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<SceneObject>> written_;
    bool trackWrites_ = false;
    std::vector<Ref<SceneObject>> watchedChanges_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    ScratchStack<SceneObject*> objectScratch_;
    ScratchStack<Ref<Component>> componentScratch_;
    bool listDirty_ = false;
    bool inFrame_ = false;
    int iterating_ = 0;
    uint32_t currentSceneId_ = 1;
    uint64_t activationVersion_ = 0;
    World* previous_ = nullptr;
};

}  // namespace engine
