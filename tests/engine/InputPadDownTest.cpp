#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"

namespace {

using engine::PadButton;

// A pad button reads as down for the one frame it went down in, bound to an
// action or not (a rebinding screen listens for any of them).
TEST(InputPadDown, LastsOneFrameAndCountsTheStickPushedToASide) {
    engine::World world;
    auto* input = world.AddModule(std::make_unique<engine::InputModule>(engine::InputBindings{}));
    input->SetPollSdl(false);
    auto down = [&](PadButton b) { return input->State().PadDown(b); };

    input->QueuePadButton(PadButton::Y, true);
    world.Frame(0.02f);
    EXPECT_TRUE(down(PadButton::Y));
    EXPECT_TRUE(input->State().PadHeld(PadButton::Y));
    EXPECT_FALSE(down(PadButton::A));
    world.Frame(0.02f);
    EXPECT_FALSE(down(PadButton::Y));
    EXPECT_TRUE(input->State().PadHeld(PadButton::Y));
    input->QueuePadButton(PadButton::Y, false);
    input->QueuePadButton(PadButton::Y, true);  // let go and back within one frame: down again
    world.Frame(0.02f);
    EXPECT_TRUE(down(PadButton::Y));

    input->QueuePadStick(0.9f);
    world.Frame(0.02f);
    EXPECT_TRUE(down(PadButton::StickRight));
    input->QueuePadStick(0.4f);  // inside the hysteresis: still pushed
    world.Frame(0.02f);
    EXPECT_TRUE(input->State().PadHeld(PadButton::StickRight));
    input->QueuePadStick(-0.9f);
    world.Frame(0.02f);
    EXPECT_FALSE(input->State().PadHeld(PadButton::StickRight));
    EXPECT_TRUE(down(PadButton::StickLeft));
}

}  // namespace
