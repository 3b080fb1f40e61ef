#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/state/SceneSingleton.h"

namespace kit {
class Health;
}

namespace game {

// The level's enemies by kind and how many of them are dead or gone, for
// the run summary and the level tests.
class EnemyTally : public SceneSingleton<EnemyTally> {
public:
    struct Kind {
        std::string name;
        int total = 0;
        int killed = 0;
    };

    void Add(const std::string& kind, kit::Health* health);
    // In the order the kinds were first seen.
    std::vector<Kind> Counts() const;

private:
    struct Entry {
        std::string kind;
        engine::Ref<kit::Health> health;
    };
    std::vector<Entry> entries_;
};

// Puts its enemy on the tally under `kind` (the object's name when empty).
class EnemyCensus : public engine::Behaviour {
public:
    std::string kind;

    void OnStart() override;
};

}  // namespace game
