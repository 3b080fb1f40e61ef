#pragma once
#include "engine/core/WorldModule.h"

namespace engine {

// Commits the frame's preference writes in one transaction at step 8.
class PrefsModule : public WorldModule {
public:
    void OnEndOfFrame() override;
};

}  // namespace engine
