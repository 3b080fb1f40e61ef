#pragma once
#include "kit/singleton/Singleton.h"

namespace game {

// The update prompt: "Update" opens the stored store link, "No" keeps the
// prompt away for the rest of the run.
class DialogUpdate : public kit::Singleton<DialogUpdate> {
public:
    static inline bool isFirstTime = false;  // session

    void ButtonUpdate();
    void ButtonNo();
};

}  // namespace game
