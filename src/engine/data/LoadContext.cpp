#include "engine/data/LoadContext.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

void LoadContext::Error(const std::string& what) {
    std::string line = file_;
    if (!objectPath_.empty()) line += ": object '" + objectPath_ + "'";
    line += ": " + what;
    Log::Error(line);
    report_.errors.push_back(line);
}

void LoadContext::FieldError(const std::string& component, const std::string& field, const std::string& what) {
    Error("component '" + component + "', field '" + field + "': " + what);
}

void LoadContext::Defer(std::function<void(LoadContext&)> task) {
    deferred_.push_back({std::move(task), {objectPath_, current_}});
}

void LoadContext::RunDeferred() {
    for (size_t i = 0; i < deferred_.size(); ++i) {
        objectPath_ = deferred_[i].second.first;
        current_ = deferred_[i].second.second;
        deferred_[i].first(*this);
    }
    deferred_.clear();
    objectPath_.clear();
    current_ = nullptr;
}

SceneObject* LoadContext::Resolve(const std::string& path, SceneObject* from) const {
    if (path.empty()) return nullptr;
    if (path == ".") return from;
    if (path.rfind("./", 0) == 0) return from ? from->Find(path.substr(2)) : nullptr;
    if (path.rfind("../", 0) == 0) return from && from->Parent() ? from->Parent()->Find(path.substr(3)) : nullptr;
    std::string p = path[0] == '/' ? path.substr(1) : path;
    size_t slash = p.find('/');
    std::string head = p.substr(0, slash);
    for (SceneObject* r : roots_) {
        if (r->name != head) continue;
        if (slash == std::string::npos) return r;
        if (SceneObject* f = r->Find(p.substr(slash + 1))) return f;
    }
    return world_.FindByPath(p);
}

}  // namespace engine
