/*
 * Connects operations named in JSON to components and reads their arguments.
 * Codec<OpBinding>::Read checks the binding's shape and stores its argument, then queues a step
 * that finds the object, component and operation. Invoke calls the operation once that step has
 * filled in the target. The ReadOpArgument overloads turn a JSON argument into a C++ value,
 * logging a refusal when the types do not match.
 */
#include "engine/data/Reflect.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/data/JsonText.h"
#include "engine/log/Log.h"

namespace engine {

void LogRefusedArgument(const char* op, const Json& arg, const char* why) {
    Log::Warn("operation '", op, "' not run: argument ", ShortJson(arg, 40), " does not suit it (", why, ")");
}

namespace {
template <class A>
bool ReadArgument(const char* op, const Json& j, A& out) {
    try {
        // A null argument counts as success and leaves out at the value the caller gave it. The
        // library throws on a type mismatch, which becomes a logged false.
        if (!j.is_null()) out = j.get<A>();
        return true;
    } catch (const Json::exception& e) {
        LogRefusedArgument(op, j, e.what());
        return false;
    }
}
}  // namespace

// Makes one ordinary overload per type, so the template itself can stay local.
#define HILT_OP_ARGUMENT(Type)                                      \
    bool ReadOpArgument(const char* op, const Json& j, Type& out) { \
        return ReadArgument(op, j, out);                            \
    }
HILT_OP_ARGUMENT(bool)
HILT_OP_ARGUMENT(char)
HILT_OP_ARGUMENT(signed char)
HILT_OP_ARGUMENT(unsigned char)
HILT_OP_ARGUMENT(short)
HILT_OP_ARGUMENT(unsigned short)
HILT_OP_ARGUMENT(int)
HILT_OP_ARGUMENT(unsigned)
HILT_OP_ARGUMENT(long)
HILT_OP_ARGUMENT(unsigned long)
HILT_OP_ARGUMENT(long long)
HILT_OP_ARGUMENT(unsigned long long)
HILT_OP_ARGUMENT(float)
HILT_OP_ARGUMENT(double)
HILT_OP_ARGUMENT(std::string)
#undef HILT_OP_ARGUMENT

void RefuseRegistration(const std::string& error) {
    std::fprintf(stderr, "hilt: %s\n", error.c_str());
    // _Exit runs no destructors or exit handlers and need not flush streams, so the message is
    // flushed by hand.
    std::fflush(stderr);
    std::_Exit(1);
}

// "engine::ui::Label" gives "Label"; a name without "::" comes back whole.
std::string UnqualifiedName(const char* name) {
    std::string s(name);
    size_t p = s.rfind("::");
    return p == std::string::npos ? s : s.substr(p + 2);
}

namespace {
// Whether a scene's binding argument reads as the operation's argument kind.
bool ArgSuits(const std::string& kind, const Json& arg) {
    // Null means no argument was given, which suits every kind. An empty kind takes no argument,
    // so any other value fails. "float" accepts whole numbers, but "int" refuses 1.0, and a kind
    // not listed here is let through.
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
    // A binding that was never resolved, or whose target is empty, quietly does nothing.
    if (!c || !op) return;
    op->call(*c, arg.Get());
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
    // The example above gives "Path/To/Object:DialogPause.Resume", which the messages below use to
    // identify the binding.
    out.description = path + ":" + compName + "." + opName;
    // The queued step writes through this pointer, so out must not move before the step runs.
    OpBinding* target = &out;
    out.target.Reset();
    out.op = nullptr;
    // Drops the step queued by an earlier read of this binding, which would otherwise overwrite
    // the new target.
    ctx.DropDeferred(&out, &out + 1);
    ctx.Defer(
        [target, path, compName, opName](LoadContext& c) {
            SceneObject* o = c.Resolve(path, c.CurrentObject());
            if (!o) {
                c.Error("binding '" + target->description + "': no object '" + path + "'");
                return;
            }
            // With no component named, want is null and any component type may match.
            const TypeInfo* want = compName.empty() ? nullptr : Registry::Get().Find(compName);
            if (!compName.empty() && !want) {
                c.Error("binding '" + target->description + "': unknown component type '" + compName + "'");
                return;
            }
            for (auto& comp : o->Components()) {
                const TypeInfo* t = comp->Type();
                // IsA lets a component of a derived type satisfy the requested one. The first
                // component that has the operation wins.
                if (!t || (want && !t->IsA(want))) continue;
                if (const OpInfo* op = t->FindOp(opName)) {
                    target->target = comp.get();
                    target->op = op;
                    // A mismatch is reported, but target and op stay set.
                    if (!ArgSuits(op->argKind, target->arg.Get()))
                        c.Error("binding '" + target->description + "': argument " +
                                ShortJson(target->arg.Get()) + " does not suit '" + opName + "' (expects " +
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
