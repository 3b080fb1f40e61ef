#include "engine/data/Registry.h"

namespace engine {

Registry& Registry::Get() {
    static Registry r;
    return r;
}

TypeInfo& Registry::Add(const std::string& name, std::type_index id, const std::string& baseName) {
    auto& slot = byName_[name];
    if (!slot) slot = std::make_unique<TypeInfo>();
    slot->name = name;
    slot->id = id;
    byId_[id] = slot.get();
    baseNames_[name] = baseName;
    linked_ = false;
    return *slot;
}

void Registry::Link() {
    if (linked_) return;
    linked_ = true;
    for (auto& [name, info] : byName_) {
        auto it = baseNames_.find(name);
        auto base = it == baseNames_.end() || it->second.empty() ? byName_.end() : byName_.find(it->second);
        info->base = base == byName_.end() || base->second.get() == info.get() ? nullptr : base->second.get();
    }
}

const TypeInfo* Registry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    const_cast<Registry*>(this)->Link();
    return it->second.get();
}

const TypeInfo* Registry::FindByTypeId(std::type_index id) const {
    auto it = byId_.find(id);
    if (it == byId_.end()) return nullptr;
    const_cast<Registry*>(this)->Link();
    return it->second;
}

std::vector<std::string> Registry::TypeNames() const {
    std::vector<std::string> out;
    for (auto& [n, _] : byName_) out.push_back(n);
    return out;
}

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(const std::string& op) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& o : t->ops)
            if (o.name == op) return &o;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}

std::vector<std::string> TypeInfo::FieldNames() const {
    std::vector<std::string> out;
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields) out.push_back(f.name);
    return out;
}

}  // namespace engine
