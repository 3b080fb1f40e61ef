/*
 * Reads animator controllers from JSON, checks them and keeps them by name in a cache shared by
 * the whole process. Parse works in dependency order: parameters, states, then transitions, whose
 * state and parameter names are turned into indices. The readers return false with a reason, and
 * the levels above put the place in front of it, so a message leads from the file to the faulty
 * item. Load and Add store a null for a controller that failed, and users share the finished ones
 * as const objects.
 */
#include "engine/anim/AnimatorController.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/data/Resources.h"
#include "engine/log/Log.h"

namespace engine {

using Json = nlohmann::json;

namespace {

using Controllers = std::map<std::string, std::shared_ptr<const AnimatorController>>;
// A static inside a function is built on first use, so the cache is ready even for a call made
// during static initialisation. Access takes no lock.
Controllers& Cache() {
    static Controllers cache;
    return cache;
}

// Names a key the reader does not know, so a typo is not silently ignored.
bool OnlyKeys(const Json& j, std::initializer_list<const char*> keys, std::string& error) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        // "comment" is accepted in every object checked here, since JSON has no comments of its
        // own.
        bool known = it.key() == "comment";
        for (const char* k : keys) known = known || it.key() == k;
        // The comma form used throughout these readers stores the message and then returns false.
        // A misspelt "farmes" ends up here instead of giving a state without pictures.
        if (!known) return error = "unknown field '" + it.key() + "'", false;
    }
    return true;
}

// A missing optional key counts as success and leaves out as it was. A key that is present must
// hold a non-empty string, required or not.
bool ReadString(const Json& j, const char* key, std::string& out, std::string& error, bool required = true) {
    if (!j.contains(key)) {
        if (required) error = std::string("needs \"") + key + "\"";
        return !required;
    }
    if (!j[key].is_string() || j[key].get<std::string>().empty())
        return error = std::string("\"") + key + "\" must be a non-empty string", false;
    out = j[key].get<std::string>();
    return true;
}

// Fills p from one entry of "parameters". Without a "default" the value set by the struct itself
// stays.
bool ReadParameter(const Json& j, AnimatorController::Parameter& p, std::string& error) {
    if (!j.is_object()) return error = "must be an object", false;
    if (!OnlyKeys(j, {"name", "type", "default"}, error)) return false;
    if (!ReadString(j, "name", p.name, error)) return false;
    std::string type;
    if (!ReadString(j, "type", type, error)) return false;
    if (type == "float")
        p.type = AnimatorController::ParamType::Float;
    else if (type == "bool")
        p.type = AnimatorController::ParamType::Bool;
    else if (type == "trigger")
        p.type = AnimatorController::ParamType::Trigger;
    else
        return error = "type '" + type + "' is not float, bool or trigger", false;
    // The value's type must match the parameter's, so 1 is no default for a bool. A trigger fits
    // neither branch, and a default for it is refused.
    if (j.contains("default")) {
        const Json& d = j["default"];
        if (p.type == AnimatorController::ParamType::Float && d.is_number())
            p.defaultFloat = d.get<float>();
        else if (p.type == AnimatorController::ParamType::Bool && d.is_boolean())
            p.defaultBool = d.get<bool>();
        else
            return error = "bad default for a " + type + " parameter", false;
    }
    return true;
}

// Reads one event of a state: when it is raised, what it does and to what. Raise in the animator
// carries it out.
bool ReadEvent(const Json& j, AnimatorController::Event& e, std::string& error) {
    using Event = AnimatorController::Event;
    if (!j.is_object()) return error = "must be an object", false;
    if (!OnlyKeys(j, {"at", "call", "arg", "deactivate", "activate", "disable", "enable", "component"},
                  error))
        return false;
    // Without "at" the event keeps the moment the struct starts with. Whether a time lies inside
    // the clip is checked by ReadState, which knows the clip.
    if (j.contains("at")) {
        const Json& at = j["at"];
        if (at == "end")
            e.at = Event::At::End;
        else if (at == "exit")
            e.at = Event::At::Exit;
        else if (at.is_number() && at.get<float>() >= 0)
            e.at = Event::At::Time, e.time = at.get<float>();
        else
            return error = "\"at\" must be \"end\", \"exit\" or seconds into the clip", false;
    }
    static const std::pair<const char*, Event::Action> actions[] = {
        {"call", Event::Action::Call},         {"deactivate", Event::Action::Deactivate},
        {"activate", Event::Action::Activate}, {"disable", Event::Action::Disable},
        {"enable", Event::Action::Enable},
    };
    // Exactly one action key may be present: with both "call" and "enable" found is 2 and the
    // event is refused, so the action kept is never a matter of table order.
    int found = 0;
    for (auto& [key, action] : actions) {
        if (!j.contains(key)) continue;
        ++found;
        e.action = action;
        if (!ReadString(j, key, e.target, error)) return false;
    }
    if (found != 1)
        return error = "needs one of \"call\", \"deactivate\", \"activate\", \"disable\", \"enable\"", false;
    if (j.contains("component")) {
        // A component type narrows down which components are switched, which has no meaning for
        // calls or whole objects.
        if (e.action != Event::Action::Disable && e.action != Event::Action::Enable)
            return error = "\"component\" goes with \"disable\" or \"enable\"", false;
        if (!ReadString(j, "component", e.component, error)) return false;
    }
    if (j.contains("arg")) {
        if (e.action != Event::Action::Call) return error = "\"arg\" goes with \"call\"", false;
        // Kept as raw JSON, whatever its type, and handed to the operation when the event is
        // raised.
        e.arg = j["arg"];
    }
    return true;
}

// Reads one state with its clip. Fields left out keep the struct's defaults, and a state without
// frames is accepted.
bool ReadState(const Json& j, AnimatorController::State& s, std::string& error) {
    if (!j.is_object()) return error = "must be an object", false;
    if (!OnlyKeys(j, {"name", "frames", "fps", "loop", "speed", "events"}, error)) return false;
    if (!ReadString(j, "name", s.name, error)) return false;
    if (j.contains("frames")) {
        const Json& f = j["frames"];
        // A single name is shorthand for a list of one.
        if (f.is_string()) {
            s.frames.push_back(f.get<std::string>());
        } else if (f.is_array()) {
            for (const Json& x : f) {
                if (!x.is_string()) return error = "\"frames\" must list sprite names", false;
                s.frames.push_back(x.get<std::string>());
            }
        } else {
            return error = "\"frames\" must list sprite names", false;
        }
    }
    if (j.contains("fps")) {
        // Zero is refused because the animator divides by fps to find when the next frame is due.
        if (!j["fps"].is_number() || j["fps"].get<float>() <= 0)
            return error = "\"fps\" must be above 0", false;
        s.fps = j["fps"].get<float>();
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return error = "\"loop\" must be true or false", false;
        s.loop = j["loop"].get<bool>();
    }
    if (j.contains("speed")) {
        // Zero is allowed and holds the clip at its start; a negative speed is refused, as clips
        // do not run backwards.
        if (!j["speed"].is_number() || j["speed"].get<float>() < 0)
            return error = "\"speed\" must be 0 or more", false;
        s.speed = j["speed"].get<float>();
    }
    // Read after frames and fps, because the time check below asks for the clip's length.
    if (j.contains("events")) {
        if (!j["events"].is_array()) return error = "\"events\" must be a list", false;
        for (size_t i = 0; i < j["events"].size(); ++i) {
            AnimatorController::Event e;
            if (!ReadEvent(j["events"][i], e, error))
                return error = "event " + std::to_string(i) + ": " + error, false;
            // A time exactly at the end is accepted. Past the end of a clip that plays once, it
            // would lie outside what the author of the clip can see playing.
            if (e.at == AnimatorController::Event::At::Time && e.time > s.Length())
                return error = "event " + std::to_string(i) + ": at " + std::to_string(e.time) +
                               " s is past the clip's end",
                       false;
            s.events.push_back(std::move(e));
        }
    }
    return true;
}

// Turns one condition into a parameter index, an operator and a number, so the animator can test
// it without looking up names. The parameter's type decides which fields count.
bool ReadCondition(const Json& j, const AnimatorController& c, AnimatorController::Condition& out,
                   std::string& error) {
    using Op = AnimatorController::Condition::Op;
    using Type = AnimatorController::ParamType;
    if (!j.is_object()) return error = "must be an object", false;
    if (!OnlyKeys(j, {"param", "op", "value"}, error)) return false;
    std::string param;
    if (!ReadString(j, "param", param, error)) return false;
    out.parameter = c.FindParameter(param);
    if (out.parameter < 0) return error = "no parameter '" + param + "'", false;
    std::string op = j.value("op", std::string());
    switch (c.parameters[out.parameter].type) {
        // A trigger is either set or not, so "op" and "value" are not looked at.
        case Type::Trigger:
            out.op = Op::Triggered;
            return true;
        case Type::Bool: {
            // Naming just the parameter means "is true".
            bool value = true;
            if (j.contains("value")) {
                if (!j["value"].is_boolean())
                    return error = "bool parameter '" + param + "' needs true or false", false;
                value = j["value"].get<bool>();
            }
            // "!=" is folded into the value: "!=" with false becomes IsTrue, and "!=" with true
            // becomes IsFalse.
            if (op == "!=")
                value = !value;
            else if (!op.empty() && op != "==")
                return error = "bool parameter '" + param + "' takes \"==\" or \"!=\", not '" + op + "'",
                       false;
            out.op = value ? Op::IsTrue : Op::IsFalse;
            return true;
        }
        case Type::Float: {
            static const std::pair<const char*, Op> ops[] = {{">", Op::Greater},       {"<", Op::Less},
                                                             {">=", Op::GreaterEqual}, {"<=", Op::LessEqual},
                                                             {"==", Op::Equal},        {"!=", Op::NotEqual}};
            bool known = false;
            for (auto& [name, o] : ops)
                if (op == name) out.op = o, known = true;
            // Unlike a bool, a float has no default operator, so leaving "op" out is an error.
            if (!known) return error = "float parameter '" + param + "' needs an op (> < >= <= == !=)", false;
            if (!j.contains("value") || !j["value"].is_number())
                return error = "float parameter '" + param + "' needs a number \"value\"", false;
            out.value = j["value"].get<float>();
            return true;
        }
    }
    return false;
}

// Reads one transition with a single "from"; Parse has already split up lists. The states and
// parameters in c must be complete, because names are looked up there.
bool ReadTransition(const Json& j, const AnimatorController& c, AnimatorController::Transition& t,
                    std::string& error) {
    if (!j.is_object()) return error = "must be an object", false;
    if (!OnlyKeys(j, {"from", "to", "conditions", "exitTime", "toSelf"}, error)) return false;
    std::string to;
    if (!j.contains("from") || !j["from"].is_string())
        return error = "\"from\" must name a state or \"Any\"", false;
    std::string from = j["from"].get<std::string>();
    // -1 stands for any state, which is why Parse refuses a state called "Any".
    if (from == "Any") {
        t.from = -1;
    } else if ((t.from = c.FindState(from)) < 0) {
        return error = "no state '" + from + "'", false;
    }
    if (!ReadString(j, "to", to, error)) return false;
    if ((t.to = c.FindState(to)) < 0) return error = "no state '" + to + "'", false;
    if (j.contains("exitTime")) {
        const Json& e = j["exitTime"];
        // true means the end of the clip, a normalised time of 1, and false means no exit time,
        // stored as -1. A number such as 0.5 is half of the clip, and one above 1 waits for
        // further rounds.
        if (e.is_boolean())
            t.exitTime = e.get<bool>() ? 1.f : -1.f;
        else if (e.is_number() && e.get<float>() >= 0)
            t.exitTime = e.get<float>();
        else
            return error = "\"exitTime\" must be true, false or a normalised time", false;
    }
    if (j.contains("toSelf")) {
        if (!j["toSelf"].is_boolean()) return error = "\"toSelf\" must be true or false", false;
        t.toSelf = j["toSelf"].get<bool>();
    }
    if (j.contains("conditions")) {
        if (!j["conditions"].is_array()) return error = "\"conditions\" must be a list", false;
        for (size_t i = 0; i < j["conditions"].size(); ++i) {
            AnimatorController::Condition cond;
            if (!ReadCondition(j["conditions"][i], c, cond, error))
                return error = "condition " + std::to_string(i) + ": " + error, false;
            t.conditions.push_back(cond);
        }
    }
    // With neither, the transition would be taken at the first step that looks at it, so its
    // source state would hardly be seen.
    if (t.conditions.empty() && t.exitTime < 0) return error = "needs conditions or an exit time", false;
    return true;
}

// Reads a list of items with the given reader. A missing key is an empty list and not an error.
// Nested calls build up the place of a fault, as in "state 2: event 0: must be an object",
// counting from 0.
template <class Item, class Reader>
bool ReadList(const Json& j, const char* key, const char* what, std::vector<Item>& out, Reader read,
              std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_array()) return error = std::string("\"") + key + "\" must be a list", false;
    for (size_t i = 0; i < j[key].size(); ++i) {
        Item item;
        if (!read(j[key][i], item, error))
            return error = std::string(what) + " " + std::to_string(i) + ": " + error, false;
        out.push_back(std::move(item));
    }
    return true;
}

}  // namespace

// Gives the index that transitions and the animator use for a state, or -1 when there is none.
int AnimatorController::FindState(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// The same for parameters; an index stays right for as long as the list keeps its order.
int AnimatorController::FindParameter(const std::string& parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

bool AnimatorController::Parse(const Json& j, const std::string& file, AnimatorController& out,
                               std::string& error) {
    // Starts from an empty controller, so nothing from earlier use of out remains. After a failure
    // out may be partly filled and must not be played.
    out = AnimatorController{};
    out.file = file;
    auto fail = [&](const std::string& what) {
        error = file + ": " + what;
        return false;
    };
    std::string why;
    if (!j.is_object()) return fail("a controller is an object with \"states\"");
    if (!OnlyKeys(j, {"parameters", "states", "transitions", "default"}, why)) return fail(why);
    if (!ReadList(j, "parameters", "parameter", out.parameters, ReadParameter, why)) return fail(why);
    // Names are looked up by first match, so a second parameter of the same name could not be
    // reached.
    std::set<std::string> names;
    for (size_t i = 0; i < out.parameters.size(); ++i)
        if (!names.insert(out.parameters[i].name).second)
            return fail("parameter " + std::to_string(i) + ": '" + out.parameters[i].name +
                        "' is named twice");
    if (!ReadList(j, "states", "state", out.states, ReadState, why)) return fail(why);
    // Noted once here, so animators of a controller without "{skin}" need not build names of their
    // own.
    for (const State& st : out.states)
        for (const std::string& f : st.frames)
            out.usesSkin = out.usesSkin || f.find("{skin}") != std::string::npos;
    if (out.states.empty()) return fail("needs at least one state");
    names.clear();
    for (size_t i = 0; i < out.states.size(); ++i)
        if (!names.insert(out.states[i].name).second || out.states[i].name == "Any")
            return fail("state " + std::to_string(i) + ": the name '" + out.states[i].name + "' is taken");
    // Comes after the state names are known to be unique, so a transition cannot mean two states.
    if (j.contains("transitions")) {
        const Json& list = j["transitions"];
        if (!list.is_array()) return fail("\"transitions\" must be a list");
        for (size_t i = 0; i < list.size(); ++i) {
            // "from": ["Idle", "Run"] is one transition from each.
            std::vector<Json> each;
            if (list[i].is_object() && list[i].contains("from") && list[i]["from"].is_array()) {
                if (list[i]["from"].empty())
                    return fail("transition " + std::to_string(i) + ": \"from\" lists no state");
                for (const Json& f : list[i]["from"]) {
                    // A copy that differs in "from" alone: ["Idle", "Run"] gives two transitions
                    // with the same target and conditions, next to each other in file order.
                    Json one = list[i];
                    one["from"] = f;
                    each.push_back(std::move(one));
                }
            } else {
                each.push_back(list[i]);
            }
            // Messages count the entries as written in the file, not the transitions made out of
            // them.
            for (const Json& one : each) {
                Transition t;
                if (!ReadTransition(one, out, t, why))
                    return fail("transition " + std::to_string(i) + ": " + why);
                out.transitions.push_back(std::move(t));
            }
        }
    }
    if (j.contains("default")) {
        if (!j["default"].is_string() ||
            (out.defaultState = out.FindState(j["default"].get<std::string>())) < 0)
            return fail("\"default\" must name a state");
    }
    // Lists for each state the transitions that can leave it, those from any state first and each
    // group in file order, which is the order of precedence. With 0 Idle to Run, 1 Any to Hit and
    // 2 Run to Idle, Idle gets 1, 0 and Run gets 1, 2. These are indices, so transitions must not
    // be reordered afterwards.
    out.candidates.assign(out.states.size(), {});
    for (int s = 0; s < static_cast<int>(out.states.size()); ++s)
        for (int pass = 0; pass < 2; ++pass)
            for (int t = 0; t < static_cast<int>(out.transitions.size()); ++t)
                if (out.transitions[size_t(t)].from == (pass == 0 ? -1 : s))
                    out.candidates[size_t(s)].push_back(t);
    return true;
}

// Registers a controller from JSON already in memory, replacing what the cache held under that
// name. Animators that hold the earlier one keep it until they load again. The name takes the
// place of the file in messages.
std::shared_ptr<const AnimatorController> AnimatorController::Add(const std::string& name, const Json& j,
                                                                  std::string* error) {
    auto controller = std::make_shared<AnimatorController>();
    std::string why;
    if (!Parse(j, name, *controller, why)) {
        if (error) *error = why;
        // The null makes a later Load of this name return nothing instead of going to the file.
        Cache()[name] = nullptr;
        return nullptr;
    }
    controller->name = name;
    Cache()[name] = controller;
    return controller;
}

// Gives the cached controller, or reads it from the content folder on first request. The result is
// null on failure, with the reason logged.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name) {
    auto& cache = Cache();
    // A cached null is returned as well, so a broken file is not read again until ClearCache or a
    // successful Add.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string path = Resources::ContentPath("animations/" + name + ".json");
    std::string text, error;
    // An empty name has no file, and ".." could lead out of the animations folder.
    if (name.empty() || name.find("..") != std::string::npos) {
        Log::Error("animator: '", name, "' is not a controller name");
    } else if (!Resources::ReadTextFile(path, text, error)) {
        Log::Error("animator: no controller '", name, "' (", error, ")");
    } else {
        // With exceptions turned off, bad JSON comes back as a discarded value, which is tested
        // below.
        Json j = Json::parse(text, nullptr, false);
        auto controller = std::make_shared<AnimatorController>();
        if (j.is_discarded())
            Log::Error(path, ": not valid JSON");
        else if (!Parse(j, path, *controller, error))
            Log::Error(error);
        else {
            controller->name = name;
            return cache[name] = controller;
        }
    }
    cache[name] = nullptr;  // the message is written once
    return nullptr;
}

// The next Load reads the files again. Controllers still held by animators live on through their
// shared pointers, so old and new versions can be in use side by side.
void AnimatorController::ClearCache() {
    Cache().clear();
}

}  // namespace engine
