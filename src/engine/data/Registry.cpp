/*
 * Keeps the table of component types that scene data can name, and answers questions about their
 * fields, operations and ancestry. Add stores each type under its name and its C++ type id,
 * together with the id of its base. Base ids become pointers later, in Link, which the lookups
 * trigger; types can therefore be added in any order. The TypeInfo methods follow those pointers
 * from the derived type upwards, so they need a type that has been linked.
 */
#include "engine/data/Registry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/log/Log.h"

namespace engine {

Registry& Registry::Get() {
    static Registry r;
    return r;
}

std::string ReadableTypeName(std::type_index id) {
    int status = 0;
    // The returned buffer comes from malloc and is released below. If demangling fails, the raw
    // name is used, so the text is not left empty.
    char* readable = abi::__cxa_demangle(id.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && readable ? readable : id.name();
    std::free(readable);
    return out;
}

TypeInfo* Registry::Add(const std::string& name, std::type_index id, std::type_index baseId,
                        std::string& error) {
    if (auto it = byName_.find(name); it != byName_.end()) {
        error = "component type name '" + name + "' is registered twice: by " + it->second->cppName +
                " and by " + ReadableTypeName(id);
        return nullptr;
    }
    if (auto it = byId_.find(id); it != byId_.end()) {
        error = "component type " + ReadableTypeName(id) + " is registered twice: as '" + it->second->name +
                "' and as '" + name + "'";
        return nullptr;
    }
    auto& slot = byName_[name];
    slot = std::make_unique<TypeInfo>();
    slot->name = name;
    slot->cppName = ReadableTypeName(id);
    slot->id = id;
    slot->baseId = baseId;
    // This index holds plain pointers to objects owned by byName_. Each TypeInfo is allocated
    // separately, so its address holds as the map grows.
    byId_.emplace(id, slot.get());
    // Makes the next lookup link again, so that a type added late finds its base and can serve as
    // one.
    linked_ = false;
    return slot.get();
}

void Registry::Link() {
    if (linked_) return;
    linked_ = true;
    for (auto& [name, info] : byName_) {
        auto base = byId_.find(info->baseId);
        // A type that names itself as base gets none; otherwise the walks along base would never
        // end.
        info->base = base == byId_.end() || base->second == info.get() ? nullptr : base->second;
        // typeid(void) marks a type declared without a base, so only a base that was named but not
        // found is an error.
        if (!info->base && info->baseId != typeid(void))
            Log::Error("component type '", name, "' derives from ", ReadableTypeName(info->baseId),
                       ", which is not registered: its fields are missing");
    }
}

std::vector<std::string> Registry::Problems() const {
    const_cast<Registry*>(this)->Link();
    std::vector<std::string> out;
    for (auto& [name, info] : byName_)
        if (!info->base && info->baseId != typeid(void))
            out.push_back("component type '" + name + "' derives from " + ReadableTypeName(info->baseId) +
                          ", which is not registered");
    return out;
}

const TypeInfo* Registry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    // Linking writes to the entries, so a lookup can change the registry even though the method is
    // const.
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
    // The derived type is searched first, so its field hides one of the same name in a base.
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
    // A type counts as its own descendant; a null argument gives false.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}

std::vector<std::string> TypeInfo::FieldNames() const {
    std::vector<std::string> out;
    // Own fields come before inherited ones, and a name used at two levels is listed twice.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields) out.push_back(f.name);
    return out;
}

}  // namespace engine
