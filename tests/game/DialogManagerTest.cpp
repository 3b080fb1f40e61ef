/*
 * Steps the dialog presenter and the toast through simulated time and checks scale, visibility and
 * alpha at chosen moments. MakeDialog() wires up a presenter and wakes it; one frame later it is
 * hidden and ready for ShowDialog() and ExitDialog(). The base world's mapStates lists the map
 * switches in order, false for off and true for on, so the tests can check both the values and how
 * often they were sent. The toast tests follow one alpha value through overlapping fades.
 */
#include <gtest/gtest.h>

#include "StateTestWorld.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Text.h"
#include "game/ui/DialogManager.h"
#include "game/ui/Toast.h"

using game::DialogManager;

namespace {

class DialogPresenter : public gametest::StateTestWorld {
protected:
    struct Dialog {
        DialogManager* manager;
        engine::SceneObject* object;
        engine::SceneObject* shadow;
        engine::SceneObject* root;
    };
    Dialog MakeDialog(const std::string& name) {
        engine::SceneObject* shadow = Make(name + "Shadow");
        engine::SceneObject* object = Make(name);
        // Kept inactive until shadown and root are set, so the presenter has both when it wakes.
        object->SetActive(false);
        engine::SceneObject* root = Make("Root", object);
        auto* m = object->Add<DialogManager>();
        m->shadown = shadow;
        m->root = root;
        object->SetActive(true);
        return {m, object, shadow, root};
    }
};

TEST_F(DialogPresenter, EveryDialogStartsHidden) {
    Dialog d = MakeDialog("Victory");
    // The root is already at zero scale on activation, while the object itself is hidden by the
    // first frame.
    EXPECT_EQ(d.root->localScale, (engine::Vec3{0, 0, 0}));
    Frame();
    EXPECT_FALSE(d.object->ActiveSelf());
    EXPECT_FALSE(d.shadow->ActiveSelf());
}

TEST_F(DialogPresenter, ShowOpensWithASpringAndTurnsTheMapOff) {
    Dialog d = MakeDialog("Victory");
    Frame();
    d.manager->ShowDialog();
    EXPECT_TRUE(d.object->ActiveSelf());
    EXPECT_TRUE(d.shadow->ActiveSelf());
    EXPECT_EQ(mapStates, (std::vector<bool>{false}));
    // The opening takes 0.5 s, so 0.24 s is close to half time, where the spring is already past
    // full size. The tolerance covers the small difference in time.
    Run(0.24f);
    float half = d.root->localScale.x;
    EXPECT_NEAR(half, engine::EaseProgress(engine::Ease::Spring, 0.5f), 0.05f);
    EXPECT_GT(half, 1.f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(d.root->localScale.x, 1.f);
}

TEST_F(DialogPresenter, ExitRightAfterShowHidesAtOnceWhileTheOpeningTweenRunsOn) {
    Dialog d = MakeDialog("Fail");
    Frame();
    d.manager->ShowDialog();
    d.manager->ExitDialog();
    EXPECT_FALSE(d.object->ActiveSelf());
    EXPECT_FALSE(d.shadow->ActiveSelf());
    EXPECT_EQ(d.root->localScale, (engine::Vec3{0, 0, 0}));
    // ExitDialog() sets the scale to zero but does not cancel the tween, which goes on to bring
    // the hidden root to full size.
    Run(0.6f);
    EXPECT_FLOAT_EQ(d.root->localScale.x, 1.f);
    EXPECT_FALSE(d.object->ActiveSelf());
    EXPECT_EQ(mapStates, (std::vector<bool>{false, true}));
}

TEST_F(DialogPresenter, ShowOnAnOpenDialogRestartsTheSpringFromWhereItIs) {
    Dialog d = MakeDialog("Pause");
    Frame();
    d.manager->ShowDialog();
    Run(0.2f);
    const float midway = d.root->localScale.x;
    ASSERT_GT(midway, 0.f);
    d.manager->ShowDialog();
    // The first spring would have ended 0.3 s from now; the restarted one runs
    // its full half second from the scale it was at.
    Run(0.4f);
    EXPECT_TRUE(d.object->ActiveSelf());
    EXPECT_TRUE(world.GetTweens().IsTweening(d.root));
    // Now 0.6 s after the second call, past the end of its half second.
    Run(0.2f);
    EXPECT_FALSE(world.GetTweens().IsTweening(d.root));
    EXPECT_FLOAT_EQ(d.root->localScale.x, 1.f);
}

TEST_F(DialogPresenter, ExitOnAHiddenDialogStillTurnsTheMapOn) {
    Dialog d = MakeDialog("Shop");
    Frame();
    d.manager->ExitDialog();
    EXPECT_FALSE(d.object->ActiveSelf());
    // A switch is sent even though nothing was open, because ExitDialog() does not look at the
    // dialog's state first.
    EXPECT_EQ(mapStates, (std::vector<bool>{true}));
}

TEST_F(DialogPresenter, ClosingOneOfTwoOpenDialogsTurnsTheMapOnAnyway) {
    Dialog a = MakeDialog("A");
    Dialog b = MakeDialog("B");
    Frame();
    a.manager->ShowDialog();
    b.manager->ShowDialog();
    a.manager->ExitDialog();
    EXPECT_TRUE(b.object->ActiveSelf());
    // The presenters keep no common count, so the first exit turns the map on while B is still
    // open.
    EXPECT_EQ(mapStates, (std::vector<bool>{false, false, true}));
}

class DialogToast : public gametest::StateTestWorld {
protected:
    void SetUp() override {
        StateTestWorld::SetUp();
        engine::SceneObject* o = Make("Toast");
        o->Add<engine::GroupAlpha>();
        text = Make("Text", o)->Add<engine::Text>();
        // Added last, when the group alpha and the text child exist. The toast is given neither by
        // the test and finds the text itself.
        toast = o->Add<game::Toast>();
    }
    game::Toast* toast = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(DialogToast, IsClearFromTheStartThenFadesInHoldsAndFadesOut) {
    Frame();
    EXPECT_FLOAT_EQ(toast->Alpha(), 0.f);
    toast->ShowText("Coming Soon !");
    EXPECT_EQ(text->text, "Coming Soon !");
    struct Sample {
        float at, alpha;
    };
    // Fade in until 0.5 s, hold until 2.5 s, fade out until 3.0 s. At 2.76 s the fade-out has run
    // 0.26 of its 0.5 s, which leaves 0.48, within the tolerance of 0.5.
    const Sample samples[] = {{0.26f, 0.5f}, {0.5f, 1.f},   {1.5f, 1.f},
                              {2.48f, 1.f},  {2.76f, 0.5f}, {3.02f, 0.f}};
    float now = 0;
    for (const Sample& s : samples) {
        // Run() takes a duration, so the time already spent is subtracted.
        Run(s.at - now);
        now = s.at;
        EXPECT_NEAR(toast->Alpha(), s.alpha, 0.05f) << "at " << s.at << " s";
    }
}

TEST_F(DialogToast, ASecondTextReplacesTheFirstAndTheFirstFadeOutStillRuns) {
    Frame();
    toast->ShowText("Video not ready!");
    Run(1.f);
    toast->ShowText("Video was canceled!");
    EXPECT_EQ(text->text, "Video was canceled!");
    Run(1.5f);  // 2.5 s: the first fade-out begins
    EXPECT_NEAR(toast->Alpha(), 1.f, 0.05f);
    Run(0.52f);  // 3.0 s: the first fade-out has ended
    EXPECT_NEAR(toast->Alpha(), 0.f, 0.05f);
    // The second text came at 1.0 s, so its own fade-out runs from 3.5 s to 4.0 s and starts from
    // an alpha that is already zero.
    Run(1.f);  // the second fade-out starts from there
    EXPECT_NEAR(toast->Alpha(), 0.f, 0.05f);
}

}  // namespace
