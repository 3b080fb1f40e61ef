#pragma once
// What a player would see as broken on the screen on show, measured from the
// UI tree: a text that does not fit its box (wrapped onto more lines than the
// box holds, or a word wider than it), a button's label that fills its box
// edge to edge, a text under a slider's knob (at either end of its track), and
// two pressable elements whose rects overlap. Only what can be seen counts; a button is
// counted when a finger somewhere on it would press it, so a stack folded under its top button or the HUD
// behind a dialog's backdrop is left out.
#include <string>
#include <vector>

namespace engine {
class World;
class TextCache;
}  // namespace engine

namespace e2e {

struct LayoutFault {
    std::string what;  // "text 'REPLAY' in /Canvas/... needs 120x70, has 110x40"
};

std::vector<LayoutFault> LayoutFaults(engine::World& world, engine::TextCache& texts);
std::string Describe(const std::vector<LayoutFault>& faults);

}  // namespace e2e
