#pragma once
#include <string>

namespace engine {

struct Template;

// A template named by a field; looked up in Resources when used.
struct TemplateRef {
    std::string name;
    const Template* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const TemplateRef& o) const { return name == o.name; }
};

}  // namespace engine
