#pragma once
// The registration builder: one place that knows how a scene value becomes
// a member (through the codecs of Codec.h), used by scenes, templates, Tiled
// properties and UI bindings alike.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/Codec.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"

namespace engine {

void LogRefusedArgument(const char* op, const Json& arg, const char* why);
// An operation's argument as its parameter type (null leaves out as it is);
// false, logged, when it does not convert: a wrong argument must not become
// a silent 0.
bool ReadOpArgument(const char* op, const Json& j, bool& out);
bool ReadOpArgument(const char* op, const Json& j, char& out);
bool ReadOpArgument(const char* op, const Json& j, signed char& out);
bool ReadOpArgument(const char* op, const Json& j, unsigned char& out);
bool ReadOpArgument(const char* op, const Json& j, short& out);
bool ReadOpArgument(const char* op, const Json& j, unsigned short& out);
bool ReadOpArgument(const char* op, const Json& j, int& out);
bool ReadOpArgument(const char* op, const Json& j, unsigned& out);
bool ReadOpArgument(const char* op, const Json& j, long& out);
bool ReadOpArgument(const char* op, const Json& j, unsigned long& out);
bool ReadOpArgument(const char* op, const Json& j, long long& out);
bool ReadOpArgument(const char* op, const Json& j, unsigned long long& out);
bool ReadOpArgument(const char* op, const Json& j, float& out);
bool ReadOpArgument(const char* op, const Json& j, double& out);
bool ReadOpArgument(const char* op, const Json& j, std::string& out);

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& Field(const char* name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.kind = Codec<M>::kind;
        f.set = [member](Component& c, const Json& j, LoadContext& ctx, std::string& err) {
            return Codec<M>::Read(j, static_cast<T&>(c).*member, ctx, err);
        };
        f.get = [member](const Component& c, Json& out) {
            WriteField(static_cast<const T&>(c).*member, out);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Refuses a number of zero or less for a field already added.
    TypeBuilder& Positive(const char* name) {
        for (FieldInfo& f : info_.fields)
            if (f.name == name)
                f.set = [set = f.set](Component& c, const Json& j, LoadContext& ctx, std::string& err) {
                    if (IsNumberAtMostZero(j)) return err = "must be above 0", false;
                    return set(c, j, ctx, err);
                };
        return *this;
    }

    // Calls `then` on the component after the field is set (at load or later,
    // from an animation event).
    TypeBuilder& OnSet(const char* name, void (T::*then)()) {
        for (FieldInfo& f : info_.fields)
            if (f.name == name)
                f.set = [set = f.set, then](Component& c, const Json& j, LoadContext& ctx, std::string& err) {
                    if (!set(c, j, ctx, err)) return false;
                    (static_cast<T&>(c).*then)();
                    return true;
                };
        return *this;
    }

    // An enum field read by name or by value.
    template <class E>
    requires std::is_enum_v<E> TypeBuilder& Enum(const char* name, E T::*member,
                                                 std::vector<std::pair<std::string, int>> names) {
        FieldInfo f;
        f.name = name;
        f.kind = "enum";
        f.set = [member, names](Component& c, const Json& j, LoadContext&, std::string& err) {
            int v = 0;
            if (!ReadEnumValue(j, names, v, err)) return false;
            static_cast<T&>(c).*member = static_cast<E>(v);
            return true;
        };
        f.get = [member](const Component& c, Json& out) {
            WriteInteger(static_cast<int>(static_cast<const T&>(c).*member), out);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& Op(const char* name, void (T::*method)()) {
        info_.ops.push_back(
            OpInfo{name, "", [method](Component& c, const Json&) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }
    template <class A>
    TypeBuilder& Op(const char* name, void (T::*method)(A)) {
        using Arg = std::decay_t<A>;
        OpInfo op{name, Codec<Arg>::kind, [method, name](Component& c, const Json& j) {
                      Arg a{};
                      if (!ReadOpArgument(name, j, a)) return;
                      (static_cast<T&>(c).*method)(a);
                  }};
        info_.ops.push_back(std::move(op));
        return *this;
    }

private:
    TypeInfo& info_;
};

std::string UnqualifiedName(const char* name);

// A registration the program cannot run with: says why and stops the program
// before any scene loads.
[[noreturn]] void RefuseRegistration(const std::string& error);

template <class T, class Base>
bool RegisterType(const char* name, void (*fill)(TypeBuilder<T>&)) {
    static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>,
                  "HILT_REGISTER(Type, Base): Base must be a base class of Type");
    std::string error;
    TypeInfo* info = Registry::Get().Add(UnqualifiedName(name), typeid(T), typeid(Base), error);
    if (!info) RefuseRegistration(error);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->create = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> builder(*info);
    fill(builder);
    return true;
}

}  // namespace engine

// Registers a component type under its class name with its base, fields and
// operations, each field and operation named once by its member:
//   HILT_REGISTER(Coin, Pickup) { t.HILT_FIELD(value).HILT_OP(Collect); }
// Type may be qualified (game::Coin); the class name is what scenes use. Base
// must be a registered base class of Type (checked when compiling). Inside
// the block, Self is Type; a member whose scene name differs from its C++
// name is given as t.Field("name", &Self::member).
#define HILT_FIELD(member) Field(#member, &Self::member)
#define HILT_ENUM(member, ...) Enum(#member, &Self::member, __VA_ARGS__)
#define HILT_OP(member) Op(#member, &Self::member)
#define HILT_REGISTER_CAT2(a, b) a##b
#define HILT_REGISTER_CAT(a, b) HILT_REGISTER_CAT2(a, b)
#define HILT_REGISTER(Type, Base)                                                \
    HILT_REGISTER_AS(Type, Base, HILT_REGISTER_CAT(HiltRegistration_, __LINE__), \
                     HILT_REGISTER_CAT(hiltRegistered_, __LINE__))
#define HILT_REGISTER_AS(Type, Base, Fill, Flag)                                              \
    namespace {                                                                               \
    struct Fill {                                                                             \
        using Self = Type;                                                                    \
        static void Run(::engine::TypeBuilder<Type>& t);                                      \
    };                                                                                        \
    [[maybe_unused]] const bool Flag = ::engine::RegisterType<Type, Base>(#Type, &Fill::Run); \
    }                                                                                         \
    void Fill::Run([[maybe_unused]] ::engine::TypeBuilder<Type>& t)
