#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class LoadContext;
using Json = nlohmann::json;

struct FieldInfo {
    std::string name;
    std::string kind;  // for messages and the scene dump
    // Sets the field from a scene value; returns false with a message on a bad value.
    std::function<bool(Component&, const Json&, LoadContext&, std::string& error)> set;
    std::function<Json(const Component&)> get;
};

struct OpInfo {
    std::string name;
    std::string argKind;  // "", "int", "float", "bool", "string"
    std::function<void(Component&, const Json& arg)> call;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::type_index id = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* FindField(const std::string& field) const;
    const OpInfo* FindOp(const std::string& op) const;
    bool IsA(const TypeInfo* other) const;
    std::vector<std::string> FieldNames() const;
};

// Every component type registers once, by its class name.
class Registry {
public:
    static Registry& Get();
    TypeInfo& Add(const std::string& name, std::type_index id, const std::string& baseName);
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* FindByTypeId(std::type_index id) const;
    std::vector<std::string> TypeNames() const;
    void Link();  // resolves base names once every type is in

private:
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::map<std::type_index, TypeInfo*> byId_;
    std::map<std::string, std::string> baseNames_;
    bool linked_ = false;
};

}  // namespace engine
