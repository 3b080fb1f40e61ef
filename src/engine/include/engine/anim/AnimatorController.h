#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/data/StoredJson.h"

namespace engine {

// An animation state machine as data (content/animations/<name>.json): named
// parameters, states that show sprite frames, and the transitions between them.
// Names are resolved to indices once, when the file is read.
class AnimatorController {
public:
    enum class ParamType { Float, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParamType type = ParamType::Float;
        float defaultFloat = 0;
        bool defaultBool = false;
    };

    // What happens at a point of a state's clip: "end" (every time the clip
    // finishes, each loop of a looping clip), "exit" (the state is left for
    // another one; a restart is not an exit) or a time in seconds into the clip.
    struct Event {
        enum class At { End, Exit, Time };
        enum class Action { Call, Deactivate, Activate, Disable, Enable };
        At at = At::End;
        float time = 0;
        Action action = Action::Call;
        std::string target;     // operation name (Call) or child path ("#1" = child index 1)
        std::string component;  // Disable/Enable: only components of this type ("" = all with "enabled")
        StoredJson arg;         // Call: the operation's argument
    };

    struct State {
        std::string name;
        std::vector<std::string> frames;
        float fps = 10;
        bool loop = true;
        float speed = 1;
        std::vector<Event> events;
        float Length() const {
            return frames.empty() || fps <= 0 ? 0.f : static_cast<float>(frames.size()) / fps;
        }
    };

    struct Condition {
        enum class Op { Greater, Less, GreaterEqual, LessEqual, Equal, NotEqual, IsTrue, IsFalse, Triggered };
        int parameter = -1;
        Op op = Op::Triggered;
        float value = 0;
    };

    struct Transition {
        int from = -1;  // -1: from any state
        int to = 0;
        std::vector<Condition> conditions;
        float exitTime = -1;  // normalised clip time the state must have reached; < 0: none
        bool toSelf = false;  // an any-state transition may restart the state it is in
    };

    std::string name;
    std::string file;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;
    // Per state, the transitions that may leave it, in the order they are
    // tried (from any state first, then its own, each in file order).
    std::vector<std::vector<int>> candidates;
    bool usesSkin = false;  // some frame names contain "{skin}", the animator's skin

    int FindState(const std::string& state) const;
    int FindParameter(const std::string& parameter) const;

    // Reads a controller; false with one message naming the file and the bad part.
    static bool Parse(const nlohmann::json& j, const std::string& file, AnimatorController& out,
                      std::string& error);
    // content/animations/<name>.json, read once; null (logged once) when missing or malformed.
    static std::shared_ptr<const AnimatorController> Load(const std::string& name);
    // A controller made in code (tests); replaces a cached one of that name.
    static std::shared_ptr<const AnimatorController> Add(const std::string& name, const nlohmann::json& j,
                                                         std::string* error = nullptr);
    static void ClearCache();
};

}  // namespace engine
