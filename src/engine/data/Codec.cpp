/*
 * Converts between JSON values and the engine's field types. The free Read functions check shape
 * and range, and on failure leave a message in err and return false; the Codec specialisations
 * build on them or read the value directly. Reading a Ref<SceneObject> only queues the look-up of
 * its path on the LoadContext, while the other readers here finish at once. StoredJson owns a
 * private copy of one JSON value and keeps a JSON null as an empty pointer.
 */
#include "engine/data/Codec.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/data/Resources.h"

namespace engine {

// Callers check is_number() first, because get<double>() throws on a string, list or object. The
// limit itself is allowed.
bool NumberInRange(const Json& j, double limit, std::string& err) {
    double d = j.get<double>();
    // NaN has to be caught here, since it would pass the comparison with limit below. The comma
    // form sets err and then returns false.
    if (!std::isfinite(d)) return err = "the number is not finite", false;
    if (std::fabs(d) > limit) {
        char text[64];
        std::snprintf(text, sizeof text, "%g is out of range (at most %g either way)", d, limit);
        return err = text, false;
    }
    return true;
}

// Accepts {"x": .., "y": ..} or a plain list. Entries that are not given keep what out held
// before, so callers fill it with the current values first. maxCount must not exceed 3, the number
// of keys.
bool ReadFloats(const Json& j, float* out, int minCount, int maxCount, std::string& err) {
    if (j.is_object()) {
        const char* keys[3] = {"x", "y", "z"};
        for (int i = 0; i < maxCount; ++i)
            if (j.contains(keys[i])) {
                if (!j[keys[i]].is_number())
                    return err = std::string("'") + keys[i] + "' is not a number", false;
                if (!NumberInRange(j[keys[i]], kMaxWorldCoordinate, err)) return false;
                out[i] = static_cast<float>(j[keys[i]].get<double>());
            }
        return true;
    }
    // The count is checked before the loop, so a long list cannot write past the caller's array.
    if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > maxCount) {
        err = "expected a list of " + std::to_string(minCount) +
              (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers";
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return err = "expected numbers", false;
        if (!NumberInRange(j[i], kMaxWorldCoordinate, err)) return false;
        out[i] = static_cast<float>(j[i].get<double>());
    }
    return true;
}

bool ReadColor(const Json& j, Color& out, std::string& err) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // With the '#' gone, "#ff8000" gives v = 0xff8000: red 0xff/255 = 1, green 0x80/255 =
        // about 0.5, blue 0. In the eight-digit form the top byte is alpha, so "#80ff0000" is red
        // at about half opacity.
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        unsigned v = 0;
        // The digits are checked by hand because sscanf's %x would also accept leading spaces, a
        // sign or a "0x" prefix.
        bool hex = !s.empty() && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
        if (!hex || (s.size() != 6 && s.size() != 8) || std::sscanf(s.c_str(), "%x", &v) != 1)
            return err = "expected a colour like \"#rrggbb\"", false;
        auto byte = [&](int shift) { return static_cast<float>((v >> shift) & 0xff) / 255.f; };
        if (s.size() == 6)
            out = {byte(16), byte(8), byte(0), 1.f};
        else
            out = {byte(16), byte(8), byte(0), byte(24)};  // Tiled's #aarrggbb
        return true;
    }
    // Starts from the current colour, so a three-item list keeps the alpha already in out, and out
    // stays unchanged if an item is refused.
    float v[4] = {out.r, out.g, out.b, out.a};
    if (!j.is_array() || j.size() < 3 || j.size() > 4)
        return err = "expected [r, g, b] or [r, g, b, a]", false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return err = "expected numbers", false;
        if (!NumberInRange(j[i], kMaxFieldNumber, err)) return false;
        v[i] = static_cast<float>(j[i].get<double>());
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// On success isUnsigned says which result was set: u when true, s when false. Parsed text gives 5
// as unsigned and -5 as signed.
bool ReadWholeNumber(const Json& j, long long& s, unsigned long long& u, bool& isUnsigned, std::string& err) {
    // Tested first because is_number_integer() is also true for unsigned values, and the largest
    // of those do not fit in s.
    isUnsigned = j.is_number_unsigned();
    if (isUnsigned) {
        u = j.get<unsigned long long>();
        return true;
    }
    if (j.is_number_integer()) {
        s = j.get<long long>();
    } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
        // 9.0e15 lies just below 2^53, up to which a double holds whole numbers exactly. So 3.0
        // becomes 3, 3.5 falls to the branch below, and infinity, which equals its own floor, is
        // refused here.
        if (std::fabs(j.get<double>()) > 9.0e15) return err = "out of range for this field", false;
        s = static_cast<long long>(j.get<double>());
    } else {
        return err = "expected an integer", false;
    }
    return true;
}

bool ReadNumber(const Json& j, double& out, std::string& err) {
    if (!j.is_number()) return err = "expected a number", false;
    if (!NumberInRange(j, kMaxFieldNumber, err)) return false;
    out = j.get<double>();
    return true;
}

// On null, path is left as it was, so callers must look at isNull before using it.
bool ReadObjectPath(const Json& j, std::string& path, bool& isNull, std::string& err) {
    isNull = j.is_null();
    if (!isNull && !j.is_string()) return err = "expected an object path", false;
    if (!isNull) path = j.get<std::string>();
    return true;
}

bool ReadListSize(const Json& j, size_t& size, std::string& err) {
    if (!j.is_array()) return err = "expected a list", false;
    size = j.size();
    return true;
}

// i must be below the size given by ReadListSize, because operator[] on a const list does no
// bounds check.
const Json& ListItem(const Json& list, size_t i) {
    return list[i];
}

// An integer is taken as the value itself; a string must match a name exactly. The error message
// lists the accepted names.
bool ReadEnumValue(const Json& j, const std::vector<std::pair<std::string, int>>& names, int& out,
                   std::string& err) {
    if (j.is_number_integer()) {
        out = j.get<int>();
        return true;
    }
    if (j.is_string())
        for (auto& [n, v] : names)
            if (n == j.get<std::string>()) {
                out = v;
                return true;
            }
    err = "expected one of";
    for (auto& [n, v] : names) err += " " + n;
    return false;
}

bool IsNumberAtMostZero(const Json& j) {
    // Written as "not above zero" so that NaN counts as at most zero too.
    return j.is_number() && !(j.get<double>() > 0);
}

void WriteInteger(long long v, Json& out) {
    out = v;
}
void WriteUnsigned(unsigned long long v, Json& out) {
    out = v;
}
void WriteNumber(double v, Json& out) {
    out = v;
}
void WriteText(const std::string& v, Json& out) {
    out = v;
}
void WriteNull(Json& out) {
    out = nullptr;
}
void StartList(Json& out) {
    out = Json::array();
}
// The new item starts as null for the caller to fill in. The reference lasts only until the next
// append, which may move the list's storage.
Json& AppendListItem(Json& list) {
    list.push_back(nullptr);
    return list.back();
}

bool Codec<bool>::Read(const Json& j, bool& out, LoadContext&, std::string& err) {
    if (j.is_boolean())
        out = j.get<bool>();
    else if (j.is_number_integer())
        out = j.get<int>() != 0;
    else
        return err = "expected true or false", false;
    return true;
}
void Codec<bool>::Write(const bool& v, Json& out) {
    out = v;
}

bool Codec<std::string>::Read(const Json& j, std::string& out, LoadContext&, std::string& err) {
    if (j.is_string())
        out = j.get<std::string>();
    else if (j.is_null())
        out.clear();
    else
        return err = "expected a string", false;
    return true;
}
void Codec<std::string>::Write(const std::string& v, Json& out) {
    out = v;
}

bool Codec<Vec2>::Read(const Json& j, Vec2& out, LoadContext&, std::string& err) {
    // Starting from the current values lets {"x": 5} change x alone, and out is assigned only once
    // the whole value has been read.
    float v[2] = {out.x, out.y};
    if (!ReadFloats(j, v, 2, 2, err)) return false;
    out = {v[0], v[1]};
    return true;
}
void Codec<Vec2>::Write(const Vec2& v, Json& out) {
    out = Json::array({v.x, v.y});
}

bool Codec<Vec3>::Read(const Json& j, Vec3& out, LoadContext&, std::string& err) {
    float v[3] = {out.x, out.y, out.z};
    // Two numbers are enough: [1, 2] sets x and y and keeps the present z.
    if (!ReadFloats(j, v, 2, 3, err)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}
void Codec<Vec3>::Write(const Vec3& v, Json& out) {
    out = Json::array({v.x, v.y, v.z});
}

bool Codec<Color>::Read(const Json& j, Color& out, LoadContext&, std::string& err) {
    return ReadColor(j, out, err);
}
void Codec<Color>::Write(const Color& v, Json& out) {
    out = Json::array({v.r, v.g, v.b, v.a});
}

bool Codec<TemplateRef>::Read(const Json& j, TemplateRef& out, LoadContext&, std::string& err) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    if (!j.is_string()) return err = "expected a template name", false;
    out = TemplateRef{j.get<std::string>()};
    // A name that finds no template fails the read at once, unlike an object path, which is looked
    // up later.
    if (!out.Get()) return err = "no template named '" + out.name + "'", false;
    return true;
}
void Codec<TemplateRef>::Write(const TemplateRef& v, Json& out) {
    out = v.name;
}

bool Codec<Ref<SceneObject>>::Read(const Json& j, Ref<SceneObject>& out, LoadContext& ctx, std::string& err) {
    if (!j.is_null() && !j.is_string()) return err = "expected an object path", false;
    // This comes before the null test because a null override must also cancel the queued path, or
    // that path would fill the reference again after Reset().
    ctx.DropDeferred(&out, &out + 1);  // an override replaces the template's path
    if (j.is_null()) {
        out.Reset();
        return true;
    }
    std::string path = j.get<std::string>();
    // The queued step writes through this address, so out must stay where it is until that step
    // has run.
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
void Codec<Ref<SceneObject>>::Write(const Ref<SceneObject>& v, Json& out) {
    // An empty reference is written as null, which Read turns back into an empty reference.
    out = v ? Json(v->Path()) : Json();
}

void Codec<OpBinding>::Write(const OpBinding& v, Json& out) {
    out = v.description;
}

StoredJson::StoredJson() = default;
// A null value allocates nothing, and copies keep that rule, so IsNull() only has to look at the
// pointer.
StoredJson::StoredJson(const Json& value)
    : value_(value.is_null() ? nullptr : std::make_unique<Json>(value)) {}
StoredJson::StoredJson(const StoredJson& other)
    : value_(other.value_ ? std::make_unique<Json>(*other.value_) : nullptr) {}
StoredJson::StoredJson(StoredJson&& other) noexcept = default;
StoredJson& StoredJson::operator=(const StoredJson& other) {
    if (this != &other) value_ = other.value_ ? std::make_unique<Json>(*other.value_) : nullptr;
    return *this;
}
StoredJson& StoredJson::operator=(StoredJson&& other) noexcept = default;
StoredJson::~StoredJson() = default;

// The reference points into this object, or to one shared null that lives as long as the program.
// It must not be kept across an assignment to this object.
const Json& StoredJson::Get() const {
    static const Json null;
    return value_ ? *value_ : null;
}
bool StoredJson::IsNull() const {
    return !value_;
}

}  // namespace engine
