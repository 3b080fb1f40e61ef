#pragma once
// Field codecs and the registration builder: one place that knows how a
// scene value becomes a member, used by scenes, templates, Tiled properties
// and UI bindings alike.
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// A named asset kept by name; the module that draws or plays it looks it up.
struct AssetName {
    std::string name;
    bool Empty() const { return name.empty(); }
    bool operator==(const AssetName&) const = default;
};
struct SpriteName : AssetName {};
struct SoundName : AssetName {};

// Numbers a file may give: finite, and within the world's reach for
// positions, sizes and other vectors; a little more for plain numbers.
constexpr double kMaxWorldCoordinate = 1e5;
constexpr double kMaxFieldNumber = 1e6;
// Whether a number read from a file is finite and within limit; err says why not.
bool NumberInRange(const Json& j, double limit, std::string& err);

template <class T>
struct Codec;

template <>
struct Codec<bool> {
    static constexpr const char* kind = "bool";
    static bool Read(const Json& j, bool& out, LoadContext&, std::string& err) {
        if (j.is_boolean())
            out = j.get<bool>();
        else if (j.is_number_integer())
            out = j.get<int>() != 0;
        else
            return err = "expected true or false", false;
        return true;
    }
    static Json Write(const bool& v) { return v; }
};

template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) struct Codec<I> {
    static constexpr const char* kind = "int";
    static bool Read(const Json& j, I& out, LoadContext&, std::string& err) {
        long long s = 0;
        if (j.is_number_unsigned()) {
            auto u = j.get<unsigned long long>();
            if (!std::in_range<I>(u)) return err = "out of range for this field", false;
            out = static_cast<I>(u);
            return true;
        }
        if (j.is_number_integer()) {
            s = j.get<long long>();
        } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
            if (std::fabs(j.get<double>()) > 9.0e15) return err = "out of range for this field", false;
            s = static_cast<long long>(j.get<double>());
        } else {
            return err = "expected an integer", false;
        }
        if (!std::in_range<I>(s)) return err = "out of range for this field", false;
        out = static_cast<I>(s);
        return true;
    }
    static Json Write(const I& v) { return v; }
};

template <class F>
requires std::is_floating_point_v<F>
struct Codec<F> {
    static constexpr const char* kind = "float";
    static bool Read(const Json& j, F& out, LoadContext&, std::string& err) {
        if (!j.is_number()) return err = "expected a number", false;
        if (!NumberInRange(j, kMaxFieldNumber, err)) return false;
        out = static_cast<F>(j.get<double>());
        return true;
    }
    static Json Write(const F& v) { return v; }
};

template <>
struct Codec<std::string> {
    static constexpr const char* kind = "string";
    static bool Read(const Json& j, std::string& out, LoadContext&, std::string& err) {
        if (j.is_string())
            out = j.get<std::string>();
        else if (j.is_null())
            out.clear();
        else
            return err = "expected a string", false;
        return true;
    }
    static Json Write(const std::string& v) { return v; }
};

template <class A>
requires std::is_base_of_v<AssetName, A>
struct Codec<A> {
    static constexpr const char* kind = "asset";
    static bool Read(const Json& j, A& out, LoadContext& ctx, std::string& err) {
        return Codec<std::string>::Read(j, out.name, ctx, err);
    }
    static Json Write(const A& v) { return v.name; }
};

bool ReadFloats(const Json& j, float* out, int minCount, int maxCount, std::string& err);

template <>
struct Codec<Vec2> {
    static constexpr const char* kind = "vec2";
    static bool Read(const Json& j, Vec2& out, LoadContext&, std::string& err) {
        float v[2] = {out.x, out.y};
        if (!ReadFloats(j, v, 2, 2, err)) return false;
        out = {v[0], v[1]};
        return true;
    }
    static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct Codec<Vec3> {
    static constexpr const char* kind = "vec3";
    static bool Read(const Json& j, Vec3& out, LoadContext&, std::string& err) {
        float v[3] = {out.x, out.y, out.z};
        if (!ReadFloats(j, v, 2, 3, err)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
    static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

// Colours as [r, g, b(, a)] in 0..1 or "#rrggbb(aa)"; Tiled writes "#aarrggbb".
bool ReadColor(const Json& j, Color& out, std::string& err);
template <>
struct Codec<Color> {
    static constexpr const char* kind = "color";
    static bool Read(const Json& j, Color& out, LoadContext&, std::string& err) {
        return ReadColor(j, out, err);
    }
    static Json Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <>
struct Codec<TemplateRef> {
    static constexpr const char* kind = "template";
    static bool Read(const Json& j, TemplateRef& out, LoadContext&, std::string& err) {
        if (j.is_null()) {
            out = {};
            return true;
        }
        if (!j.is_string()) return err = "expected a template name", false;
        out = TemplateRef{j.get<std::string>()};
        if (!out.Get()) return err = "no template named '" + out.name + "'", false;
        return true;
    }
    static Json Write(const TemplateRef& v) { return v.name; }
};

// Object references: a path, resolved once every object of the file exists.
template <>
struct Codec<Ref<SceneObject>> {
    static constexpr const char* kind = "object";
    static bool Read(const Json& j, Ref<SceneObject>& out, LoadContext& ctx, std::string& err) {
        if (!j.is_null() && !j.is_string()) return err = "expected an object path", false;
        ctx.DropDeferred(&out, &out + 1);  // an override replaces the template's path
        if (j.is_null()) {
            out.Reset();
            return true;
        }
        std::string path = j.get<std::string>();
        Ref<SceneObject>* target = &out;
        ctx.Defer(
            [target, path](LoadContext& c) {
                SceneObject* o = c.Resolve(path, c.CurrentObject());
                if (!o) c.Error("reference to missing object '" + path + "'");
                *target = o;
            },
            &out);
        return true;
    }
    static Json Write(const Ref<SceneObject>& v) { return v ? Json(v->Path()) : Json(); }
};

template <class C>
requires std::is_base_of_v<Component, C>
struct Codec<Ref<C>> {
    static constexpr const char* kind = "component";
    static bool Read(const Json& j, Ref<C>& out, LoadContext& ctx, std::string& err) {
        if (!j.is_null() && !j.is_string()) return err = "expected an object path", false;
        ctx.DropDeferred(&out, &out + 1);
        if (j.is_null()) {
            out.Reset();
            return true;
        }
        std::string path = j.get<std::string>();
        Ref<C>* target = &out;
        ctx.Defer(
            [target, path](LoadContext& c) {
                SceneObject* o = c.Resolve(path, c.CurrentObject());
                if (!o) {
                    c.Error("reference to missing object '" + path + "'");
                    target->Reset();
                    return;
                }
                C* comp = o->Get<C>();
                if (!comp) c.Error("object '" + path + "' has no component of the referenced type");
                *target = comp;
            },
            &out);
        return true;
    }
    static Json Write(const Ref<C>& v) { return v ? Json(v->Object()->Path()) : Json(); }
};

template <class T>
struct Codec<std::vector<T>> {
    static constexpr const char* kind = "list";
    static bool Read(const Json& j, std::vector<T>& out, LoadContext& ctx, std::string& err) {
        if (!j.is_array()) return err = "expected a list", false;
        // Sized now: deferred references write into these slots, and those
        // written for an earlier value of this list must not.
        if (!out.empty()) ctx.DropDeferred(out.data(), out.data() + out.size());
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!Codec<T>::Read(j[i], out[i], ctx, err)) {
                err = "item " + std::to_string(i) + ": " + err;
                return false;
            }
        return true;
    }
    static Json Write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const T& x : v) a.push_back(Codec<T>::Write(x));
        return a;
    }
};

// A UI event bound in the scene to a registered operation of a component.
struct OpBinding {
    Ref<Component> target;
    const OpInfo* op = nullptr;
    Json arg;
    std::string description;
    void Invoke() const;
};
template <>
struct Codec<OpBinding> {
    static constexpr const char* kind = "binding";
    static bool Read(const Json& j, OpBinding& out, LoadContext& ctx, std::string& err);
    static Json Write(const OpBinding& v) { return v.description; }
};

void LogRefusedArgument(const char* op, const Json& arg, const char* why);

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
        f.get = [member](const Component& c) { return Codec<M>::Write(static_cast<const T&>(c).*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Refuses a number of zero or less for a field already added.
    TypeBuilder& Positive(const char* name) {
        for (FieldInfo& f : info_.fields)
            if (f.name == name)
                f.set = [set = f.set](Component& c, const Json& j, LoadContext& ctx, std::string& err) {
                    if (j.is_number() && !(j.get<double>() > 0)) return err = "must be above 0", false;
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
            if (j.is_number_integer()) {
                static_cast<T&>(c).*member = static_cast<E>(j.get<int>());
                return true;
            }
            if (j.is_string())
                for (auto& [n, v] : names)
                    if (n == j.get<std::string>()) {
                        static_cast<T&>(c).*member = static_cast<E>(v);
                        return true;
                    }
            err = "expected one of";
            for (auto& [n, v] : names) err += " " + n;
            return false;
        };
        f.get = [member](const Component& c) { return static_cast<int>(static_cast<const T&>(c).*member); };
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
                      try {
                          if (!j.is_null()) a = j.get<Arg>();
                      } catch (const Json::exception& e) {
                          // A wrong argument must not become a silent 0: say so and do nothing.
                          LogRefusedArgument(name, j, e.what());
                          return;
                      }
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
