/*
 * Loads the Menu scene into a test world and plays it through queued input. SetUp adds the audio
 * and input modules before the scene loads, then runs one frame. A test then names a control by
 * its scene path; Tap looks up that control's canvas rectangle and sends a finger to its centre.
 * The global project is overwritten by the load, so a copy is taken first and put back in
 * TearDown.
 */
#pragma once
// The shipped menu scene with the project's input actions, driven as a
// player would: fingers, keys and pad buttons through the input module.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StateTestWorld.h"
#include "engine/app/AppServices.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/input/InputModule.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

namespace gametest {

class ShippedMenuWorld : public StateTestWorld {
protected:
    void SetUp() override {
        StateTestWorld::SetUp();
        engine::AppServices::Reset();
        engine::AppServices::SetHeadless(true);
        saved = engine::Project::Get();
        engine::LoadReport report;
        ASSERT_TRUE(engine::Project::Get().Load(engine::Resources::ContentPath("project.json"), report));
        world.AddModule(std::make_unique<engine::AudioPlayer>());
        input = world.AddModule(std::make_unique<engine::InputModule>());
        input->SetPollSdl(false);
        engine::LoadReport load;
        ASSERT_TRUE(world.GetScenes().LoadNow("Menu", &load));
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(load.errors.empty()) << load.errors.front();
        Frame();
    }
    void TearDown() override {
        engine::AppServices::Reset();
        engine::UiScreen::SetPixelSize(1280, 720);
        engine::Project::Get() = saved;
        StateTestWorld::TearDown();
    }

    // A wrong path records a failure and gives an empty rectangle instead of a crash; the object
    // found must have a UiRect.
    engine::UiRect::Rect RectOf(const std::string& path) {
        engine::SceneObject* o = world.FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->Get<engine::UiRect>()->CanvasRect() : engine::UiRect::Rect{};
    }
    // Press and release go into separate frames, so the menu meets them one after the other.
    void Tap(const std::string& path) {
        engine::Vec2 c = RectOf(path).Center();
        input->QueueFingerDown(0, c);
        Frame();
        input->QueueFingerUp(0, c);
        Frame();
    }
    void Key1(engine::Key k) {
        input->QueueKey(k, true);
        Frame();
        input->QueueKey(k, false);
        Frame();
    }
    void Pad1(engine::PadButton b) {
        input->QueuePadButton(b, true);
        Frame();
        input->QueuePadButton(b, false);
        Frame();
    }

    engine::Project saved;
    engine::InputModule* input = nullptr;
};

}  // namespace gametest
