/*
 * Loads a small canvas with a slider from JSON and moves it by finger, by steps and by direct
 * calls, checking its value, its parts and what it reports. The slider's change event is bound by
 * name to a reader object, which stores what it receives in order. The fill and the knob show the
 * value as anchors between 0 and 1, so they can be read without working out pixels. Input is
 * queued first and takes effect in the frame that follows.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputModule.h"
#include "engine/ui/UiRect.h"
#include "kit/ui/Slider.h"

namespace {

class KitSliderReader : public engine::Behaviour {
public:
    std::vector<int> got;
    std::vector<float> gotFloat;
    void Got(int v) { got.push_back(v); }
    void GotFloat(float v) { gotFloat.push_back(v); }
};
// The scene and the last test look these methods up by name, so they must be registered as
// operations of this type.
HILT_REGISTER(KitSliderReader, engine::Behaviour) {
    t.HILT_OP(Got).HILT_OP(GotFloat);
}

// A 200-wide track at x 100..300 of the canvas, y 100..140.
class SliderTest : public ::testing::Test {
protected:
    // Done here and not in a constructor because a fatal assertion needs a function that returns
    // void, and a failure here keeps the test body from running with null pointers. The closing
    // frame lets the slider and its parts settle before a test reads them.
    void SetUp() override {
        input = world.AddModule(std::make_unique<engine::InputModule>(engine::InputBindings{}));
        input->SetPollSdl(false);
        nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
            {"name": "Reader", "components": [{"type": "KitSliderReader"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiRect", "anchorMin": [0, 0],
                "anchorMax": [1, 1], "sizeDelta": [0, 0], "raycastTarget": false}],
             "children": [{"name": "Volume", "components": [
                {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "anchoredPosition": [100, 100], "sizeDelta": [200, 40]},
                {"type": "Slider", "value": 50, "fill": "./Fill", "handle": "./Knob",
                 "onValueChanged": [{"target": "/Reader", "component": "KitSliderReader", "op": "Got"}]}],
              "children": [
                {"name": "Fill", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                    "pivot": [0, 0.5], "sizeDelta": [0, 0], "raycastTarget": false}]},
                {"name": "Knob", "components": [{"type": "UiRect", "sizeDelta": [30, 30],
                    "raycastTarget": false}]}]}]}]})");
        engine::LoadReport report;
        ASSERT_TRUE(engine::SceneLoader::LoadJson(world, scene, "slider", report));
        slider = world.FindByPath("/Canvas/Volume")->Get<kit::Slider>();
        reader = world.FindByName("Reader")->Get<KitSliderReader>();
        world.Frame(0.02f);
    }
    // Queues one event and runs one frame, so a press, a move and a release are handled
    // separately. The default y of 120 is the middle of the track.
    void Finger(engine::DeviceEvent::Kind kind, float x, float y = 120) {
        using K = engine::DeviceEvent::Kind;
        if (kind == K::FingerDown) input->QueueFingerDown(0, {x, y});
        if (kind == K::FingerMove) input->QueueFingerMove(0, {x, y});
        if (kind == K::FingerUp) input->QueueFingerUp(0, {x, y});
        world.Frame(0.02f);
    }
    float FillEnd() { return world.FindByPath("/Canvas/Volume/Fill")->Get<engine::UiRect>()->anchorMax.x; }
    float KnobAt() { return world.FindByPath("/Canvas/Volume/Knob")->Get<engine::UiRect>()->anchorMin.x; }

    engine::World world;
    engine::InputModule* input = nullptr;
    kit::Slider* slider = nullptr;
    KitSliderReader* reader = nullptr;
};

using K = engine::DeviceEvent::Kind;

TEST_F(SliderTest, ItsPartsStartAtTheSceneValue) {
    EXPECT_FLOAT_EQ(FillEnd(), 0.5f);
    EXPECT_FLOAT_EQ(KnobAt(), 0.5f);
    // Taking the value from the scene is not a change, so nothing is reported.
    EXPECT_TRUE(reader->got.empty());
}

TEST_F(SliderTest, AFingerDragsTheValueAlongTheTrackClampedToTheEnds) {
    Finger(K::FingerDown, 150);          // a quarter along
    Finger(K::FingerMove, 249.4f, 400);  // off the track, x still counts
    Finger(K::FingerMove, 900);          // past the right end
    Finger(K::FingerUp, 900);
    Finger(K::FingerDown, 20, 500);  // elsewhere: not on the slider
    Finger(K::FingerMove, 100);
    Finger(K::FingerUp, 100);
    // (150 - 100) / 200 gives 25, (249.4 - 100) / 200 is 0.747 and rounds to 75, and 900 is held
    // at 100. The second gesture began off the slider, so its move to x 100, the low end, reports
    // nothing.
    EXPECT_EQ(reader->got, (std::vector<int>{25, 75, 100}));
    EXPECT_FLOAT_EQ(slider->value, 100);
    EXPECT_FLOAT_EQ(FillEnd(), 1.f);
    EXPECT_FLOAT_EQ(KnobAt(), 1.f);
    EXPECT_FALSE(slider->Dragging());
}

TEST_F(SliderTest, KeysAndPadsStepItAndOnlyChangesAreReported) {
    struct Case {
        // Only the sign of the direction decides which way to go: from 70, direction -1 with step
        // -10 gives 60, not 80. 55 plus 50 stops at 100, and a further step up or a direction of 0
        // leaves the value and is not reported.
        int direction;
        float step, value;
    } cases[] = {{1, 5, 55}, {1, 50, 100}, {1, 5, 100}, {-1, 30, 70}, {0, 5, 70}, {-1, -10, 60}};
    for (const Case& c : cases) {
        slider->step = c.step;
        slider->Step(c.direction);
        EXPECT_FLOAT_EQ(slider->value, c.value);
    }
    EXPECT_EQ(reader->got, (std::vector<int>{55, 100, 70, 60}));
    slider->interactable = false;
    slider->Step(1);
    // Would set the value to 5 on a working slider.
    Finger(K::FingerDown, 110);
    Finger(K::FingerUp, 110);
    EXPECT_FLOAT_EQ(slider->value, 60);
}

TEST_F(SliderTest, WholeNumbersRoundAndOtherwiseTheFractionIsPassedOn) {
    slider->SetValue(33.4f);
    EXPECT_FLOAT_EQ(slider->value, 33);
    slider->wholeNumbers = false;
    // Rebinds the event to the reader's float method, since the int one could not show a fraction.
    slider->onValueChanged[0].op = engine::Registry::Get().Find("KitSliderReader")->FindOp("GotFloat");
    slider->SetValue(33.4f);
    // Moves the value away from 33.4 unreported, so the list holds two entries, 33.4 and 0, and no
    // 80.
    slider->SetValueWithoutNotify(80);
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());  // to the low end, never NaN
    ASSERT_EQ(reader->gotFloat.size(), 2u);
    EXPECT_FLOAT_EQ(reader->gotFloat[0], 33.4f);
    EXPECT_FLOAT_EQ(reader->gotFloat[1], 0.f);
    EXPECT_FLOAT_EQ(FillEnd(), 0.f);
}

}  // namespace
