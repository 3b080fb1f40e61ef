#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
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
    // Writes the field's current value into `out`.
    std::function<void(const Component&, Json& out)> get;
};

struct OpInfo {
    std::string name;
    std::string argKind;  // "", "int", "float", "bool", "string"
    std::function<void(Component&, const Json& arg)> call;
};

struct TypeInfo {
    std::string name;
    std::string cppName;  // the qualified C++ name, for messages
    const TypeInfo* base = nullptr;
    std::type_index id = typeid(void);
    std::type_index baseId = typeid(void);  // typeid(void): a root
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* FindField(const std::string& field) const;
    const OpInfo* FindOp(const std::string& op) const;
    bool IsA(const TypeInfo* other) const;
    std::vector<std::string> FieldNames() const;
};

// Every component type registers once, by its class name. A second type
// under a name already taken is refused: scenes could not tell the two apart,
// and a field write meant for one would land in the other.
class Registry {
public:
    static Registry& Get();

    // Null with `error` set when the name or the type is already registered.
    TypeInfo* Add(const std::string& name, std::type_index id, std::type_index baseId, std::string& error);
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* FindByTypeId(std::type_index id) const;
    std::vector<std::string> TypeNames() const;
    // Types whose base is not registered (they would lose its fields), one line each.
    std::vector<std::string> Problems() const;
    void Link();  // resolves bases once every type is in

private:
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::map<std::type_index, TypeInfo*> byId_;
    bool linked_ = false;
};

// "game::Coin" for typeid(game::Coin).
std::string ReadableTypeName(std::type_index id);

}  // namespace engine
