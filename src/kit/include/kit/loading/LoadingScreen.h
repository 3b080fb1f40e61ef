#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/sched/Sequence.h"

namespace kit {

// The loading scene's manager. LoadScene goes to the "Loading" scene, whose
// LoadingScreen fills its progress bar over real time and then loads the
// target.
class LoadingScreen : public engine::Behaviour {
public:
    static constexpr const char* kLoadingScene = "Loading";

    engine::Ref<engine::SceneObject> progressBar;  // its horizontal scale runs from 0 to 1
    float minimumLoadingTime = 1;                  // real seconds

    // Passes through the loading scene (straight to the target when the build has none).
    static bool LoadScene(const std::string& sceneToLoad);
    static const std::string& SceneToLoad();

    float Progress() const { return progress_; }

    void OnStart() override;

protected:
    virtual engine::Sequence LoadTarget();
    virtual void SetProgress(float progress);

private:
    float progress_ = 0;
};

}  // namespace kit
