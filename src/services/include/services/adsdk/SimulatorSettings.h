#pragma once
#include <map>
#include <string>

namespace services {

// How one ad unit behaves in the simulator.
struct SimulatedUnit {
    bool fill = false;         // loads end in "loaded", else in "failed"
    float loadSeconds = 0.5f;  // until the load's outcome
    float showSeconds = 3.f;   // how long a shown ad stays up
    bool watched = true;       // a rewarded ad runs to its reward, else the viewer closes it halfway
};

// The simulator's settings file (--ads FILE), for example:
//   {"network": true, "dependencyStatus": 0, "platform": "Android",
//    "default": {"fill": false},
//    "units": {"hilt-test/popup": {"fill": true, "loadSeconds": 0.2, "showSeconds": 2}}}
// Without a file: no network, nothing fills.
struct SimulatorSettings {
    bool network = false;
    int dependencyStatus = 0;  // what the analytics dependency check reports
    std::string platform = "Android";
    SimulatedUnit fallback;  // "default": units not listed
    std::map<std::string, SimulatedUnit> units;

    const SimulatedUnit& Unit(const std::string& unitId) const;

    // Unknown members and wrong types are refused; error names the member.
    static bool FromJson(const std::string& text, SimulatorSettings& out, std::string& error);
    static bool Load(const std::string& path, SimulatorSettings& out, std::string& error);
};

}  // namespace services
