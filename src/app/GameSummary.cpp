#include "app/GameSummary.h"

#include "engine/core/World.h"

namespace app {

void AddGameSummary(engine::World& world, nlohmann::json& j) {
    nlohmann::json hero = nullptr;
    if (engine::SceneObject* h = world.FindByTag("Player")) {
        engine::Vec3 p = h->Position();
        hero = {{"name", h->name}, {"position", {p.x, p.y}}, {"facing", h->localScale.x < 0 ? "left" : "right"}};
    }
    j["hero"] = hero;
}

}  // namespace app
