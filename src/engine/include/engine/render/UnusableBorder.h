#pragma once
#include <cstdint>

#include "engine/ui/UiScreen.h"

struct SDL_Window;

namespace engine {

// Keeps UiScreen told which strips of the window the display cannot use, as
// SDL reports them (its usable bounds leave out task bars, docks and the
// system bars of a phone).
class UnusableBorder {
public:
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Box&) const = default;
    };
    // The window's strips outside `usable`, in the pixels it is drawn with.
    static UiScreen::Insets Outside(Box window, Box usable, int pixelWidth, int pixelHeight);

    // Asks SDL again only when the window moved or changed size, or now and then.
    void Update(SDL_Window* window, int pixelWidth, int pixelHeight);

private:
    Box window_;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    std::uint64_t askedAt_ = 0;
    bool asked_ = false;
};

}  // namespace engine
