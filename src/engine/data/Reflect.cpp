#include "engine/data/Reflect.h"

#include <cmath>
#include <cstdio>

#include "engine/data/JsonText.h"
#include "engine/log/Log.h"

namespace engine {

void LogRefusedArgument(const char* op, const Json& arg, const char* why) {
    Log::Warn("operation '", op, "' not run: argument ", ShortJson(arg, 40), " does not suit it (", why, ")");
}

void RefuseRegistration(const std::string& error) {
    std::fprintf(stderr, "hilt: %s\n", error.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

std::string UnqualifiedName(const char* name) {
    std::string s(name);
    size_t p = s.rfind("::");
    return p == std::string::npos ? s : s.substr(p + 2);
}

bool NumberInRange(const Json& j, double limit, std::string& err) {
    double d = j.get<double>();
    if (!std::isfinite(d)) return err = "the number is not finite", false;
    if (std::fabs(d) > limit) {
        char text[64];
        std::snprintf(text, sizeof text, "%g is out of range (at most %g either way)", d, limit);
        return err = text, false;
    }
    return true;
}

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
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        unsigned v = 0;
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

namespace {
// Whether a scene's binding argument reads as the operation's argument kind.
bool ArgSuits(const std::string& kind, const Json& arg) {
    if (arg.is_null()) return true;
    if (kind.empty()) return false;
    if (kind == "int") return arg.is_number_integer();
    if (kind == "float") return arg.is_number();
    if (kind == "bool") return arg.is_boolean() || arg.is_number_integer();
    if (kind == "string") return arg.is_string();
    return true;
}
}  // namespace

void OpBinding::Invoke() const {
    Component* c = target.Get();
    if (!c || !op) return;
    op->call(*c, arg);
}

// {"target": "Path/To/Object", "component": "DialogPause", "op": "Resume", "arg": 1}
bool Codec<OpBinding>::Read(const Json& j, OpBinding& out, LoadContext& ctx, std::string& err) {
    if (!j.is_object() || !j.contains("op") || !j["op"].is_string())
        return err = "a binding needs {\"target\", \"component\", \"op\"}", false;
    for (const char* key : {"target", "component"})
        if (j.contains(key) && !j[key].is_string())
            return err = std::string("a binding's '") + key + "' must be a string", false;
    std::string path = j.value("target", std::string("."));
    std::string compName = j.value("component", std::string());
    std::string opName = j["op"].get<std::string>();
    out.arg = j.contains("arg") ? j["arg"] : Json();
    out.description = path + ":" + compName + "." + opName;
    OpBinding* target = &out;
    out.target.Reset();
    out.op = nullptr;
    ctx.DropDeferred(&out, &out + 1);
    ctx.Defer(
        [target, path, compName, opName](LoadContext& c) {
            SceneObject* o = c.Resolve(path, c.CurrentObject());
            if (!o) {
                c.Error("binding '" + target->description + "': no object '" + path + "'");
                return;
            }
            const TypeInfo* want = compName.empty() ? nullptr : Registry::Get().Find(compName);
            if (!compName.empty() && !want) {
                c.Error("binding '" + target->description + "': unknown component type '" + compName + "'");
                return;
            }
            for (auto& comp : o->Components()) {
                const TypeInfo* t = comp->Type();
                if (!t || (want && !t->IsA(want))) continue;
                if (const OpInfo* op = t->FindOp(opName)) {
                    target->target = comp.get();
                    target->op = op;
                    if (!ArgSuits(op->argKind, target->arg))
                        c.Error("binding '" + target->description + "': argument " + ShortJson(target->arg) +
                                " does not suit '" + opName + "' (expects " +
                                (op->argKind.empty() ? std::string("no argument") : op->argKind) + ")");
                    return;
                }
            }
            c.Error("binding '" + target->description + "': no operation '" + opName + "' on that object");
        },
        &out);
    return true;
}

}  // namespace engine
