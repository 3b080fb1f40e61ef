/*
 * Owns the scene objects and drives their whole life: creation, activation, per-frame calls and
 * deletion. Activation changes are first collected over a subtree, then turned into callbacks,
 * which add behaviours to the start queue or the step and frame lists. Frame runs the phases in a
 * fixed order, and Destroy only marks and queues, leaving deletion to a late phase. Callbacks may
 * change nearly everything, so lists are nulled rather than erased while in use, and state is
 * checked again after each call.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/data/Project.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {
World* gCurrent = nullptr;
}

// Needs a live world, since the pointer is not checked; CurrentOrNull is for callers that may run
// without one.
World& World::Current() {
    return *gCurrent;
}
World* World::CurrentOrNull() {
    return gCurrent;
}

World::World()
    : tweens_(std::make_unique<Tweens>()),
      scenes_(std::make_unique<Scenes>(*this)),
      project_(&Project::Get()),
      prefs_(&Prefs::Global()) {
    // Worlds nest: the newest becomes current, and its destructor hands the place back to this
    // one.
    previous_ = gCurrent;
    gCurrent = this;
}

// The dying world is made current so that last callbacks reach it. Afterwards the previous world
// returns, or, if some other world was current, that one stays.
World::~World() {
    World* outer = gCurrent;
    gCurrent = this;
    // Objects go first, while the scheduler, tweens and modules their last calls may use still
    // exist.
    DeleteAllObjects();
    scheduler_.Clear();
    tweens_.reset();
    context_.Clear();
    moduleByType_.clear();
    modules_.clear();
    scenes_.reset();
    gCurrent = outer == this ? previous_ : outer;
}

// A null module is stored too, as a known miss, until ForgetMissingModules clears it.
void World::CacheModule(size_t id, WorldModule* m) const {
    if (id >= moduleByType_.size()) moduleByType_.resize(id + 1);
    moduleByType_[id] = {m, true};
}

Component* World::FirstAnnounced(size_t type) const {
    if (type >= announced_.size()) return nullptr;
    for (const Ref<Component>& r : announced_[type])
        if (Component* c = r.Get(); c && !c->IsDestroyQueued() && !c->Object()->IsDestroying()) return c;
    return nullptr;
}

void World::SetAnnounced(size_t type, Component& c, bool active) {
    if (type >= announced_.size()) announced_.resize(type + 1);
    auto& list = announced_[type];
    // Removing the component's own entry along with dead ones prevents duplicates; announcing
    // again moves it to the end, which matters to FirstAnnounced.
    std::erase_if(list, [&](const Ref<Component>& r) { return !r || r.Get() == &c; });
    if (active) list.emplace_back(&c);
}

void World::ForgetMissingModules() {
    // A type found before stays found (first match wins); a miss may now hit.
    for (ModuleEntry& e : moduleByType_)
        if (!e.module) e.known = false;
}

void World::DeleteAllObjects() {
    // Objects made by the last calls of the deleted ones go too.
    for (int round = 0; round < 8 && !roots_.empty(); ++round) {
        // A copy is needed because DeleteObject takes each root out of roots_.
        std::vector<SceneObject*> roots = roots_;
        for (SceneObject* r : roots) MarkDestroying(r);
        for (SceneObject* r : roots) DeleteObject(r);
    }
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    CompactList();
}

// The new object is owned by the world but is in no hierarchy and gets no activation callbacks
// until ActivateTrees attaches it.
SceneObject* World::CreateDetached(std::string name) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this));
    SceneObject* o = owned.get();
    o->name = std::move(name);
    o->sceneId_ = currentSceneId_;
    // The slot must always equal the index in objects_, as DeleteObject uses it to remove the
    // object without a search.
    o->slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    return o;
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    SceneObject* o = CreateDetached(std::move(name));
    ActivateTree(o, parent);
    return o;
}

void World::ActivateTrees(const std::vector<SceneObject*>& roots, SceneObject* parent) {
    // Every built tree is attached first, so all of their OnCreates run
    // before any OnEnabled, as one load.
    ScratchStack<SceneObject*>::Lease changed(objectScratch_);
    for (SceneObject* root : roots) {
        ScratchStack<SceneObject*>::Lease stack(objectScratch_);
        stack->push_back(root);
        while (!stack->empty()) {
            SceneObject* o = stack->back();
            stack->pop_back();
            o->attached_ = true;
            // Starting from inactive makes SetActiveRecursive report every object that should be
            // active as changed, and so get its callbacks.
            o->activeInHierarchy_ = false;
            for (SceneObject* c : o->children_) stack->push_back(c);
        }
        root->parent_ = parent;
        if (parent) {
            parent->children_.push_back(root);
            SetSceneId(root, parent->sceneId_);
        } else {
            roots_.push_back(root);
        }
    }
    for (SceneObject* root : roots)
        SetActiveRecursive(root, parent ? parent->activeInHierarchy_ : true, *changed);
    ActivateChanged(*changed);
}

// An object is active only if it and all its ancestors are. Only real changes are collected,
// parents before children: switching on a parent whose child is itself switched off reports the
// parent alone. No callbacks run here, so the tree can't change during the walk.
void World::SetActiveRecursive(SceneObject* o, bool parentActive, std::vector<SceneObject*>& changed) {
    bool now = parentActive && o->activeSelf_ && !o->destroying_;
    if (now != o->activeInHierarchy_) {
        o->activeInHierarchy_ = now;
        if (!now) ++o->activationEpoch_;
        o->NoteChanged();
        changed.push_back(o);
    }
    for (SceneObject* c : o->children_) SetActiveRecursive(c, now, changed);
}

void World::ActivateChanged(const std::vector<SceneObject*>& changed) {
    ++activationVersion_;
    // Every OnCreate of the newly active objects runs before any OnEnabled.
    // Components added from inside an OnCreate are awakened by Add itself.
    ScratchStack<Ref<Component>>::Lease toActivate(componentScratch_);
    // References are gathered before any callback, because a callback may add components or delete
    // the ones listed here.
    for (SceneObject* o : changed)
        for (auto& c : o->components_)
            if (!c->destroyQueued_) toActivate->emplace_back(c.get());
    for (auto& ref : *toActivate) {
        Component* c = ref.Get();
        if (c && !c->created_ && !c->destroyQueued_ && c->Object()->activeInHierarchy_) {
            // Set before the call, so that a nested activation from inside OnCreate can't create
            // the component twice.
            c->created_ = true;
            c->OnCreate();
        }
    }
    for (auto& ref : *toActivate) {
        Component* c = ref.Get();
        // An earlier callback may have destroyed this component or switched its object off, so
        // nothing from the gathering pass is taken for granted.
        if (!c || !c->created_ || c->destroyQueued_ || !c->Object()->activeInHierarchy_) continue;
        c->OnActivation(true);
        if (c->IsBehaviour()) {
            auto* b = static_cast<Behaviour*>(c);
            if (b->enabled_ && b->Object()->activeInHierarchy_) EnableBehaviour(b);
        }
    }
}

// Undoes ActivateChanged in the opposite order: OnDisabled comes before OnActivation(false).
// Components that never had OnCreate are left out.
void World::DeactivateChanged(const std::vector<SceneObject*>& changed) {
    ++activationVersion_;
    ScratchStack<Ref<Component>>::Lease list(componentScratch_);
    for (SceneObject* o : changed)
        for (auto& c : o->components_)
            if (c->created_ && !c->destroyQueued_) list->emplace_back(c.get());
    for (auto& ref : *list) {
        Component* c = ref.Get();
        if (!c || c->destroyQueued_) continue;
        if (c->IsBehaviour()) {
            auto* b = static_cast<Behaviour*>(c);
            if (b->enabled_) DisableBehaviour(b);
        }
        c->OnActivation(false);
    }
}

// Brings one component up to the state of its object. OnCreate runs here even if the object is
// inactive; only activation and enabling depend on that.
void World::AwakenComponent(Component* c) {
    if (!c->created_) {
        c->created_ = true;
        c->OnCreate();
    }
    if (!c->Object()->activeInHierarchy_ || c->destroyQueued_) return;
    c->OnActivation(true);
    if (c->IsBehaviour()) {
        auto* b = static_cast<Behaviour*>(c);
        if (b->enabled_) EnableBehaviour(b);
    }
}

// The first time, a behaviour goes to the start queue and joins the lists only after OnStart. Once
// started, it joins them at once.
void World::EnableBehaviour(Behaviour* b) {
    b->OnEnabled();
    if (!b->IsActiveAndEnabled()) return;  // switched off again inside OnEnabled
    if (!b->started_) {
        // Switching off and on again before RunStarts must not queue it twice.
        if (!b->inStartQueue_) {
            b->inStartQueue_ = true;
            startQueue_.push_back(b);
        }
    } else {
        JoinLists(b);
    }
}

// A start queue entry is left in place; RunStarts drops it on finding the behaviour disabled.
void World::DisableBehaviour(Behaviour* b) {
    LeaveLists(b);
    b->OnDisabled();
}

// The stored indexes let LeaveLists find the entries without a search. A behaviour that wants
// neither call is still counted as listed.
void World::JoinLists(Behaviour* b) {
    if (b->listed_) return;
    b->listed_ = true;
    ++listedCount_;
    if (!b->noPhysicsStep_) {
        b->stepIndex_ = static_cast<int32_t>(stepList_.size());
        stepList_.push_back(b);
    }
    if (!b->noFrame_) {
        b->frameIndex_ = static_cast<int32_t>(frameList_.size());
        frameList_.push_back(b);
    }
}

void World::LeaveLists(Behaviour* b) {
    if (!b->listed_) return;
    b->listed_ = false;
    --listedCount_;
    if (b->stepIndex_ >= 0) {
        // Nulled rather than erased, so that a loop running over the list keeps its positions.
        // CompactList closes the gap later.
        stepList_[b->stepIndex_] = nullptr;
        b->stepIndex_ = -1;
        listDirty_ = true;
    }
    if (b->frameIndex_ >= 0) {
        frameList_[b->frameIndex_] = nullptr;
        b->frameIndex_ = -1;
        listDirty_ = true;
    }
}

namespace {
// Keeps the order and renumbers: [A, null, B] becomes [A, B], and B's index goes from 2 to 1. The
// write position never passes the read position, so one vector is enough.
void Compact(std::vector<Behaviour*>& list, int32_t Behaviour::*index) {
    size_t keep = 0;
    for (Behaviour* b : list) {
        if (!b) continue;
        b->*index = static_cast<int32_t>(keep);
        list[keep++] = b;
    }
    list.resize(keep);
}
}  // namespace

void World::CompactList() {
    // Closing gaps during a step or frame loop would shift entries under it and make it skip some.
    if (!listDirty_ || iterating_ > 0) return;
    Compact(stepList_, &Behaviour::stepIndex_);
    Compact(frameList_, &Behaviour::frameIndex_);
    listDirty_ = false;
}

size_t World::ActiveBehaviourCount() const {
    return listedCount_;
}

// Under a parent, the subtree takes over the parent's scene; moved to the top level, it keeps the
// scene it had.
void World::SetParentInternal(SceneObject* o, SceneObject* parent) {
    Detach(o);
    o->parent_ = parent;
    if (parent) {
        parent->children_.push_back(o);
        SetSceneId(o, parent->sceneId_);
    } else {
        roots_.push_back(o);
    }
    if (!o->attached_) return;
    ScratchStack<SceneObject*>::Lease changed(objectScratch_);
    SetActiveRecursive(o, parent ? parent->activeInHierarchy_ : true, *changed);
    if (changed->empty()) return;
    // One move can only switch the subtree one way, so the state of its top object tells which
    // callbacks are due.
    if (o->activeInHierarchy_)
        ActivateChanged(*changed);
    else
        DeactivateChanged(*changed);
}

void World::Detach(SceneObject* o) {
    auto& list = o->parent_ ? o->parent_->children_ : roots_;
    auto it = std::find(list.begin(), list.end(), o);
    if (it != list.end()) list.erase(it);
    o->parent_ = nullptr;
}

// For an object not yet attached only the flag is stored, and ActivateTrees applies it. Under an
// inactive parent nothing changes in the hierarchy, so no callbacks run.
void World::SetActiveInternal(SceneObject* o, bool active) {
    if (o->activeSelf_ == active) return;
    o->activeSelf_ = active;
    if (!o->attached_) return;
    ScratchStack<SceneObject*>::Lease changed(objectScratch_);
    SetActiveRecursive(o, o->parent_ ? o->parent_->activeInHierarchy_ : true, *changed);
    if (changed->empty()) return;
    if (active)
        ActivateChanged(*changed);
    else
        DeactivateChanged(*changed);
}

void World::KeepAcrossLoads(SceneObject* obj) {
    if (!obj) return;
    // The whole tree is moved to scene 0, not just the object, since UnloadScene picks whole trees
    // by the id of their root.
    SetSceneId(obj->Root(), 0);
}

void World::SetSceneId(SceneObject* o, uint32_t sceneId) {
    o->sceneId_ = sceneId;
    for (SceneObject* c : o->children_) SetSceneId(c, sceneId);
}

void World::MarkDestroying(SceneObject* o) {
    ++activationVersion_;
    if (!o->destroying_) {
        o->destroying_ = true;
        ++o->activationEpoch_;
        o->NoteChanged();
    }
    // Children are visited even if this object was marked before, as one may have been added
    // since.
    for (SceneObject* c : o->children_) MarkDestroying(c);
}

// The object is marked at once, so lookups skip it, but it stays in memory until ProcessDestroys.
// A second call, or one for a child of a marked object, does nothing.
void World::Destroy(SceneObject* obj) {
    if (!obj || obj->destroying_) return;
    MarkDestroying(obj);
    destroyQueue_.emplace_back(obj);
}

void World::Destroy(SceneObject* obj, float delay) {
    if (!obj) return;
    if (delay <= 0) {
        Destroy(obj);
        return;
    }
    scheduler_.After(
        delay, *obj,
        [](EngineObject* t, uint64_t) {
            // The callback captures nothing, so it finds the world through the object.
            auto* o = static_cast<SceneObject*>(t);
            o->GetWorld().Destroy(o);
        },
        0);
}

// The component is disabled now but freed in ProcessDestroys, so a behaviour may destroy itself
// from its own callback.
void World::DestroyComponent(Component* c) {
    if (!c || c->destroyQueued_) return;
    if (c->IsBehaviour()) {
        auto* b = static_cast<Behaviour*>(c);
        if (b->created_ && b->enabled_ && b->Object()->activeInHierarchy_) DisableBehaviour(b);
        b->StopAllSequences();
        b->CancelAllCalls();
    }
    // Engine parts leave their systems on OnActivation(false), as when their object goes.
    if (c->created_ && c->Object()->activeInHierarchy_) c->OnActivation(false);
    // Set after the callbacks above; from here on ActivateChanged and DeactivateChanged pass it
    // over, so it gets no second OnDisabled.
    c->destroyQueued_ = true;
    c->Object()->NoteComponentsChange();
    componentDestroyQueue_.emplace_back(c);
}

void World::DeleteObject(SceneObject* o) {
    ++activationVersion_;
    // Deactivate the subtree (OnDisabled), then OnDestroyed, then delete leaves first.
    if (o->attached_ && o->activeInHierarchy_) {
        ScratchStack<SceneObject*>::Lease changed(objectScratch_);
        SetActiveRecursive(o, false, *changed);
        DeactivateChanged(*changed);
    }
    ScratchStack<SceneObject*>::Lease order(objectScratch_);
    // The list grows while it is walked, which puts parents before children. OnDestroyed follows
    // that order, and the deletion below runs it backwards.
    order->push_back(o);
    for (size_t i = 0; i < order->size(); ++i)
        for (SceneObject* c : (*order)[i]->children_) order->push_back(c);
    for (SceneObject* x : *order)
        for (size_t i = 0; i < x->components_.size(); ++i)
            if (Component* c = x->components_[i].get(); c->created_) c->OnDestroyed();
    if (o->attached_) Detach(o);
    for (auto it = order->rbegin(); it != order->rend(); ++it) {
        SceneObject* x = *it;
        for (auto& c : x->components_)
            if (c->IsBehaviour()) {
                auto* b = static_cast<Behaviour*>(c.get());
                // The lists and the start queue hold plain pointers, so they must be emptied of
                // this behaviour before it is freed.
                LeaveLists(b);
                if (b->inStartQueue_) {
                    auto sq = std::find(startQueue_.begin(), startQueue_.end(), b);
                    // Nulled because RunStarts may be walking the queue by index.
                    if (sq != startQueue_.end()) *sq = nullptr;
                }
            }
        x->components_.clear();
        size_t slot = x->slot_;
        // The last object fills the gap: deleting slot 1 of 5 moves the object from slot 4 to slot
        // 1. This frees x, and it means objects_ does not stay in creation order.
        if (slot != objects_.size() - 1) {
            objects_[slot] = std::move(objects_.back());
            objects_[slot]->slot_ = slot;
        }
        objects_.pop_back();
    }
}

// Both generators follow from one seed, so a run can be repeated, yet drawing from one does not
// shift the other.
void World::SeedRandom(uint64_t seed) {
    randomSeed_ = seed;
    random_.Seed(seed);
    sessionRandom_.Seed(seed ^ 0x5e55'1011ULL);
}

void World::ProcessDestroys() {
    // Walked by index because OnDestroyed may queue more components, which are then handled in
    // this same pass.
    for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
        Component* c = componentDestroyQueue_[i].Get();
        // Null if the component has already gone, for example along with its object.
        if (!c) continue;
        if (c->created_) c->OnDestroyed();
        SceneObject* o = c->Object();
        if (c->IsBehaviour()) {
            auto* b = static_cast<Behaviour*>(c);
            if (b->inStartQueue_) {
                auto sq = std::find(startQueue_.begin(), startQueue_.end(), b);
                if (sq != startQueue_.end()) *sq = nullptr;
            }
        }
        auto& list = o->components_;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == c) {
                list.erase(it);
                break;
            }
    }
    componentDestroyQueue_.clear();
    // Objects come second, so those destroyed by a component's OnDestroyed are still deleted in
    // this pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        SceneObject* o = destroyQueue_[i].Get();
        if (o) DeleteObject(o);
    }
    destroyQueue_.clear();
    CompactList();
}

void World::TakeWritten(std::vector<Ref<SceneObject>>& out) {
    out.clear();
    // Swapping passes the list on without copying and keeps the caller's old buffer for the next
    // entries.
    out.swap(written_);
    for (const Ref<SceneObject>& r : out)
        if (SceneObject* o = r.Get()) o->written_ = false;
}

void World::TakeWatchedChanges(std::vector<Ref<SceneObject>>& out) {
    out.clear();
    out.swap(watchedChanges_);
    for (const Ref<SceneObject>& r : out)
        if (SceneObject* o = r.Get()) o->changeNoted_ = false;
}

void World::UnloadScene(uint32_t sceneId) {
    // Objects made by the outgoing scene's last calls belong to it too; a few
    // rounds catch them without looping on an object that remakes itself.
    for (int round = 0; round < 8; ++round) {
        // Deletion here is immediate and does not use destroyQueue_. The roots are collected first
        // because DeleteObject changes roots_.
        std::vector<SceneObject*> doomed;
        for (SceneObject* r : roots_)
            if (r->sceneId_ == sceneId) doomed.push_back(r);
        if (doomed.empty()) break;
        for (SceneObject* r : doomed) MarkDestroying(r);
        for (SceneObject* r : doomed) DeleteObject(r);
    }
    CompactList();
}

void World::RunStarts() {
    // Starts queued by other starts run in the same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        if (!b) continue;
        b->inStartQueue_ = false;
        startQueue_[i] = nullptr;
        // A behaviour disabled before its start is dropped unstarted; EnableBehaviour queues it
        // again when it comes back.
        if (b->started_ || !b->IsActiveAndEnabled()) continue;
        // Set before OnStart, so that a behaviour switched off and on inside it joins the lists
        // directly instead of being queued again.
        b->started_ = true;
        b->OnStart();
        if (b->IsActiveAndEnabled()) JoinLists(b);
    }
    startQueue_.clear();
}

// Turns uneven frame times into equal steps and carries the rest over. With a fixed step of 0.02,
// a frame of 0.05 at scale 1 runs two steps and leaves 0.01 for the next.
void World::RunPhysics() {
    const float scale = time_.EffectiveScale();
    time_.accumulator += static_cast<double>(time_.unscaledDeltaTime) * scale;
    int steps = 0;
    const double fixed = time_.fixedDeltaTime;
    // The small tolerance keeps rounding from delaying a step that is due. At scale 0 no step
    // runs, whatever is left in the accumulator.
    while (time_.accumulator + 1e-9 >= fixed && scale > 0) {
        if (steps == time_.maxStepsPerFrame) {
            time_.accumulator = 0;  // too far behind: drop the backlog
            break;
        }
        time_.accumulator -= fixed;
        ++steps;
        ++time_.physicsSteps;
        time_.inPhysicsStep = true;
        ++iterating_;
        // The count is taken once, so behaviours that join during this step wait for the next.
        for (size_t i = 0, n = stepList_.size(); i < n; ++i) {
            Behaviour* b = stepList_[i];
            if (!b) continue;
            b->OnPhysicsStep();
            // The flag may have been set during the call. The slot is compared first because the
            // behaviour may have left the list, or been deleted, in which case b must not be read.
            if (stepList_[i] == b && b->noPhysicsStep_) {
                stepList_[i] = nullptr;
                b->stepIndex_ = -1;
                listDirty_ = true;
            }
        }
        --iterating_;
        // Modules step after all behaviours have had theirs.
        for (auto& m : modules_) m->OnPhysicsStep(static_cast<float>(fixed));
        time_.inPhysicsStep = false;
        CompactList();
    }
}

void World::RunFrameSteps() {
    ++iterating_;
    // As in the physics loop, behaviours that join during the pass get their first OnFrame in the
    // next one.
    for (size_t i = 0, n = frameList_.size(); i < n; ++i) {
        Behaviour* b = frameList_[i];
        if (!b) continue;
        b->OnFrame();
        if (frameList_[i] == b && b->noFrame_) {
            frameList_[i] = nullptr;
            b->frameIndex_ = -1;
            listDirty_ = true;
        }
    }
    --iterating_;
    CompactList();
}

void World::Frame(float unscaledDt) {
    // Restored at the end, so one world's frame can run while another is current.
    World* saved = gCurrent;
    gCurrent = this;
    inFrame_ = true;
    if (!(unscaledDt > 0)) unscaledDt = 0;  // negative or NaN
    time_.unscaledDeltaTime = unscaledDt;
    // With a real step of 0.02 and a scale of 0.5, game time moves on by 0.01 and real time by
    // 0.02.
    time_.deltaTime = unscaledDt * time_.EffectiveScale();
    time_.gameTime += time_.deltaTime;
    time_.realTime += unscaledDt;
    ++time_.frameCount;
    scheduler_.BeginFrame(time_.gameTime, time_.realTime);

    for (auto& m : modules_) m->OnInput();
    // Starts come before physics and frame steps, so a behaviour enabled before this point has had
    // OnStart by its first step.
    RunStarts();
    RunPhysics();
    RunFrameSteps();
    scheduler_.Run(time_.gameTime, time_.realTime);
    CompactList();
    tweens_->Advance(time_.deltaTime);
    // Runs after behaviours, scheduled calls and tweens, so what they destroy stays in memory
    // until they are done, yet is gone before modules end the frame and render.
    ProcessDestroys();
    scenes_->ProcessPendingLoad();
    // Every module finishes its end of frame, where animators step, before any module renders.
    for (auto& m : modules_) m->OnEndOfFrame();
    for (auto& m : modules_) m->OnRender();
    inFrame_ = false;
    gCurrent = saved;
}

SceneObject* World::FindByName(std::string_view name) const {
    SceneObject* found = nullptr;
    Walk([&](SceneObject* o) {
        // Objects waiting for deletion still exist at this point but must not be found.
        if (o->name == name && !o->IsDestroying()) found = o;
        return found == nullptr;
    });
    return found;
}

SceneObject* World::FindByTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    Walk([&](SceneObject* o) {
        if (o->tag == tag && !o->IsDestroying()) found = o;
        return found == nullptr;
    });
    return found;
}

std::vector<SceneObject*> World::FindAllByTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    Walk([&](SceneObject* o) {
        if (o->tag == tag && !o->IsDestroying()) out.push_back(o);
        return true;
    });
    return out;
}

// For "/A/B/C" the root must be named A, and "B/C" is looked up below it. Where several roots
// share the name, each is tried until one contains the rest. An empty path matches only a root
// with an empty name.
SceneObject* World::FindByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (SceneObject* r : roots_) {
        if (r->name != head || r->IsDestroying()) continue;
        if (slash == std::string_view::npos) return r;
        if (SceneObject* f = r->Find(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

}  // namespace engine
