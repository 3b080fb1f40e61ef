#pragma once

namespace kit {

// The keys and pad buttons menus answer to: arrows, d-pad and stick move,
// Enter, Space and pad A accept, Escape, pad B and Back go back.
struct MenuKeys {
    bool up = false, down = false, left = false, right = false, accept = false, back = false;

    // Those gone down this frame.
    static MenuKeys Pressed();
    // The ways held now (accept and back are left false).
    static MenuKeys Held();
    // One step down or up (down wins when both), and right or left (right wins).
    int Rows() const { return down ? 1 : up ? -1 : 0; }
    int Along() const { return right ? 1 : left ? -1 : 0; }
};

}  // namespace kit
