// The options panel of the shipped menu, driven as a player would: fingers,
// keys and pad buttons through the input module.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ShippedMenuWorld.h"
#include "engine/app/AppServices.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/input/InputModule.h"
#include "engine/locale/Language.h"
#include "engine/locale/Locale.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/FontFiles.h"
#include "engine/render/SpriteView.h"
#include "engine/render/TextCache.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextShown.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"
#include "game/player/Assists.h"
#include "game/player/TouchLayout.h"
#include "game/player/TouchLayoutHandle.h"
#include "game/ui/BindingLabels.h"
#include "game/ui/OptionsDialog.h"
#include "game/ui/SoundPrefs.h"
#include "kit/ui/Slider.h"
#include "kit/ui/UiNavigator.h"

using engine::Key;
using engine::PadButton;

namespace {

// The fixture for the tests below. Input is queued or tapped first and takes effect when a frame
// runs, so the checks come after Frame() or after a helper of the base class. Results are read in
// four places: the words on the panel, the stored preferences, the live input bindings and the
// components themselves.
class ShippedMenu : public gametest::ShippedMenuWorld {
protected:
    void SetUp() override {
        ShippedMenuWorld::SetUp();
        // A fatal failure in the base SetUp() returns from that function alone, so it has to be
        // asked for here before the world is searched.
        if (HasFatalFailure()) return;
        dialog = world.FindByPath("/Canvas/Options")->Get<game::OptionsDialog>();
        ASSERT_NE(dialog, nullptr);
    }

    std::string Slot(const std::string& action, const std::string& slot) {
        engine::SceneObject* o = world.FindByPath(kBox + "/Controls/Row_" + action + "/" + slot + "/Text");
        return o ? o->Get<engine::Text>()->text : "<none>";
    }
    // Reads the bindings the input module is using now. These can lag behind what Slot() and the
    // preferences say, because a new binding waits until the held key is released.
    std::string Keys(const std::string& action) {
        const engine::InputBindings& b = input->Bindings();
        return engine::InputBindings::KeysText(b.Action(b.Find(action)).keys);
    }
    // Opens the panel through the menu's own button, so it needs the panel closed and the button
    // in reach. Tests that close the panel can call it again.
    void Open() {
        Tap("/Canvas/ButtonOptions");
        ASSERT_TRUE(dialog->IsOpen());
    }

    const std::string kBox = "/Canvas/Options/Panel/Box";
    game::OptionsDialog* dialog = nullptr;
};

TEST_F(ShippedMenu, DraggingTheMusicSliderSetsStoresAndAppliesTheVolumeAtOnce) {
    Open();
    engine::UiRect::Rect track = RectOf(kBox + "/MusicSlider");
    auto* music = world.FindByPath("/BackgroundMusic")->Get<engine::AudioSource>();
    // The value is the finger's share of the track's width on a scale of 0 to 100: a press at 0.9
    // of the width jumps straight to 90, with no move needed.
    input->QueueFingerDown(0, {track.x + track.w * 0.9f, track.Center().y});
    Frame();
    EXPECT_EQ(engine::Prefs::Global().GetInt(game::SoundPrefs::MUSIC_VOLUME), 90);
    // The finger may leave the track while it drags; the value follows along x only.
    input->QueueFingerMove(0, {track.x + track.w * 0.3f, track.y - 200});
    Frame();
    EXPECT_EQ(engine::Prefs::Global().GetInt(game::SoundPrefs::MUSIC_VOLUME), 30);
    // The preference holds whole percent and the audio source a fraction, so 30 becomes 0.3.
    // Checking it in mid-drag shows that the sound follows before the finger is lifted.
    EXPECT_NEAR(music->volume, 0.3f, 1e-6);
    input->QueueFingerMove(0, {track.x - 500, track.Center().y});
    // The move and the release are handled in the same frame, and the last position still has to
    // count. It lies 500 left of the track, so the value is clamped to 0.
    input->QueueFingerUp(0, {track.x - 500, track.Center().y});
    Frame();
    EXPECT_EQ(engine::Prefs::Global().GetInt(game::SoundPrefs::MUSIC_VOLUME), 0);
    EXPECT_EQ(world.FindByPath(kBox + "/MusicValue")->Get<engine::Text>()->text, "0");
    // Up: a later move of the mouse drags nothing.
    input->QueueHover({track.x + track.w, track.Center().y});
    Frame();
    EXPECT_EQ(engine::Prefs::Global().GetInt(game::SoundPrefs::MUSIC_VOLUME), 0);
    // The 100 passed here is the fallback for a key with no stored value, so the check holds as
    // long as the music drag wrote nothing else under the sound key.
    EXPECT_EQ(engine::Prefs::Global().GetInt(game::SoundPrefs::SOUND_VOLUME, 100), 100);
}

// At 100 the knob hangs half past the track's end: a press on that half
// takes the knob as well, and the drag goes from there.
TEST_F(ShippedMenu, EachSliderIsDraggedByItsKnobAtFullVolume) {
    Open();
    for (const char* slider : {"/MusicSlider", "/SoundSlider"}) {
        SCOPED_TRACE(slider);
        engine::UiRect::Rect knob = RectOf(kBox + slider + "/Knob");
        engine::UiRect::Rect track = RectOf(kBox + slider);
        // With the knob centred on the track's end, 0.8 of its width lies 0.3 knob widths beyond
        // that end, clear of the track itself.
        const engine::Vec2 onKnob{knob.x + knob.w * 0.8f, knob.Center().y};
        ASSERT_GT(onKnob.x, track.x + track.w) << "the press is on the knob's outer half";
        input->QueueFingerDown(0, onKnob);
        Frame();
        // The press was off the knob's centre, yet half the track must give exactly 50. The value
        // follows the finger's own position and carries no offset from where the knob was taken.
        input->QueueFingerMove(0, {track.x + track.w * 0.5f, track.Center().y});
        input->QueueFingerUp(0, {track.x + track.w * 0.5f, track.Center().y});
        Frame();
    }
    EXPECT_EQ(engine::Prefs::Global().GetInt(game::SoundPrefs::MUSIC_VOLUME), 50);
    EXPECT_EQ(engine::Prefs::Global().GetInt(game::SoundPrefs::SOUND_VOLUME), 50);
}

// The language row names each language in its own words, goes round all of
// them, keeps the choice for the next start, and the panel reads in it at once.
TEST_F(ShippedMenu, TheLanguageRowGoesRoundEveryLanguageAndKeepsTheChoice) {
    Open();
    Tap(kBox + "/ButtonDisplay");  // the language is on the display page
    const std::string page = "/Canvas/Options/Display/Panel/Box";
    ASSERT_TRUE(world.FindByPath(page)->ActiveInHierarchy());
    // Both components are looked up once and read again after each tap, so a change of language
    // must update them in place and not rebuild the page.
    const engine::Text* name = world.FindByPath(page + "/Language/Value")->Get<engine::Text>();
    const engine::Text* title = world.FindByPath(kBox + "/Title")->Get<engine::Text>();
    EXPECT_EQ(name->text, "English");
    EXPECT_EQ(engine::ShownText(world, *title), "OPTIONS");
    std::vector<std::string> seen;
    // One tap for each language makes a full round. The first tap leaves English, so the list
    // starts with Deutsch and ends with English again.
    for (size_t i = 0; i < engine::Languages().size(); ++i) {
        Tap(page + "/Language");
        seen.push_back(name->text);
        EXPECT_EQ(engine::ShownText(world, *name), name->text) << "a language's own name is not translated";
    }
    // The order is part of the check: a language that is added or moved must be changed here as
    // well.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Deutsch", "Español", "Português (Brasil)", "العربية", "English"}));
    // The round ended on English, so one more tap lands on German. Its code is stored, and the
    // title is translated when shown while the text in the component stays as it was.
    Tap(page + "/Language");
    EXPECT_EQ(engine::Prefs::Global().GetString(engine::Locale::kPrefsKey), "de");
    EXPECT_EQ(engine::ShownText(world, *title), "OPTIONEN");
    EXPECT_EQ(title->text, "OPTIONS");  // the game itself still speaks English
}

TEST_F(ShippedMenu, KeysAndPadsMoveTheCursorStepTheSlidersAndClose) {
    Open();
    Key1(Key::Right);  // the cursor starts on the music slider
    // The slider is already at its top, so a step to the right is clamped at 100. The two steps
    // left that follow take 5 each: 100, 95, 90.
    EXPECT_EQ(game::SoundPrefs::MusicVolume(), 100);
    Key1(Key::Left);
    Key1(Key::Left);
    EXPECT_EQ(game::SoundPrefs::MusicVolume(), 90);
    // The pad carries on from where the keys left the cursor, since both move the same mark: down
    // to the sound slider, then one step from 100 to 95.
    Pad1(PadButton::DpadDown);
    Pad1(PadButton::DpadLeft);
    EXPECT_EQ(game::SoundPrefs::SoundVolume(), 95);
    EXPECT_EQ(dialog->Marked()->name, "SoundSlider");
    engine::SceneObject* cursor = world.FindByPath(kBox + "/Cursor");
    ASSERT_TRUE(cursor->ActiveInHierarchy());  // shown while keys and pads are in use
    engine::UiRect::Rect around = cursor->Get<engine::UiRect>()->CanvasRect();
    engine::UiRect::Rect slider = RectOf(kBox + "/SoundSlider");
    // The cursor is a frame around the marked control, so it has to stick out past the slider on
    // the left and on the right.
    EXPECT_LT(around.x, slider.x);
    EXPECT_GT(around.x + around.w, slider.x + slider.w);

    Key1(Key::Down);  // full screen, then along to the reset
    EXPECT_EQ(dialog->Marked()->name, "FullScreen");
    Key1(Key::Enter);
    EXPECT_EQ(engine::Prefs::Global().GetInt("FULLSCREEN"), 1);
    EXPECT_EQ(world.FindByPath(kBox + "/FullScreen/Value")->Get<engine::Text>()->text, "ON");
    for (int i = 0; i < 30; ++i) Key1(Key::Down);  // the top row: the two pages, then close
    EXPECT_EQ(dialog->Marked()->name, "ButtonStatistics");
    Key1(Key::Right);
    EXPECT_EQ(dialog->Marked()->name, "ButtonDisplay");
    Key1(Key::Right);
    EXPECT_EQ(dialog->Marked()->name, "ButtonClose");

    Tap(kBox + "/MusicLabel");  // a touch hides the cursor again
    EXPECT_FALSE(cursor->ActiveInHierarchy());

    // Escape closes the panel; the menu's back key does not also quit the game.
    Key1(Key::Escape);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(engine::AppServices::QuitRequested());
    // With the panel closed, the same key now reaches the menu, and there it asks to quit.
    Key1(Key::Escape);
    EXPECT_TRUE(engine::AppServices::QuitRequested());
}

TEST_F(ShippedMenu, ASlotTakesTheNextKeySwapsATakenOneAndTheInputUsesItOnceNothingIsHeld) {
    Open();
    EXPECT_EQ(Slot("attack", "Key1"), "J");
    EXPECT_EQ(Slot("knife", "Key1"), "K");
    // The tap puts the slot into listening: it shows the waiting words and takes the next key
    // press as its new binding.
    Tap(kBox + "/Controls/Row_attack/Key1");
    EXPECT_EQ(Slot("attack", "Key1"), "PRESS KEY");
    // Only the press is queued, so K stays down through the next checks. That separates what
    // changes on the press, the labels and the stored values, from what waits for the release.
    input->QueueKey(Key::K, true);
    Frame();
    EXPECT_EQ(Slot("attack", "Key1"), "K");
    EXPECT_EQ(Slot("knife", "Key1"), "J");
    EXPECT_EQ(engine::Prefs::Global().GetString("BIND_attack"), "K");
    EXPECT_EQ(engine::Prefs::Global().GetString("BIND_knife"), "J");
    EXPECT_EQ(Keys("attack"), "J");  // K is still held under the old bindings
    // With nothing held, the next frame hands the new bindings to the input module. Swapping them
    // earlier would let the key that was just chosen act as the new action in the same press.
    input->QueueKey(Key::K, false);
    Frame();
    EXPECT_EQ(Keys("attack"), "K");
    EXPECT_EQ(Keys("knife"), "J");
    input->QueueKey(Key::K, true);
    Frame();
    // The label, the stored value and the live binding agree by now; this asks whether a real
    // press of K drives attack and no longer knife.
    EXPECT_TRUE(input->ActionHeld(input->Bindings().Find("attack")));
    EXPECT_FALSE(input->ActionHeld(input->Bindings().Find("knife")));
    input->QueueKey(Key::K, false);
    Frame();

    // Another action's last key into an empty slot: refused, still listening; Escape gives up.
    Tap(kBox + "/Controls/Row_talk/Key2");
    // J is knife's last key after the swap above. An empty slot has no key to give in return, so
    // taking J would leave knife with none, and the panel refuses.
    Key1(Key::J);
    EXPECT_EQ(Slot("talk", "Key2"), "IN USE");
    EXPECT_TRUE(dialog->Listening());
    // While a slot listens, Escape ends the listening and nothing more. The panel stays open and
    // the slot goes back to what it showed before.
    Key1(Key::Escape);
    EXPECT_FALSE(dialog->Listening());
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(Slot("talk", "Key2"), "-");
    EXPECT_EQ(Keys("knife"), "J");

    // A pad slot listens to the pad only.
    Tap(kBox + "/Controls/Row_jump/Pad");
    // The key press must neither bind nor end the listening: the slot still waits for a pad button
    // afterwards.
    Key1(Key::Q);
    EXPECT_EQ(Slot("jump", "Pad"), "PRESS PAD");
    Pad1(PadButton::Y);
    EXPECT_EQ(Slot("jump", "Pad"), "Y");
    // Y belonged to knife, so the pad buttons are swapped just as the keys were, and knife gets
    // the A that jump gave up.
    EXPECT_EQ(Slot("knife", "Pad"), "A");

    Tap(kBox + "/ResetControls");
    EXPECT_EQ(Slot("attack", "Key1"), "J");
    EXPECT_EQ(Slot("jump", "Pad"), "A");
    // A reset removes the stored entries and does not write the defaults in their place, so an
    // action without an entry uses the project's own binding.
    EXPECT_FALSE(engine::Prefs::Global().HasKey("BIND_attack"));
    EXPECT_FALSE(engine::Prefs::Global().HasKey("BIND_PAD_jump"));
    Frame();
    EXPECT_EQ(Keys("attack"), "J");
}

// A row has two key slots; the second names the keys past it, so every key
// that plays the action shows (Up jumps too).
TEST_F(ShippedMenu, EveryBoundKeyShowsOnItsRow) {
    // Joins the two slots and splits them again at " / " into single labels. Jump's "SPACE" and "W
    // / UP" become SPACE, W and UP. Whole labels are compared later, so a short one such as W is
    // not found by chance inside a longer word.
    auto Shown = [&](const std::string& action) {
        std::vector<std::string> labels;
        std::string all = Slot(action, "Key1") + " / " + Slot(action, "Key2");
        for (size_t at = 0; at != std::string::npos;) {
            // At the last label find() gives npos. substr() then takes the rest of the string, and
            // setting the position to npos ends the loop; otherwise it steps over the three
            // characters of the separator.
            size_t next = all.find(" / ", at);
            labels.push_back(all.substr(at, next == std::string::npos ? next : next - at));
            at = next == std::string::npos ? next : next + 3;
        }
        return labels;
    };
    const engine::InputBindings& b = input->Bindings();
    for (engine::ActionId id = 0; id < b.Count(); ++id) {
        const std::string& name = b.Action(id).name;
        std::vector<std::string> shown = Shown(name);
        for (engine::Key k : b.Action(id).keys)
            EXPECT_NE(std::find(shown.begin(), shown.end(), game::BindingLabels::Key(k)), shown.end())
                << name << " hides " << game::BindingLabels::Key(k);
    }
    // The panel has not been opened yet at this point, so the labels must be filled in before it
    // is first shown.
    EXPECT_EQ(Slot("jump", "Key2"), "W / UP");
    Open();
    Tap(kBox + "/Controls/Row_jump/Key2");
    Key1(Key::Q);
    EXPECT_EQ(Slot("jump", "Key1"), "SPACE");
    // Rebinding the second slot replaces the one key it stands for, here W. The keys past it are
    // kept, so UP remains listed behind the new Q.
    EXPECT_EQ(Slot("jump", "Key2"), "Q / UP");
}

// Measured as drawn: each slot's words, the waiting ones too, on one line
// inside the slot, 4 px clear of each edge.
TEST_F(ShippedMenu, EverySlotsWordsFitInsideIt) {
    // The text cache needs a renderer to make its entries. Nothing drawn here is looked at, just
    // the measured widths, so a surface of 8 by 8 pixels is enough.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* painter = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(painter, nullptr) << SDL_GetError();
    engine::FontFiles files;
    ASSERT_TRUE(engine::FindFontFiles(engine::kDefaultFontName, files));
    {
        // The cache is built on the renderer, so it lives in a block of its own that ends before
        // the renderer is destroyed.
        engine::TextCache cache(painter, files.regular, files.bold);
        auto Fits = [&](const std::string& action, const std::string& slot) {
            const std::string path = kBox + "/Controls/Row_" + action + "/" + slot;
            const auto* t = world.FindByPath(path + "/Text")->Get<engine::Text>();
            const engine::TextCache::Entry* e =
                cache.Get(t->text, t->fontSize, t->bold, 0, engine::TextCache::Center, t->font);
            // A fatal assertion needs a function that returns void, which this lambda does. It
            // leaves the lambda alone, and the remaining slots are still measured.
            ASSERT_NE(e, nullptr) << t->text;
            // The 8 is the clearance of 4 pixels on both sides taken together.
            EXPECT_LE(e->w, RectOf(path).w - 8) << action << "/" << slot << ": \"" << t->text << "\"";
        };
        Open();
        const engine::InputBindings& b = input->Bindings();
        for (engine::ActionId id = 0; id < b.Count(); ++id)
            for (const char* slot : {"Key1", "Key2", "Pad"}) Fits(b.Action(id).name, slot);
        // The waiting and refused words are longer than most key names, so each of these states is
        // brought about in turn and measured. Escape ends the listening before the next slot is
        // tapped.
        Tap(kBox + "/Controls/Row_attack/Key1");
        EXPECT_EQ(Slot("attack", "Key1"), "PRESS KEY");
        Fits("attack", "Key1");
        Key1(Key::Escape);
        EXPECT_EQ(world.FindByPath(kBox + "/Controls/Row_attack/Key1/Text")->Get<engine::Text>()->fontSize,
                  19)
            << "back to the slot's own size";
        Tap(kBox + "/Controls/Row_attack/Pad");
        EXPECT_EQ(Slot("attack", "Pad"), "PRESS PAD");
        Fits("attack", "Pad");
        Key1(Key::Escape);
        Tap(kBox + "/Controls/Row_talk/Key2");
        Key1(Key::J);
        EXPECT_EQ(Slot("talk", "Key2"), "IN USE");
        Fits("talk", "Key2");
        Key1(Key::Escape);
    }
    SDL_DestroyRenderer(painter);
    SDL_FreeSurface(surface);
}

TEST_F(ShippedMenu, AssistsStartOffAndAreStoredByTapAndByKeys) {
    Open();
    auto value = [&](const std::string& button) {
        return world.FindByPath(kBox + "/" + button + "/Value")->Get<engine::Text>()->text;
    };
    EXPECT_EQ(value("ForgivingJumps"), "OFF");
    EXPECT_EQ(value("GameSpeed"), "100%");
    Tap(kBox + "/ForgivingJumps");
    EXPECT_EQ(engine::Prefs::Global().GetInt(game::Assists::FORGIVING_JUMPS), 1);
    EXPECT_TRUE(game::Assists::ForgivingJumps());
    EXPECT_EQ(value("ForgivingJumps"), "ON");
    // The speed starts at 100 and each tap goes to the next of three values. The third tap comes
    // round to 100 and the fourth begins again, which leaves 85 for the key presses below.
    for (int expected : {85, 70, 100, 85}) {
        Tap(kBox + "/GameSpeed");
        EXPECT_EQ(game::Assists::GameSpeed(), expected);
        EXPECT_EQ(value("GameSpeed"), std::to_string(expected) + "%");
    }
    // Keys: the assists' row is below full screen.
    Key1(Key::Down);
    // Counted from the music slider, the first press reaches the sound slider, the second full
    // screen and the third this row.
    Key1(Key::Down);
    Key1(Key::Down);
    EXPECT_EQ(dialog->Marked()->name, "ForgivingJumps");
    Key1(Key::Enter);
    EXPECT_FALSE(game::Assists::ForgivingJumps());
    Key1(Key::Right);
    EXPECT_EQ(dialog->Marked()->name, "GameSpeed");
    // Enter does the same as a tap and goes on from the stored value: 85 becomes 70.
    Key1(Key::Enter);
    EXPECT_EQ(game::Assists::GameSpeed(), 70);
    // Anything else stored reads as full speed.
    engine::Prefs::Global().SetInt(game::Assists::GAME_SPEED, 40);
    // The value is checked when it is read. A stored 40 is not rounded to the nearest speed, 70,
    // but falls back to 100.
    EXPECT_EQ(game::Assists::GameSpeed(), 100);
}

TEST_F(ShippedMenu, TheTouchLayoutScreenDragsSizesFadesResetsAndGoesBack) {
    Open();
    const std::string screen = "/Canvas/Options/TouchLayout/Panel";
    Tap(kBox + "/TouchLayoutButton");
    ASSERT_TRUE(world.FindByPath(screen)->ActiveInHierarchy());
    EXPECT_FALSE(world.FindByPath(kBox)->ActiveInHierarchy());  // the options wait under it

    // A finger drags the jump button 200 left and 100 up; its place is stored on the drop.
    auto* jump = world.FindByPath(screen + "/Buttons/ButtonJump")->Get<engine::UiRect>();
    // Two positions are kept from before the drag: this one relative to the anchor, which is what
    // gets stored, and the centre on the canvas, which is where the finger goes.
    const engine::Vec2 from = jump->anchoredPosition;
    engine::Vec2 c = jump->CanvasRect().Center();
    input->QueueFingerDown(0, c);
    Frame();
    input->QueueFingerMove(0, {c.x - 120, c.y - 60});
    Frame();
    // Moves count from the place of the press and do not add up: after 120 and then 200 the button
    // is 200 to the left, not 320. Up is negative y.
    input->QueueFingerMove(0, {c.x - 200, c.y - 100});
    Frame();
    input->QueueFingerUp(0, {c.x - 200, c.y - 100});
    Frame();
    engine::Vec2 stored;
    // StoredPlace() tells by its result whether a place is stored and hands the place back through
    // its second argument. The same call must return false after the reset.
    ASSERT_TRUE(game::TouchLayout::StoredPlace("ButtonJump", stored));
    EXPECT_NEAR(stored.x, from.x - 200, 0.1f);
    EXPECT_NEAR(stored.y, from.y - 100, 0.1f);
    EXPECT_NEAR(jump->anchoredPosition.x, from.x - 200, 0.1f);

    // The sliders: size from 60% to 150%, opacity from 30% to 100%.
    engine::UiRect::Rect size = RectOf(screen + "/SizeSlider");
    // Half of the way from 60 to 150 is 60 + 0.5 * 90 = 105.
    input->QueueFingerDown(0, {size.x + size.w * 0.5f, size.Center().y});
    Frame();
    input->QueueFingerUp(0, {size.x + size.w * 0.5f, size.Center().y});
    Frame();
    EXPECT_EQ(game::TouchLayout::Size(), 105);
    engine::UiRect::Rect fade = RectOf(screen + "/OpacitySlider");
    // The left end of the track stands for the lowest value, 30, not for 0, so the buttons cannot
    // be faded out completely.
    input->QueueFingerDown(0, {fade.x, fade.Center().y});
    Frame();
    input->QueueFingerUp(0, {fade.x, fade.Center().y});
    Frame();
    EXPECT_EQ(game::TouchLayout::Opacity(), 30);
    EXPECT_EQ(world.FindByPath(screen + "/OpacityValue")->Get<engine::Text>()->text, "30%");
    // The sliders act on the button shown here as well as on the stored values: its width of 144
    // is scaled by 1.05 to 151.2, and its alpha is 0.3.
    EXPECT_NEAR(jump->sizeDelta.x, 144 * 1.05f, 0.01f);
    EXPECT_NEAR(jump->Object()->Get<engine::Image>()->color.a, 0.3f, 1e-4f);

    Tap(screen + "/Reset");
    EXPECT_FALSE(game::TouchLayout::StoredPlace("ButtonJump", stored));
    EXPECT_EQ(game::TouchLayout::Size(), 100);
    EXPECT_EQ(game::TouchLayout::Opacity(), 100);
    // Clearing the stored place is not enough; the button on the open screen has to jump back to
    // where it stood before the drag.
    EXPECT_NEAR(jump->anchoredPosition.x, from.x, 1e-3f);

    Tap(screen + "/Done");
    Frame();
    EXPECT_FALSE(world.FindByPath(screen)->ActiveInHierarchy());
    EXPECT_TRUE(dialog->IsOpen());
    // Escape leaves the layout screen too, and only it: the menu does not quit.
    Tap(kBox + "/TouchLayoutButton");
    Key1(Key::Escape);
    EXPECT_FALSE(world.FindByPath(screen)->ActiveInHierarchy());
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_FALSE(engine::AppServices::QuitRequested());
}

// Keys and pads reach everything a finger does on the layout screen: the
// sliders step with left and right, a button is picked up, moved and put
// down (or taken back), and the back key leaves only when nothing is carried.
TEST_F(ShippedMenu, TheTouchLayoutScreenWorksByKeysAndPad) {
    Open();
    const std::string screen = "/Canvas/Options/TouchLayout/Panel";
    Tap(kBox + "/TouchLayoutButton");
    ASSERT_TRUE(world.FindByPath(screen)->ActiveInHierarchy());
    const std::vector<kit::UiNavigator*> navigators = world.FindAll<kit::UiNavigator>();
    // Exactly one navigator is expected in the whole world, so its focus can be taken as that of
    // the layout screen without further search.
    ASSERT_EQ(navigators.size(), 1u);
    const kit::UiNavigator* navigator = navigators.front();
    // Runs frames until the navigator's settling time is over, with 0.05 seconds to spare, before
    // the first key is sent.
    for (double t = 0; t < kit::UiNavigator::kSettleSeconds + 0.05; t += kStep) Frame();
    auto focused = [&] { return navigator->Focused() ? navigator->Focused()->name : std::string("<none>"); };
    // Walks the focus to a named control with arrow keys alone: up, then left, then down and right
    // by turns, stopping as soon as the name matches. The limits on the presses make an
    // unreachable control end in false and not in an endless loop.
    auto focusOn = [&](const std::string& name) {
        for (int i = 0; i < 12 && focused() != name; ++i) Key1(Key::Up);
        for (int i = 0; i < 12 && focused() != name; ++i) Key1(Key::Left);
        for (int i = 0; i < 24 && focused() != name; ++i) Key1(i % 2 ? Key::Right : Key::Down);
        return focused() == name;
    };
    EXPECT_EQ(focused(), "Done");

    ASSERT_TRUE(focusOn("SizeSlider")) << focused();
    Key1(Key::Right);
    // Each press is a step of 5, so two take the size from 100 to 110 and the pad's step left
    // brings it back to 105.
    Key1(Key::Right);
    EXPECT_EQ(game::TouchLayout::Size(), 110);
    EXPECT_EQ(focused(), "SizeSlider");  // left and right stay on the slider
    Pad1(PadButton::DpadLeft);
    EXPECT_EQ(game::TouchLayout::Size(), 105);

    ASSERT_TRUE(focusOn("ButtonJump")) << focused();
    auto* jump = world.FindByPath(screen + "/Buttons/ButtonJump")->Get<engine::UiRect>();
    const engine::Vec2 from = jump->anchoredPosition;
    // Enter changes what the arrows do: while the button is carried they move it by kStep for each
    // press, and the focus stays on it.
    Key1(Key::Enter);  // picked up
    Key1(Key::Left);
    Key1(Key::Left);
    Pad1(PadButton::DpadUp);
    EXPECT_NEAR(jump->anchoredPosition.x, from.x - 2 * game::TouchLayoutHandle::kStep, 0.01f);
    EXPECT_NEAR(jump->anchoredPosition.y, from.y - game::TouchLayoutHandle::kStep, 0.01f);
    EXPECT_EQ(focused(), "ButtonJump");  // the arrows moved the button, not the focus
    // Escape takes it back to where it was and leaves the screen open.
    Key1(Key::Escape);
    // Escape is used up by putting the carried button back, so the screen stays open; a further
    // press, with nothing carried, would be the one that leaves.
    EXPECT_TRUE(world.FindByPath(screen)->ActiveInHierarchy());
    EXPECT_NEAR(jump->anchoredPosition.x, from.x, 0.01f);

    // Held, it glides; it never leaves the window.
    for (double t = 0; t < kit::UiNavigator::kSettleSeconds + 0.05; t += kStep) Frame();
    // The pad's A picks the button up just as Enter did, and the key held next moves it, so the
    // two devices can be mixed within one carry.
    Pad1(PadButton::A);
    input->QueueKey(Key::Left, true);
    // Far more frames than the way to the edge needs. The button must come to rest with its left
    // side at the margin, however long the key is held.
    for (int i = 0; i < 400; ++i) Frame();
    input->QueueKey(Key::Left, false);
    Frame();
    EXPECT_NEAR(jump->CanvasRect().x, game::TouchLayout::kMargin, 0.5f);
    Pad1(PadButton::A);  // put down: stored
    engine::Vec2 stored;
    ASSERT_TRUE(game::TouchLayout::StoredPlace("ButtonJump", stored));
    EXPECT_NEAR(stored.x, jump->anchoredPosition.x, 0.1f);
    // A blue of 0.3 marks a button that is being carried, so it must be gone once the button is
    // put down.
    EXPECT_NE(world.FindByPath(screen + "/Buttons/ButtonJump")->Get<engine::Image>()->color.b,
              0.3f);  // the carried tint is gone

    // Pad B leaves the screen, and only it.
    for (double t = 0; t < kit::UiNavigator::kSettleSeconds + 0.05; t += kStep) Frame();
    // The button has been put down, so B has nothing to take back and closes the layout screen,
    // while the options under it stay open.
    Pad1(PadButton::B);
    EXPECT_FALSE(world.FindByPath(screen)->ActiveInHierarchy());
    EXPECT_TRUE(dialog->IsOpen());
}

// The layout screen shows the buttons where the level's HUD has them.
TEST_F(ShippedMenu, TheLayoutScreenShowsTheHudsOwnPlaces) {
    // The level's scene file is read as plain JSON and not loaded as a scene, so the menu's world
    // stays the one under test.
    std::ifstream file(engine::Resources::ContentPath("scenes/LevelCommon.scene.json"));
    const nlohmann::json scene = nlohmann::json::parse(file);
    // A search in depth that returns the first object with the name, or null. It is a
    // std::function because the lambda has to call itself. The result points into the parsed
    // scene, which must stay alive and unchanged while it is used.
    std::function<const nlohmann::json*(const nlohmann::json&, const std::string&)> find =
        [&](const nlohmann::json& o, const std::string& name) -> const nlohmann::json* {
        if (o.value("name", "") == name) return &o;
        if (o.contains("children"))
            for (const nlohmann::json& c : o["children"])
                if (const nlohmann::json* f = find(c, name)) return f;
        return nullptr;
    };
    for (const char* name :
         {"ButtonLeft", "ButtonRight", "ButtonJump", "ButtonAttack", "ButtonTalk", "ButtonShotKnife"}) {
        SCOPED_TRACE(name);
        const nlohmann::json* hud = nullptr;
        for (const nlohmann::json& o : scene["objects"])
            if (!hud) hud = find(o, name);
        ASSERT_NE(hud, nullptr);
        // An object lists its components by type, so its rectangle is picked out of the list and
        // copied for the comparisons below.
        nlohmann::json rect;
        for (const nlohmann::json& c : (*hud)["components"])
            if (c["type"] == "UiRect") rect = c;
        auto* shown = world.FindByPath(std::string("/Canvas/Options/TouchLayout/Panel/Buttons/") + name)
                          ->Get<engine::UiRect>();
        ASSERT_NE(shown, nullptr);
        // The numbers are compared exactly, with no tolerance: a button moved in the level's scene
        // has to be moved by the same amount in the menu's.
        EXPECT_EQ(rect["anchorMin"][0].get<float>(), shown->anchorMin.x);
        EXPECT_EQ(rect["anchorMin"][1].get<float>(), shown->anchorMin.y);
        EXPECT_EQ(rect["pivot"][0].get<float>(), shown->pivot.x);
        EXPECT_EQ(rect["pivot"][1].get<float>(), shown->pivot.y);
        EXPECT_EQ(rect["anchoredPosition"][0].get<float>(), shown->anchoredPosition.x);
        EXPECT_EQ(rect["anchoredPosition"][1].get<float>(), shown->anchoredPosition.y);
        EXPECT_EQ(rect["sizeDelta"][0].get<float>(), shown->sizeDelta.x);
    }
}

TEST_F(ShippedMenu, EveryActionAndAssistIsOnScreenAtEveryWindowShape) {
    // The names come from the project's own list of actions, so a new action without a row on the
    // panel makes this test fail.
    const engine::InputBindings& actions = engine::Project::Get().inputActions;
    for (auto [w, h] :
         {std::pair{1280, 720}, std::pair{960, 720}, std::pair{1680, 720}, std::pair{640, 480}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // A frame has to run after the change of size, so that the layout is worked out for the
        // new window before the menu's button is tapped.
        engine::UiScreen::SetPixelSize(w, h);
        Frame();
        Open();
        // Read again for each shape, since the canvas changes with the window, and the rectangles
        // are in canvas units and not in pixels.
        engine::Vec2 canvas = engine::UiScreen::CanvasSize();
        for (engine::ActionId id = 0; id < actions.Count(); ++id)
            for (const char* slot : {"Key1", "Key2", "Pad"}) {
                engine::UiRect::Rect r =
                    RectOf(kBox + "/Controls/Row_" + actions.Action(id).name + "/" + slot);
                EXPECT_GE(r.x, 0);
                EXPECT_GE(r.y, 0);
                EXPECT_LE(r.x + r.w, canvas.x);
                EXPECT_LE(r.y + r.h, canvas.y);
            }
        for (const char* name : {"ForgivingJumps", "GameSpeed", "Hint"}) {
            engine::UiRect::Rect r = RectOf(kBox + "/" + name);
            EXPECT_GE(r.y, 0) << name;
            EXPECT_LE(r.x + r.w, canvas.x) << name;
            EXPECT_LE(r.y + r.h, canvas.y) << name;
        }
        // Closing is part of each round: the next one opens the panel again from the menu. It also
        // shows that the close button can be reached at this shape.
        Tap(kBox + "/ButtonClose");
        EXPECT_FALSE(dialog->IsOpen());
    }
}

}  // namespace

namespace {

TEST_F(ShippedMenu, TheBackdropDriftsWithThePointerAndStillCoversTheView) {
    engine::SceneObject* camera = world.FindByPath("/Main Camera");
    engine::SceneObject* backdrop = world.FindByPath("/Backdrop");
    ASSERT_TRUE(camera && backdrop);
    // The camera's place before any pointer event is the rest position that each window shape is
    // measured against.
    const engine::Vec3 start = camera->Position();
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 720}, std::pair{1680, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::UiScreen::SetPixelSize(w, h);
        engine::Vec2 canvas = engine::UiScreen::CanvasSize();
        // With the pointer in the middle of the canvas there is no drift, so the camera has to be
        // back at its start even after the corner of the round before.
        input->QueueHover({canvas.x / 2, canvas.y / 2});
        Frame();
        EXPECT_NEAR(camera->Position().x, start.x, 1e-4);
        EXPECT_NEAR(camera->Position().y, start.y, 1e-4);
        // Two opposite corners are enough, because between them they push the drift to both of its
        // ends on each axis.
        for (engine::Vec2 corner : {engine::Vec2{0, 0}, engine::Vec2{canvas.x, canvas.y}}) {
            input->QueueHover(corner);
            Frame();
            const engine::Camera* cam = camera->Get<engine::Camera>();
            engine::Vec2 half = cam->HalfExtents();
            engine::Vec2 size = backdrop->Get<engine::SpriteView>()->size;
            engine::Vec3 off = camera->Position() - backdrop->Position();
            // The view reaches half its width to either side of the camera. Added to the camera's
            // distance from the backdrop's centre, that must not go past half the backdrop's size,
            // or the edge would come into view.
            EXPECT_LE(std::abs(off.x) + half.x, size.x / 2);
            EXPECT_LE(std::abs(off.y) + half.y, size.y / 2);
        }
        // The last corner was the far right one, half a window from the middle, and each pixel
        // moves the camera by 0.01: a width of 1280 gives 640 * 0.01 = 6.4 units. One frame must
        // cover the whole way, so the drift has no easing.
        EXPECT_NEAR(camera->Position().x - start.x, 0.01f * static_cast<float>(w / 2), 1e-3);
    }
}

}  // namespace
