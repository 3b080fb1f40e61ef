#pragma once
#include <cstdint>
#include <vector>

#include "kit/movement/PathMover.h"

namespace game {

// A flier on the kit's path that turns around at chosen points of it.
class EnemyFlyPath : public kit::PathMover {
public:
    std::vector<int32_t> ListFlipPoint;
    int32_t currentIndexTemp = 0;

    void OnStart() override { PathMover::OnStart(); }
    void Initialization() override { PathMover::Initialization(); }
    // Every frame: the path's move, then the turns.
    void OnFrame() override;

    void FlipEnemy();
    // Turns unless it already turned for the point being approached.
    void Flip();
};

}  // namespace game
