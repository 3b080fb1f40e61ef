/*
 * Holds process-wide application state and opens web links in an external program. OpenUrl first
 * checks the link, then either just records it in headless mode or hands it to Launch, which
 * reports failure through a pipe. All of it shares one AppState, created on first use and put back
 * to defaults by Reset.
 */
#include "engine/app/AppServices.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr std::size_t MaxUrlLength = 4096;

struct AppState {
    bool headless = false;
    bool quit = false;
    int screenWidth = 1280;
    int screenHeight = 720;
    std::string linkOpener = "xdg-open";
    std::vector<std::string> openedUrls;
};

AppState& State() {
    static AppState state;
    return state;
}

// Only text is folded to lower case, so prefix must already be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Starts the opener in a grandchild so nobody has to reap it; a close-on-exec
// pipe tells whether exec worked.
bool Launch(const std::string& program, const std::string& url, std::string* error) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        *error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    // The url travels as a single argument with no shell to interpret it. Building the array
    // before fork spares the child an allocation.
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = fork();
    if (child < 0) {
        *error = std::string("fork: ") + std::strerror(errno);
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    if (child == 0) {
        // A session of its own detaches the opener from the game's terminal and its signals.
        setsid();
        pid_t grandchild = fork();
        // close_range only marks the descriptors, so the pipe can still carry an error if exec
        // fails.
        if (grandchild == 0) {
            // The game's own descriptors (saves, log) stay with the game.
            close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);
            // A blocked signal mask survives exec, so it is emptied for the opener.
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            int devNull = open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                dup2(devNull, STDIN_FILENO);
                dup2(devNull, STDOUT_FILENO);
                // If standard descriptors were closed, open may have returned one of them, which
                // must then stay open.
                if (devNull > STDERR_FILENO) close(devNull);
            }
            execvp(argv[0], argv.data());
            // Reached only when exec failed; errno is saved before another call can change it.
            int err = errno;
            ssize_t ignored = write(pipeFds[1], &err, sizeof err);
            (void)ignored;
            // _exit skips the exit handlers and buffered output copied from the parent.
            _exit(127);
        }
        if (grandchild < 0) {
            int err = errno;
            ssize_t ignored = write(pipeFds[1], &err, sizeof err);
            (void)ignored;
        }
        // The middle process leaves at once, which orphans the grandchild and lets the parent's
        // waitpid return quickly.
        _exit(0);
    }
    // The parent must drop its own write end, or the read below would not see end of file after a
    // successful exec.
    close(pipeFds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int childErrno = 0;
    ssize_t got;
    do {
        // Blocks until exec succeeds or fails. Zero bytes mean that exec closed the last write
        // end; a full int is the errno of the failed step.
        got = read(pipeFds[0], &childErrno, sizeof childErrno);
    } while (got < 0 && errno == EINTR);
    close(pipeFds[0]);
    if (got == static_cast<ssize_t>(sizeof childErrno)) {
        *error = program + ": " + std::strerror(childErrno);
        return false;
    }
    return true;
}

}  // namespace

bool AppServices::IsOpenableUrl(std::string_view url) {
    std::size_t rest;
    if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else
        return false;
    if (url.size() == rest || url.size() > MaxUrlLength) return false;
    if (url[rest] == '/') return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // Leaves printable ASCII without the space, so other characters must arrive
        // percent-encoded.
        if (u <= 0x20 || u >= 0x7f) return false;
    }
    return true;
}

bool AppServices::OpenUrl(const std::string& url) {
    AppState& s = State();
    if (!IsOpenableUrl(url)) {
        std::string shown;
        for (char c : url.substr(0, 200)) {
            auto u = static_cast<unsigned char>(c);
            // Control characters are masked so that a refused link cannot break up the log line;
            // the text is cut to 200 bytes.
            shown += (u < 0x20 || u == 0x7f) ? '?' : c;
        }
        Log::Warn("open link refused (only http and https links): \"", shown, "\"");
        return false;
    }
    if (s.headless) {
        Log::Info("open link: ", url);
        // Headless mode counts as success and records the link just as a real launch does.
        s.openedUrls.push_back(url);
        return true;
    }
    std::string error;
    if (!Launch(s.linkOpener, url, &error)) {
        Log::Error("cannot open link ", url, ": ", error);
        return false;
    }
    Log::Info("open link: ", url);
    s.openedUrls.push_back(url);
    return true;
}

const std::vector<std::string>& AppServices::OpenedUrls() {
    return State().openedUrls;
}

void AppServices::SetHeadless(bool headless) {
    State().headless = headless;
}
bool AppServices::Headless() {
    return State().headless;
}
void AppServices::SetLinkOpener(const std::string& program) {
    State().linkOpener = program;
}

void AppServices::Quit() {
    State().quit = true;
}
bool AppServices::QuitRequested() {
    return State().quit;
}

std::string AppServices::PlatformName() {
#if defined(__linux__)
    return "Linux";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Unknown";
#endif
}

void AppServices::SetScreenSize(int width, int height) {
    // One bad side rejects both, so the stored size stays a matching positive pair.
    if (width <= 0 || height <= 0) {
        Log::Warn("screen size ", width, "x", height, " ignored: both sides must be positive");
        return;
    }
    State().screenWidth = width;
    State().screenHeight = height;
}

int AppServices::ScreenWidth() {
    return State().screenWidth;
}
int AppServices::ScreenHeight() {
    return State().screenHeight;
}

void AppServices::Reset() {
    // References handed out by OpenedUrls stay valid, but the list they show becomes empty.
    State() = AppState{};
}

}  // namespace engine
