#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "kit/movement/CycleOptions.h"

namespace kit {

// Moves its object along a list of points at a steady speed, every frame.
// Points are offsets from where the object starts (or world points with
// relativePath off); currentIndex is the point being approached.
class PathMover : public engine::Behaviour {
public:
    std::vector<engine::Vec3> pathElements;
    bool relativePath = true;
    CycleOptions cycleOption = CycleOptions::BackAndForth;
    float movementSpeed = 1;
    float minDistanceToGoal = 0;  // 0: a point counts as reached when the object stands on it
    int currentIndex = 0;

    int CurrentIndex() const { return currentIndex; }
    bool EndReached() const { return endReached_; }
    // The world position of point i.
    engine::Vec3 PointPosition(int i) const;

    // Before the first frame: runs Initialization.
    void OnStart() override;
    // Remembers the origin and starts at point 0.
    virtual void Initialization();
    // Every frame: MoveAlongThePath.
    void OnFrame() override;

protected:
    // Moves toward the approached point; on arrival the next one is approached.
    virtual void MoveAlongThePath();
    virtual void AdvanceIndex();

    engine::Vec3 origin_;
    int direction_ = 1;
    bool endReached_ = false;
};

}  // namespace kit
