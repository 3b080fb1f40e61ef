#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the game asks of the platform: links, quitting, the screen.
class AppServices {
public:
    // Only http:// and https:// links of printable ASCII are opened, handed to
    // the link opener as one argument (no shell). Headless runs only log them.
    static bool OpenUrl(const std::string& url);
    static bool IsOpenableUrl(std::string_view url);
    // Links accepted by OpenUrl, in order.
    static const std::vector<std::string>& OpenedUrls();

    static void SetHeadless(bool headless);
    static bool Headless();
    // The program started for links, looked up on PATH ("xdg-open").
    static void SetLinkOpener(const std::string& program);

    static void Quit();
    static bool QuitRequested();

    static std::string PlatformName();

    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();

    // Back to the start-up state: not headless, no links, no quit, 1280x720.
    static void Reset();
};

}  // namespace engine
