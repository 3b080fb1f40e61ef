#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// An object tree kept as data and copied into scenes by name ("BG/Shadow").
struct Template {
    std::string name;
    std::string file;
    nlohmann::json root;
};

}  // namespace engine
