// Any bytes as an input script against the shipped actions; a script that
// reads must write back to one that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSetup.h"
#include "JsonMutator.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = fuzz::Setup();
    (void)ready;
    const engine::InputBindings& actions = engine::Project::Get().inputActions;
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::InputScript script;
    std::string error;
    if (!engine::InputScript::Parse(text, "fuzz.json", actions, script, error)) return 0;
    nlohmann::ordered_json back = nlohmann::ordered_json::array();
    for (const auto& e : script.Events()) back.push_back(engine::InputScript::ToJson(e, actions));
    engine::InputScript again;
    if (!engine::InputScript::Parse(back.dump(), "fuzz.json", actions, again, error)) std::abort();
    if (again.Events().size() != script.Events().size()) std::abort();
    return 0;
}
