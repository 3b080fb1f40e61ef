#pragma once
// A component with the field and argument kinds the core fields leave out,
// registered from a file that includes only the registration header.
#include <cstdint>
#include <string>
#include <vector>

#include "CoreProbe.h"
#include "engine/data/Reflect.h"

namespace coretest {

class WideFields : public engine::Behaviour {
public:
    int64_t big = 0;
    uint64_t huge = 0;
    int16_t shortish = 0;
    double precise = 0;
    std::vector<std::vector<int>> grid;
    std::vector<engine::Ref<CoreProbe>> probes;
    std::vector<engine::OpBinding> bindings;
    std::vector<engine::SoundName> sounds;

    std::vector<std::string> calls;
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
    void Light(bool on) { calls.push_back(on ? "Light on" : "Light off"); }
    void Name(const std::string& s) { calls.push_back("Name " + s); }
    void Count(uint16_t n) { calls.push_back("Count " + std::to_string(n)); }
};

}  // namespace coretest
