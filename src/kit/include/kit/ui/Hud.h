#pragma once
#include "engine/core/Handle.h"
#include "kit/singleton/Singleton.h"

namespace engine {
class Text;
}

namespace kit {

// The level's HUD manager: the points text, the slow-time overlay and the
// pause screen. At a level scene's start it resets the game manager.
class Hud : public Singleton<Hud> {
public:
    engine::Ref<engine::Text> pointsText;
    engine::Ref<engine::SceneObject> timeSplash;
    engine::Ref<engine::SceneObject> pauseScreen;
    bool resetGameManagerAtStart = true;

    // Shows the game manager's points; run whenever they change.
    virtual void RefreshPoints();
    virtual void SetTimeSplash(bool shown);
    virtual void SetPause(bool paused);

    void OnStart() override;
};

}  // namespace kit
