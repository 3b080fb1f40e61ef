/*
 * Adds a "mapIcons" array to the summary, with the number, name, lock state and visible stars of
 * each level icon in the world. Without icons the key is not added at all.
 */
#include "app/MapSummary.h"

#include "engine/core/World.h"
#include "engine/scene/SceneObject.h"
#include "services/levelselect/LevelIcon.h"

namespace app {

void AddMapSummary(engine::World& world, nlohmann::json& summary) {
    std::vector<services::LevelIcon*> icons = world.FindAll<services::LevelIcon>();
    if (icons.empty()) return;
    nlohmann::json out = nlohmann::json::array();
    for (const services::LevelIcon* icon : icons) {
        const engine::SceneObject* lock = icon->lockedMark.Get();
        int stars = 0;
        for (const auto& star : icon->starMarks)
            if (const engine::SceneObject* s = star.Get(); s && s->ActiveInHierarchy()) ++stars;
        // The lock mark's visibility is reported when there is one; IsLocked is only the fallback.
        out.push_back({{"number", icon->number},
                       {"name", icon->Object()->name},
                       {"locked", lock ? lock->ActiveInHierarchy() : icon->IsLocked()},
                       {"stars", stars}});
    }
    summary["mapIcons"] = out;
}

}  // namespace app
