#pragma once
// A world for the game-state, HUD and dialog tests: clean prefs and callback
// lists, a record of what the world map was told, and frame stepping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/state/DelegateManager.h"

namespace gametest {

class StateTestWorld : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Prefs::Global().DeleteAll();
        game::DelegateManager::dlgHandleLevelMap.Clear();
        game::DelegateManager::dlgStart.Clear();
        game::DelegateManager::dlgHandleLevelMap.Add(this,
                                                     [this](bool state) { mapStates.push_back(state); });
    }
    void TearDown() override {
        game::DelegateManager::dlgHandleLevelMap.Clear();
        game::DelegateManager::dlgStart.Clear();
        engine::Prefs::Global().DeleteAll();
        engine::Log::SetQuiet(false);
    }

    // Frames of kStep until `seconds` of game time have passed (at time scale 1).
    void Run(float seconds) {
        int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i) world.Frame(kStep);
    }
    void Frame() { world.Frame(kStep); }

    engine::SceneObject* Make(const std::string& name, engine::SceneObject* parent = nullptr) {
        return world.CreateObject(name, parent);
    }

    // A component whose fields `set` fills before it wakes, as a scene load does.
    template <class C, class F>
    static C* AddSet(engine::SceneObject* o, F set) {
        o->SetActive(false);
        C* c = o->Add<C>();
        set(*c);
        o->SetActive(true);
        return c;
    }

    engine::World world;
    std::vector<bool> mapStates;  // what the world map was told, in order
};

}  // namespace gametest
