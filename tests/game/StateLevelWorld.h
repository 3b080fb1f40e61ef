#pragma once
// A level built in code around the game manager: the kit's level manager and
// HUD manager, the level HUD, and the victory, fail, pause and revive dialogs,
// in a build list where "Level n" sits at position n + 3 (after Menu, Loading,
// WorldMap and World).
#include <string>
#include <vector>

#include "StateTestWorld.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/data/Project.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/CharacterDead.h"
#include "game/player/CheckPointPlus.h"
#include "game/player/DialogRevivePlayer.h"
#include "game/state/GUIManagerCustom.h"
#include "game/state/GameManagerCustom.h"
#include "game/state/HudCustom.h"
#include "game/ui/DialogFail.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogPause.h"
#include "game/ui/DialogVictory.h"
#include "kit/character/Character.h"
#include "kit/level/Checkpoint.h"
#include "kit/level/LevelManager.h"
#include "kit/ui/TouchButton.h"
#include "services/levelselect/LevelProfile.h"

namespace gametest {

// The older ad component, which another part of the game provides.
class TestOlderAds : public engine::Behaviour {
public:
    int requests = 0;
    void RequestIntertisial0() { ++requests; }
};

struct TestDialog {
    engine::SceneObject* object = nullptr;
    engine::SceneObject* shadow = nullptr;
    engine::SceneObject* root = nullptr;
    game::DialogManager* manager = nullptr;
    bool Open() const { return object->ActiveSelf(); }
};

class StateLevelWorld : public StateTestWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads "Level n" (an empty scene) so the build position reads n + 3.
    void Enter(int level);
    // The managers, HUD and dialogs of a level; the first frame runs the starts.
    void BuildLevel(int level, bool withHud = true);
    game::GameManagerCustom* MakeGameManager();
    TestDialog MakeDialog(const std::string& name);
    template <class D>
    D* AddTo(TestDialog& d) {
        return d.object->Add<D>();
    }

    game::GameManagerCustom* Gm() const { return game::GameManagerCustom::Instances.Get(); }
    int Pref(const std::string& key) const { return engine::Prefs::Global().GetInt(key); }
    static bool ProfileStar(const std::string& entry, int i) {
        return services::LevelProfile::GetBool(entry, "star_" + std::to_string(i));
    }

    engine::Project savedProject;
    std::string savedOlderAds;

    kit::LevelManager* levelManager = nullptr;
    kit::Character* player = nullptr;
    game::CheckPointPlus* checkpointEffects = nullptr;  // its revive effect is "TestReviveEffect"
    game::HudCustom* hud = nullptr;
    engine::Text* pointsText = nullptr;
    game::GUIManagerCustom* gui = nullptr;
    engine::Text* swordText = nullptr;
    engine::SceneObject* knife = nullptr;
    std::vector<engine::SceneObject*> starSlots;
    TestDialog victory, fail, pause, revive;
    game::DialogVictory* victoryDialog = nullptr;
    std::vector<engine::SceneObject*> victoryStars, victoryButtons;
};

}  // namespace gametest
