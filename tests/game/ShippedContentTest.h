#pragma once
// A world with the shipped project, its level loader and the modules a level
// plays with, for tests of shipped levels in this process; the project and
// the save are put back afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/input/InputModule.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scenes.h"
#include "engine/tiled/TiledLevelBuilder.h"
#include "engine/ui/UiEvents.h"

namespace gametest {

class ShippedContentTest : public testing::Test {
protected:
    // With an input module when `withInput`, its devices not polled.
    void SetUpShipped(bool withInput) {
        saved = engine::Project::Get();
        engine::Log::SetQuiet(true);
        engine::Prefs::Global().DeleteAll();
        engine::LoadReport report;
        ASSERT_TRUE(engine::Project::Get().Load(engine::Resources::ContentPath("project.json"), report));
        engine::InstallTiledLevelLoader();
        if (withInput) {
            input = world.AddModule(std::make_unique<engine::InputModule>());
            input->SetPollSdl(false);
        }
        world.AddModule(std::make_unique<engine::PhysicsWorld>());
        world.AddModule(std::make_unique<engine::AudioPlayer>());
        engine::AnimatorSystem::For(world);
    }
    void TearDown() override {
        engine::UiEvents::CancelAll();
        engine::Prefs::Global().DeleteAll();
        engine::Project::Get() = saved;
        engine::Log::SetQuiet(false);
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) world.Frame(1.f / 60);
    }

    engine::Project saved;
    engine::World world;
    engine::InputModule* input = nullptr;
};

}  // namespace gametest
