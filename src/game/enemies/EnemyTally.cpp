/*
 * Counts enemies and kills by kind. Each EnemyCensus adds its enemy when it starts, and Counts
 * works out the totals on request from the current health of every entry.
 */
#include "game/enemies/EnemyTally.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "kit/health/Health.h"

namespace game {

HILT_REGISTER(EnemyTally, engine::Behaviour) {}
HILT_REGISTER(EnemyCensus, engine::Behaviour) {
    t.HILT_FIELD(kind);
}

void EnemyTally::Add(const std::string& kind, kit::Health* health) {
    entries_.push_back({kind, health});
}

std::vector<EnemyTally::Kind> EnemyTally::Counts() const {
    std::vector<Kind> out;
    for (const Entry& e : entries_) {
        // Kinds come out in the order they were first added. Two bats, one of them dead, and a
        // living worm give bat 2 with 1 killed, then worm 1 with 0.
        auto it = std::find_if(out.begin(), out.end(), [&](const Kind& k) { return k.name == e.kind; });
        if (it == out.end()) it = out.insert(out.end(), Kind{e.kind});
        ++it->total;
        // Destroyed counts as killed: a dead enemy is removed.
        const kit::Health* h = e.health.Get();
        if (!h || h->IsDead()) ++it->killed;
    }
    return out;
}

void EnemyCensus::OnStart() {
    // An empty kind falls back to the object's name.
    EnemyTally::Instance()->Add(kind.empty() ? Object()->name : kind, Object()->Get<kit::Health>());
}

}  // namespace game
