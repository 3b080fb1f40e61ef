/*
 * Builds one tree that mixes nested canvases, a squashed branch, switched-off branches and an
 * object outside any canvas, then compares two answers about it. Visit lists the nodes it meets,
 * and Reaches answers for one object at a time; they must agree for each object tried. The
 * comparison runs once with parts hidden and again with everything shown, so a stale answer from
 * the first state would be caught too.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTree.h"

using engine::SceneObject;

namespace {

// Reaches must agree with Visit on every object: under canvases nested or
// not, below zero-scaled elements, under inactive ones, or outside any canvas.
TEST(UiTreeReach, AgreesWithTheWalkOnEveryObject) {
    engine::World world;
    auto element = [&](const std::string& name, SceneObject* parent) {
        SceneObject* o = world.CreateObject(name, parent);
        o->Add<engine::UiRect>();
        return o;
    };
    SceneObject* holder = world.CreateObject("Holder");
    SceneObject* canvas = world.CreateObject("Canvas", holder);
    canvas->Add<engine::Canvas>();
    SceneObject* a = element("A", canvas);
    SceneObject* squashed = element("Squashed", a);
    SceneObject* below = element("Below", squashed);
    element("FarBelow", below);
    SceneObject* off = element("Off", a);
    element("UnderOff", off);
    SceneObject* inner = element("InnerCanvas", a);
    inner->Add<engine::Canvas>();
    element("InInner", inner);
    SceneObject* hidden = world.CreateObject("HiddenCanvas");
    hidden->Add<engine::Canvas>();
    element("InHidden", hidden);
    world.CreateObject("Loose");
    world.Frame(0.02f);

    auto agree = [&](const char* when) {
        SCOPED_TRACE(when);
        std::set<const SceneObject*> met;
        engine::UiTree::Visit(world, [&](const engine::UiNode& n) { met.insert(n.object); });
        std::vector<SceneObject*> all;
        world.Walk([&](SceneObject* o) {
            all.push_back(o);
            return true;
        });
        // The switched-off objects are added by hand so they are checked whether or not Walk hands
        // them out. If it does, they are simply compared twice.
        for (SceneObject* o : {off, off->Child(0), hidden, hidden->Child(0)}) all.push_back(o);
        int reached = 0;
        for (const SceneObject* o : all) {
            const bool reaches = engine::UiTree::Reaches(world, *o);
            EXPECT_EQ(reaches, met.count(o) == 1) << o->Path();
            reached += reaches;
        }
        // Guards against an empty success: if both sides found nothing they would agree
        // everywhere.
        EXPECT_GT(reached, 2);
    };
    // Zero on one axis is enough to collapse the branch, so Below and FarBelow are tested under a
    // parent that still has height.
    squashed->localScale = {0, 1, 1};
    off->SetActive(false);
    hidden->SetActive(false);
    agree("one squashed, one off");
    squashed->localScale = {1, 1, 1};
    off->SetActive(true);
    hidden->SetActive(true);
    agree("all shown");
}

}  // namespace
