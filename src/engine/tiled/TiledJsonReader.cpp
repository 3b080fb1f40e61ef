/*
 * Reads typed values out of Tiled's JSON and throws a Failure that says where a bad value stands.
 * The getters look a key up through Find: an absent key gives the caller's fallback, while a
 * present key of the wrong type or range fails. Fail takes its position from Location, which reads
 * the shared file name and the where stack, so that stack must match the node being read.
 * Properties builds on these getters to turn a property list, in either of two layouts, into
 * checked TiledProperty values.
 */
#include "engine/tiled/TiledJsonReader.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/data/JsonText.h"
#include "engine/tiled/TiledLimits.h"
#include "engine/tiled/TiledOlderJson.h"

namespace engine {

using nlohmann::json;

// The line is stored inside the object under kLineKey. 0 means unknown, and Location then prints
// no number.
int TiledJsonReader::LineOf(const json& node) {
    if (!node.is_object()) return 0;
    auto it = node.find(kLineKey);
    return it != node.end() && it->is_number_integer() ? it->get<int>() : 0;
}

std::string TiledJsonReader::Location() const {
    // Each file is followed by the innermost line known within it.
    std::string s = file;
    size_t i = 0;
    while (true) {
        int line = 0;
        size_t end = i;
        // Inner frames overwrite outer ones, while a frame without a line leaves the last known
        // line standing.
        for (; end < where.size() && !where[end].file; ++end)
            if (where[end].line) line = where[end].line;
        if (line) s += ":" + std::to_string(line);
        for (; i < end; ++i)
            if (!where[i].text.empty()) s += ": " + where[i].text;
        if (i == where.size()) return s;
        s += ": " + where[i++].text;
    }
}

// Does not return, and callers count on that: RequiredArray dereferences its pointer straight
// after a possible call.
void TiledJsonReader::Fail(const std::string& what) const {
    throw Failure(Location() + ": " + what);
}

const char* TiledJsonReader::TypeName(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        case json::value_t::string:
            return "a string";
        case json::value_t::boolean:
            return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an integer";
        case json::value_t::number_float:
            return "a number";
        default:
            return "something else";
    }
}

// The result points into obj, so it lasts only as long as obj stays alive and unchanged. A key
// holding JSON null is found, and so fails the type checks instead of taking the fallback.
const json* TiledJsonReader::Find(const json& obj, const char* key) const {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// Accepts whole numbers written as floats: 32.0 gives 32, while 32.5 is refused.
bool TiledJsonReader::AsInt64(const json& v, int64_t& out) {
    // Must be tested first, because is_number_integer is also true for unsigned values, and one
    // above INT64_MAX would turn negative when read as signed.
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u > uint64_t(INT64_MAX)) return false;
        out = int64_t(u);
        return true;
    }
    if (v.is_number_integer()) {
        out = v.get<int64_t>();
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The limit lies just under 2^53, up to which a double holds each whole number exactly.
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15) return false;
        out = int64_t(d);
        return true;
    }
    return false;
}

int TiledJsonReader::Int(const json& obj, const char* key, int fallback) const {
    const json* v = Find(obj, key);
    if (!v) return fallback;
    int64_t n = 0;
    // A number of the wrong kind is quoted itself, such as 40.5; for other values the message
    // names the type.
    if (!AsInt64(*v, n) || n < INT_MIN || n > INT_MAX)
        Fail(std::string("'") + key + "' must be a whole number, got " +
             (v->is_number() ? ShortJson(*v) : TypeName(*v)));
    return int(n);
}

int TiledJsonReader::RequiredInt(const json& obj, const char* key) const {
    if (!Find(obj, key)) Fail(std::string("missing '") + key + "'");
    // The fallback 0 is not used here, as the key is known to exist.
    return Int(obj, key, 0);
}

float TiledJsonReader::Float(const json& obj, const char* key, float fallback) const {
    const json* v = Find(obj, key);
    if (!v) return fallback;
    if (!v->is_number()) Fail(std::string("'") + key + "' must be a number, got " + TypeName(*v));
    double d = v->get<double>();
    // Tested as a double, before the cast narrows the value to float.
    if (!std::isfinite(d) || std::fabs(d) > TiledLimits::kMaxPixelCoordinate)
        Fail(std::string("'") + key + "' is out of range: " + ShortJson(*v));
    return float(d);
}

bool TiledJsonReader::Bool(const json& obj, const char* key, bool fallback) const {
    const json* v = Find(obj, key);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail(std::string("'") + key + "' must be true or false, got " + TypeName(*v));
    return v->get<bool>();
}

std::string TiledJsonReader::String(const json& obj, const char* key, const std::string& fallback) const {
    const json* v = Find(obj, key);
    if (!v) return fallback;
    if (!v->is_string()) Fail(std::string("'") + key + "' must be a string, got " + TypeName(*v));
    if (v->get_ref<const std::string&>().size() > TiledLimits::kMaxNameBytes)
        Fail(std::string("'") + key + "' is longer than " + std::to_string(TiledLimits::kMaxNameBytes) +
             " bytes: " + ShortJson(*v));
    return v->get<std::string>();
}

// Returns null for an absent key, so "not there" and "empty" remain distinct for the caller.
const json* TiledJsonReader::Array(const json& obj, const char* key) const {
    const json* v = Find(obj, key);
    if (v && !v->is_array()) Fail(std::string("'") + key + "' must be an array, got " + TypeName(*v));
    return v;
}

const json& TiledJsonReader::RequiredArray(const json& obj, const char* key) const {
    const json* v = Array(obj, key);
    if (!v) Fail(std::string("missing '") + key + "'");
    return *v;
}

void TiledJsonReader::RequireObject(const json& v, const std::string& what) const {
    if (!v.is_object()) Fail(what + " must be an object, got " + TypeName(v));
}

// Accepts a list of objects with name, type and value, or the older layout, an object whose types
// sit beside it under "propertytypes". An owner without properties gives an empty result.
std::vector<TiledProperty> TiledJsonReader::Properties(const json& owner) {
    std::vector<TiledProperty> props;
    const json* found = Find(owner, "properties");
    // Declared out here because found may point at it until the loop below ends.
    json older;
    if (found && found->is_object()) {
        older = OlderPropertiesAsList(*this, *found, Find(owner, "propertytypes"));
        found = &older;
    }
    // The converted list is used directly; anything else goes through Array, which fails if the
    // value is not an array.
    const json* list = found == &older ? found : Array(owner, "properties");
    if (!list) return props;
    props.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        const json& p = (*list)[i];
        RequireObject(p, "property " + std::to_string(i));
        TiledProperty prop;
        // Before the name is known, messages can identify the property only by its index.
        if (!Find(p, "name")) Fail("property " + std::to_string(i) + " has no 'name'");
        prop.name = String(p, "name");
        Scope scope(*this, "property '" + prop.name + "'", p);
        prop.type = String(p, "type", "string");
        prop.propertyType = String(p, "propertytype");
        const json* v = Find(p, "value");
        if (!v) Fail("missing 'value'");
        const std::string& t = prop.type;
        auto expect = [&](bool ok, const char* kind) {
            if (!ok) Fail(t + " property must hold " + kind + ", got " + TypeName(*v));
        };
        if (t == "string" || t == "file") {
            // The type check has to come first: get_ref on another type would throw the JSON
            // library's own exception, without a location.
            expect(v->is_string(), "a string");
            if (v->get_ref<const std::string&>().size() > TiledLimits::kMaxTextBytes)
                Fail("value is longer than " + std::to_string(TiledLimits::kMaxTextBytes) + " bytes");
            prop.value = *v;
        } else if (t == "color") {
            expect(v->is_string(), "a colour string");
            Color c;
            std::string s = v->get<std::string>();
            // An empty colour is accepted and kept as an empty string.
            if (!s.empty() && !ParseTiledColor(s, c))
                Fail("'" + s + "' is not a colour (#AARRGGBB or #RRGGBB)");
            prop.value = *v;
        } else if (t == "int" || t == "object") {
            int64_t n = 0;
            expect(AsInt64(*v, n), "a whole number");
            if (n < INT_MIN || n > INT_MAX) Fail("value " + ShortJson(*v) + " does not fit 32 bits");
            // Storing n rather than the original value turns 32.0 into the integer 32, which later
            // is_number_integer tests depend on.
            prop.value = n;
        } else if (t == "float") {
            expect(v->is_number(), "a number");
            if (!std::isfinite(v->get<double>())) Fail("value is not finite");
            if (std::fabs(v->get<double>()) > TiledLimits::kMaxPixelCoordinate)
                Fail("value " + ShortJson(*v) + " is out of range");
            // Stored as a double even if the file has a plain 3.
            prop.value = v->get<double>();
        } else if (t == "bool") {
            expect(v->is_boolean(), "true or false");
            prop.value = *v;
        } else if (t == "class") {
            expect(v->is_object(), "an object");
            // Members are passed on unchecked here; they are matched to component fields only when
            // a level is built.
            prop.value = *v;
        } else {
            Fail("unknown property type '" + t + "'");
        }
        props.push_back(std::move(prop));
    }
    return props;
}

}  // namespace engine
