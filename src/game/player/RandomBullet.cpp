/*
 * Brings a knife pickup back at a randomly chosen spot, over and over, for as long as its sequence
 * runs. The wait comes before the move, so the knife stays where the scene put it for the first
 * period.
 */
#include "game/player/RandomBullet.h"

#include "engine/app/Random.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace game {

HILT_REGISTER(RandomBullet, engine::Behaviour) {
    t.HILT_FIELD(knife).HILT_FIELD(listPostPickKnife);
}

void RandomBullet::OnStart() {
    StartSequence(Reappear());
}

engine::Sequence RandomBullet::Reappear() {
    for (;;) {
        co_await engine::WaitSeconds(kPeriod);
        MoveKnife();
    }
}

void RandomBullet::MoveKnife() {
    // No spot to choose from: the knife stays where it is (said once, not every 10 s).
    if (listPostPickKnife.empty()) {
        if (!warnedEmpty_)
            engine::Log::Warn("RandomBullet on '", Object()->Path(),
                              "': no spots in listPostPickKnife; the knife stays put");
        warnedEmpty_ = true;
        return;
    }
    int index = GetWorld().GetRandom().Range(0, static_cast<int>(listPostPickKnife.size()));
    engine::SceneObject* pickup = knife.Get();
    if (!pickup) return;
    // Comes before the spot is checked: a knife that was picked up shows again even if the chosen
    // spot is gone, then at its old position.
    pickup->SetActive(true);
    if (engine::SceneObject* spot = listPostPickKnife[static_cast<size_t>(index)].Get())
        pickup->SetPosition(spot->Position());
}

}  // namespace game
