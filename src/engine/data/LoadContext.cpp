/*
 * Carries the state of one load: the current place, for error texts, and work put off until later.
 * Defer stores a task with a copy of the current object, field and template scope, and RunDeferred
 * restores that copy before the task runs, so errors and path lookups act as they would have at
 * the point of deferral. Template scopes are chained through outer.
 */
#include "engine/data/LoadContext.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

void LoadContext::SetFieldContext(std::string component, std::string field) {
    component_ = std::move(component);
    field_ = std::move(field);
}

void LoadContext::Error(const std::string& what) {
    std::string line = file_;
    if (!objectPath_.empty()) line += ": object '" + objectPath_ + "'";
    if (!field_.empty()) line += ": component '" + component_ + "', field '" + field_ + "'";
    line += ": " + what;
    Log::Error(line);
    report_.errors.push_back(line);
}

void LoadContext::FieldError(const std::string& component, const std::string& field,
                             const std::string& what) {
    // The current field context is saved and put back, so reporting another field does not disturb
    // the one being loaded.
    std::string savedComponent = std::move(component_), savedField = std::move(field_);
    SetFieldContext(component, field);
    Error(what);
    SetFieldContext(std::move(savedComponent), std::move(savedField));
}

bool LoadContext::CountObject() {
    if (++objects_ <= kMaxObjects) return true;
    // Reported once, at the first object over the limit, not for each one refused.
    if (objects_ == kMaxObjects + 1)
        Error("more than " + std::to_string(kMaxObjects) + " objects in one load; the rest are not built");
    return false;
}

void LoadContext::Defer(std::function<void(LoadContext&)> task, const void* target) {
    deferred_.push_back(
        Task{std::move(task), target, Where{objectPath_, current_, component_, field_, scope_}});
}

void LoadContext::DropDeferred(const void* begin, const void* end) {
    auto* b = static_cast<const char*>(begin);
    auto* e = static_cast<const char*>(end);
    for (Task& t : deferred_) {
        auto* p = static_cast<const char*>(t.target);
        // A task whose target lies in [begin, end) loses its function but keeps its entry, and
        // RunDeferred skips it. Tasks with a null target are kept.
        if (p && p >= b && p < e) t.run = nullptr;
    }
}

void LoadContext::RunDeferred() {
    for (size_t i = 0; i < deferred_.size(); ++i) {
        if (!deferred_[i].run) continue;
        Where& w = deferred_[i].where;
        objectPath_ = w.objectPath;
        current_ = w.object;
        SetFieldContext(w.component, w.field);
        scope_ = w.scope;
        deferred_[i].run(*this);
    }
    deferred_.clear();
    objectPath_.clear();
    current_ = nullptr;
    ClearFieldContext();
    scope_ = -1;
}

int LoadContext::BeginTemplate(std::string rootName) {
    // The scope open now is stored as outer, and EndTemplate returns to it. Entries stay in
    // scopes_ because deferred tasks refer to them by index.
    scopes_.push_back(TemplateScope{std::move(rootName), nullptr, scope_});
    scope_ = static_cast<int>(scopes_.size()) - 1;
    return scope_;
}

void LoadContext::SetTemplateRoot(int scope, SceneObject* root) {
    if (scope >= 0 && scope < static_cast<int>(scopes_.size())) scopes_[scope].root = root;
}

void LoadContext::EndTemplate() {
    if (scope_ >= 0) scope_ = scopes_[scope_].outer;
}

SceneObject* LoadContext::Resolve(const std::string& path, SceneObject* from) const {
    if (path.empty()) return nullptr;
    if (path == ".") return from;
    if (path.rfind("./", 0) == 0) return from ? from->Find(path.substr(2)) : nullptr;
    if (path.rfind("../", 0) == 0)
        return from && from->Parent() ? from->Parent()->Find(path.substr(3)) : nullptr;
    std::string p = path[0] == '/' ? path.substr(1) : path;
    size_t slash = p.find('/');
    std::string head = p.substr(0, slash);
    // For "/Car/Wheel" head is "Car" and the rest "Wheel". Template roots of that name are tried
    // from the innermost scope outwards, then the roots of this load, then the world.
    for (int s = scope_; s >= 0; s = scopes_[s].outer) {
        const TemplateScope& t = scopes_[s];
        if (t.name != head || !t.root) continue;
        if (slash == std::string::npos) return t.root;
        if (SceneObject* f = t.root->Find(p.substr(slash + 1))) return f;
    }
    for (SceneObject* r : roots_) {
        if (r->name != head) continue;
        if (slash == std::string::npos) return r;
        if (SceneObject* f = r->Find(p.substr(slash + 1))) return f;
    }
    return world_.FindByPath(p);
}

}  // namespace engine
