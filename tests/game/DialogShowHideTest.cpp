/*
 * Checks panels that share one count of open dialogs, kept in the preferences. ShowDialog() adds
 * one and turns the map off; ExitDialog() takes one away and turns the map on when the count lands
 * exactly on zero. Creating a panel resets the count, so the tests create their panels before
 * showing any. A panel also hides itself shortly after it starts, which is why most tests run 0.3
 * s first.
 */
#include <gtest/gtest.h>

#include "StateTestWorld.h"
#include "engine/prefs/Prefs.h"
#include "game/ui/DialogShowHide.h"

using game::DialogShowHide;

namespace {

class DialogShowHidePanels : public gametest::StateTestWorld {
protected:
    DialogShowHide* Panel(const std::string& name, const std::string& tag = "Untagged") {
        engine::SceneObject* panel = Make(name);
        panel->tag = tag;
        // An offset position, so that the move to the origin on creation can be seen. The content
        // child is made before the component is added, which picks it up.
        panel->localPosition = {3, 4, 0};
        Make("Content", panel);
        return panel->Add<DialogShowHide>();
    }
    int Count() const { return engine::Prefs::Global().GetInt(DialogShowHide::NumberTimeShow); }
};

TEST_F(DialogShowHidePanels, CreationResetsTheCountAndHidesTheContentBehindItsOwnBackdrop) {
    // Stands for a count left over from an earlier run.
    engine::Prefs::Global().SetInt("NumberTimeShow", 5);
    DialogShowHide* p = Panel("Settings");
    EXPECT_EQ(Count(), 0);
    ASSERT_NE(p->Shadow(), nullptr);
    EXPECT_EQ(p->Shadow()->Parent(), p->Object());
    EXPECT_FALSE(p->Shadow()->ActiveSelf());
    EXPECT_EQ(p->Shadow()->localScale, (engine::Vec3{1, 1, 1}));
    ASSERT_NE(p->Content(), nullptr);
    EXPECT_EQ(p->Content()->name, "Content");
    EXPECT_EQ(p->Content()->localScale, (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(p->Object()->localPosition, (engine::Vec3{0, 0, 0}));
    // Drawn in child order: the backdrop must come first to sit behind the content.
    EXPECT_LT(p->Shadow()->SiblingIndex(), p->Content()->SiblingIndex());
}

TEST_F(DialogShowHidePanels, OnlyAPauseTaggedPanelStaysActiveAfterStart) {
    DialogShowHide* plain = Panel("Plain");
    DialogShowHide* pause = Panel("PausePanel", "Pause");
    // The hide is delayed: a plain panel is still active after 0.1 s and gone by 0.3 s.
    Run(0.1f);
    EXPECT_TRUE(plain->Object()->ActiveSelf());
    Run(0.2f);
    EXPECT_FALSE(plain->Object()->ActiveSelf());
    EXPECT_TRUE(pause->Object()->ActiveSelf());

    pause->ShowDialog();
    plain->ShowDialog();
    pause->ExitDialog();
    plain->ExitDialog();
    EXPECT_TRUE(pause->Object()->ActiveSelf());
    EXPECT_FALSE(plain->Object()->ActiveSelf());
    // A panel tagged Pause closes by shrinking its content, as its object stays active throughout.
    EXPECT_EQ(pause->Content()->localScale, (engine::Vec3{0, 0, 0}));
}

TEST_F(DialogShowHidePanels, TheMapComesBackOnlyWhenTheLastPanelCloses) {
    DialogShowHide* a = Panel("A");
    DialogShowHide* b = Panel("B");
    Run(0.3f);
    a->ShowDialog();
    b->ShowDialog();
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(mapStates, (std::vector<bool>{false, false}));
    EXPECT_TRUE(a->Shadow()->ActiveSelf());

    a->ExitDialog();
    EXPECT_EQ(Count(), 1);
    // The count went from 2 to 1, so no switch was sent.
    EXPECT_EQ(mapStates.size(), 2u);  // still off
    EXPECT_FALSE(a->Shadow()->ActiveSelf());
    EXPECT_TRUE(b->Object()->ActiveSelf());

    b->ExitDialog();
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(mapStates, (std::vector<bool>{false, false, true}));
}

TEST_F(DialogShowHidePanels, AnExitWithoutAShowGoesBelowZeroAndLeavesTheMapAlone) {
    DialogShowHide* a = Panel("A");
    Run(0.3f);
    a->ExitDialog();
    EXPECT_EQ(Count(), -1);
    EXPECT_TRUE(mapStates.empty());
    a->ShowDialog();
    EXPECT_EQ(Count(), 0);
    // The count goes 0, -1, 0, -1. The show turns the map off, but this exit passes from 0 to -1
    // and does not land on zero, so the map stays off.
    a->ExitDialog();
    EXPECT_EQ(Count(), -1);
    EXPECT_EQ(mapStates, (std::vector<bool>{false}));
}

TEST_F(DialogShowHidePanels, ShowSpringsTheContentToFullSize) {
    DialogShowHide* a = Panel("A");
    Run(0.3f);
    a->ShowDialog();
    EXPECT_TRUE(a->Object()->ActiveSelf());
    Run(0.26f);
    EXPECT_GT(a->Content()->localScale.x, 1.0f);  // the spring overshoots near half time
    // In total 0.56 s after the show, when the spring has come to rest.
    Run(0.3f);
    EXPECT_FLOAT_EQ(a->Content()->localScale.x, 1.f);
}

}  // namespace
