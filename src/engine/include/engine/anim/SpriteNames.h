#pragma once
#include <string>

namespace engine {

// Which sprite names exist: the list in content/sprites/sprites.json, read
// once, plus names added in code.
class SpriteNames {
public:
    static bool Has(const std::string& name);
    static void Add(const std::string& name);
    // Forgets the list (read again on the next question) and the added names.
    static void Reset();
    // Changes whenever the answers may have changed.
    static unsigned Version();
};

}  // namespace engine
