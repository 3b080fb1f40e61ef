#pragma once
// Field codecs: how a scene value becomes a member and back. The JSON type
// is only declared here; the codecs that touch it are compiled once in
// Codec.cpp, and the templated ones go through the helpers below, so a
// component's file instantiates no JSON code.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Registry.h"
#include "engine/data/StoredJson.h"
#include "engine/data/TemplateRef.h"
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

// A whole number as written: unsigned ones in u (isUnsigned), others in s.
bool ReadWholeNumber(const Json& j, long long& s, unsigned long long& u, bool& isUnsigned, std::string& err);
// A finite number within kMaxFieldNumber.
bool ReadNumber(const Json& j, double& out, std::string& err);
// A path or null, for a reference field.
bool ReadObjectPath(const Json& j, std::string& path, bool& isNull, std::string& err);
bool ReadListSize(const Json& j, size_t& size, std::string& err);
const Json& ListItem(const Json& list, size_t i);
// An enum by name or by value.
bool ReadEnumValue(const Json& j, const std::vector<std::pair<std::string, int>>& names, int& out,
                   std::string& err);
bool IsNumberAtMostZero(const Json& j);
void WriteInteger(long long v, Json& out);
void WriteUnsigned(unsigned long long v, Json& out);
void WriteNumber(double v, Json& out);
void WriteText(const std::string& v, Json& out);
void WriteNull(Json& out);
void StartList(Json& out);
Json& AppendListItem(Json& list);

template <class T>
struct Codec;

// Codecs write into `out`; one that returns its value instead still works
// where the full JSON header is included.
template <class T>
void WriteField(const T& v, Json& out) {
    if constexpr (requires { Codec<T>::Write(v, out); })
        Codec<T>::Write(v, out);
    else
        out = Codec<T>::Write(v);
}

template <>
struct Codec<bool> {
    static constexpr const char* kind = "bool";
    static bool Read(const Json& j, bool& out, LoadContext&, std::string& err);
    static void Write(const bool& v, Json& out);
};

template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) struct Codec<I> {
    static constexpr const char* kind = "int";
    static bool Read(const Json& j, I& out, LoadContext&, std::string& err) {
        long long s = 0;
        unsigned long long u = 0;
        bool isUnsigned = false;
        if (!ReadWholeNumber(j, s, u, isUnsigned, err)) return false;
        if (isUnsigned ? !std::in_range<I>(u) : !std::in_range<I>(s))
            return err = "out of range for this field", false;
        out = isUnsigned ? static_cast<I>(u) : static_cast<I>(s);
        return true;
    }
    static void Write(const I& v, Json& out) {
        if constexpr (std::is_signed_v<I>)
            WriteInteger(v, out);
        else
            WriteUnsigned(v, out);
    }
};

template <class F>
requires std::is_floating_point_v<F>
struct Codec<F> {
    static constexpr const char* kind = "float";
    static bool Read(const Json& j, F& out, LoadContext&, std::string& err) {
        double d = 0;
        if (!ReadNumber(j, d, err)) return false;
        out = static_cast<F>(d);
        return true;
    }
    static void Write(const F& v, Json& out) { WriteNumber(static_cast<double>(v), out); }
};

template <>
struct Codec<std::string> {
    static constexpr const char* kind = "string";
    static bool Read(const Json& j, std::string& out, LoadContext&, std::string& err);
    static void Write(const std::string& v, Json& out);
};

template <class A>
requires std::is_base_of_v<AssetName, A>
struct Codec<A> {
    static constexpr const char* kind = "asset";
    static bool Read(const Json& j, A& out, LoadContext& ctx, std::string& err) {
        return Codec<std::string>::Read(j, out.name, ctx, err);
    }
    static void Write(const A& v, Json& out) { WriteText(v.name, out); }
};

bool ReadFloats(const Json& j, float* out, int minCount, int maxCount, std::string& err);

template <>
struct Codec<Vec2> {
    static constexpr const char* kind = "vec2";
    static bool Read(const Json& j, Vec2& out, LoadContext&, std::string& err);
    static void Write(const Vec2& v, Json& out);
};

template <>
struct Codec<Vec3> {
    static constexpr const char* kind = "vec3";
    static bool Read(const Json& j, Vec3& out, LoadContext&, std::string& err);
    static void Write(const Vec3& v, Json& out);
};

// Colours as [r, g, b(, a)] in 0..1 or "#rrggbb(aa)"; Tiled writes "#aarrggbb".
bool ReadColor(const Json& j, Color& out, std::string& err);
template <>
struct Codec<Color> {
    static constexpr const char* kind = "color";
    static bool Read(const Json& j, Color& out, LoadContext&, std::string& err);
    static void Write(const Color& v, Json& out);
};

template <>
struct Codec<TemplateRef> {
    static constexpr const char* kind = "template";
    static bool Read(const Json& j, TemplateRef& out, LoadContext&, std::string& err);
    static void Write(const TemplateRef& v, Json& out);
};

// Object references: a path, resolved once every object of the file exists.
template <>
struct Codec<Ref<SceneObject>> {
    static constexpr const char* kind = "object";
    static bool Read(const Json& j, Ref<SceneObject>& out, LoadContext& ctx, std::string& err);
    static void Write(const Ref<SceneObject>& v, Json& out);
};

template <class C>
requires std::is_base_of_v<Component, C>
struct Codec<Ref<C>> {
    static constexpr const char* kind = "component";
    static bool Read(const Json& j, Ref<C>& out, LoadContext& ctx, std::string& err) {
        std::string path;
        bool isNull = false;
        if (!ReadObjectPath(j, path, isNull, err)) return false;
        ctx.DropDeferred(&out, &out + 1);
        if (isNull) {
            out.Reset();
            return true;
        }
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
    static void Write(const Ref<C>& v, Json& out) {
        if (v)
            WriteText(v->Object()->Path(), out);
        else
            WriteNull(out);
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static constexpr const char* kind = "list";
    static bool Read(const Json& j, std::vector<T>& out, LoadContext& ctx, std::string& err) {
        size_t size = 0;
        if (!ReadListSize(j, size, err)) return false;
        // Sized now: deferred references write into these slots, and those
        // written for an earlier value of this list must not.
        if (!out.empty()) ctx.DropDeferred(out.data(), out.data() + out.size());
        out.clear();
        out.resize(size);
        for (size_t i = 0; i < size; ++i)
            if (!Codec<T>::Read(ListItem(j, i), out[i], ctx, err)) {
                err = "item " + std::to_string(i) + ": " + err;
                return false;
            }
        return true;
    }
    static void Write(const std::vector<T>& v, Json& out) {
        StartList(out);
        for (const T& x : v) WriteField(x, AppendListItem(out));
    }
};

// A UI event bound in the scene to a registered operation of a component.
struct OpBinding {
    Ref<Component> target;
    const OpInfo* op = nullptr;
    StoredJson arg;
    std::string description;
    void Invoke() const;
};
template <>
struct Codec<OpBinding> {
    static constexpr const char* kind = "binding";
    static bool Read(const Json& j, OpBinding& out, LoadContext& ctx, std::string& err);
    static void Write(const OpBinding& v, Json& out);
};

}  // namespace engine
