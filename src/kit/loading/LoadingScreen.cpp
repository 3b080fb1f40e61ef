/*
 * Changes scene by way of a loading scene with a progress bar. LoadScene stores the wanted name in
 * a static and loads the loading scene, whose component picks the name up in OnStart, fills the
 * bar over a minimum time and then loads the target.
 */
#include "kit/loading/LoadingScreen.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"

namespace kit {

namespace {
// Static rather than a member, because the name must outlive the scene that asked for the load.
std::string& Target() {
    static std::string target;
    return target;
}
}  // namespace

const std::string& LoadingScreen::SceneToLoad() {
    return Target();
}

bool LoadingScreen::LoadScene(const std::string& sceneToLoad) {
    if (!engine::Scenes::Exists(sceneToLoad)) {
        engine::Log::Error("loading screen: no scene named '", sceneToLoad, "' in the build list");
        return false;
    }
    // Without a loading scene in the build, the target is loaded directly and the stored name is
    // left alone.
    if (!engine::Scenes::Exists(kLoadingScene)) return engine::Scenes::Get().Load(sceneToLoad);
    Target() = sceneToLoad;
    return engine::Scenes::Get().Load(kLoadingScene);
}

void LoadingScreen::OnStart() {
    SetProgress(0);
    if (Target().empty()) {
        engine::Log::Warn("loading screen: no scene to load");
        return;
    }
    StartSequence(LoadTarget());
}

engine::Sequence LoadingScreen::LoadTarget() {
    std::string target = Target();
    double start = engine::Time::RealTime();
    while (engine::Time::RealTime() - start < minimumLoadingTime) {
        // The bar shows elapsed real time, not loading work: 0.5 s into a minimum of 2 s gives
        // 0.25. A minimum of 0 skips the loop, so there is no division by zero.
        SetProgress(static_cast<float>((engine::Time::RealTime() - start) / minimumLoadingTime));
        co_await engine::NextFrame{};
    }
    SetProgress(1);
    // Cleared before the load so the name is used once; the local copy made above still holds it.
    Target().clear();
    engine::Scenes::Get().Load(target);
}

void LoadingScreen::SetProgress(float progress) {
    progress_ = std::clamp(progress, 0.f, 1.f);
    if (engine::SceneObject* bar = progressBar.Get()) bar->SetLocalScaleX(progress_);
}

HILT_REGISTER(LoadingScreen, engine::Behaviour) {
    t.HILT_FIELD(progressBar).HILT_FIELD(minimumLoadingTime);
}

}  // namespace kit
