#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/Registry.h"
#include "engine/tiled/TiledProperty.h"

namespace engine {

// Turns a Tiled custom property into the scene value a component field reads:
// colours to [r, g, b, a], object references to the referenced object's path,
// and text typed into a string property ("1.5, 2") into vectors and lists.
class TiledPropertyConverter {
public:
    // Object ids seen twice (or names shared by two objects of a layer) make
    // references to them ambiguous.
    void AddObject(int id, const std::string& path);

    bool Convert(const TiledProperty& p, const FieldInfo& field, nlohmann::json& out,
                 std::string& error) const;

private:
    std::map<int, std::string> pathById_;
    std::map<std::string, int> pathUses_;
};

}  // namespace engine
