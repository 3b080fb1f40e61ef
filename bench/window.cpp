// Levels 1 and 50 played in a window at 1280x720, through OpenGL and through
// SDL's software renderer, each run a fresh `hilt` process as a player starts
// it: the time from the process start to the first drawn frame, the game's
// own frame figures (work without the present), the frame with the present
// (where a software GL rasteriser does its work; the display's wait is
// turned off) and the CPU the whole process spent per frame, rasteriser
// threads included. `--peer=PATH` plays another build of hilt in the same
// rounds, taking turns, so both see the same noise. Needs a display:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -s "-screen 0 1280x720x24" build/default/bench_window
// Goals: p99 frame work at most 8 ms, first drawn frame at most 150 ms.
#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ShippedLevel.h"
#include "SideBySide.h"

namespace {

namespace fs = std::filesystem;

struct Run {
    bool ok = false;
    double firstMs = 0, workP50 = 0, workP99 = 0, fullP50 = 0, fullP99 = 0, cpuMsPerFrame = 0;
};

// "... p50 0.494 ms, p99 5.425 ms ..." after `tag`.
bool Figures(const std::string& text, const std::string& tag, double& p50, double& p99) {
    size_t at = text.find(tag);
    if (at == std::string::npos) return false;
    size_t a = text.find("p50 ", at), b = text.find("p99 ", at);
    if (a == std::string::npos || b == std::string::npos) return false;
    p50 = std::atof(text.c_str() + a + 4);
    p99 = std::atof(text.c_str() + b + 4);
    return true;
}

// The two ways a window draws: OpenGL (a software rasteriser under Xvfb)
// and SDL's own software renderer, which the game falls back to without GL.
const char* const kDrivers[] = {"opengl", "software"};

Run Play(const std::string& hilt, int level, const char* driver, double seconds, const fs::path& scratch) {
    Run run;
    const std::string map = bench::LevelFile(level, ".tmj"), script = bench::LevelFile(level, ".input.json");
    const fs::path data = scratch / "data", log = scratch / "stderr.txt";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data, ec);
    const std::string secs = std::to_string(seconds);
    std::vector<std::string> args = {
        hilt, "--level",   map,          "--input",     script,          "--seconds",
        secs, "--summary", "--data-dir", data.string(), "--config-host", "http://127.0.0.1:9"};
    pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        std::FILE* err = std::fopen(log.c_str(), "w");
        std::FILE* out = std::fopen("/dev/null", "w");
        if (!err || !out) _exit(127);
        dup2(fileno(err), 2);
        dup2(fileno(out), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Without the wait for the display, the present is the rasteriser's work alone.
        setenv("SDL_RENDER_VSYNC", "0", 1);
        setenv("SDL_RENDER_DRIVER", driver, 1);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    size_t first = s.find("first frame ");
    size_t frames = s.find(" frames, ");
    if (first == std::string::npos || frames == std::string::npos) return run;
    run.firstMs = std::atof(s.c_str() + first + 12) * 1000;
    size_t lineStart = s.rfind('\n', frames);
    const int frameCount = std::atoi(s.c_str() + (lineStart == std::string::npos ? 0 : lineStart + 1) + 6);
    if (!Figures(s, "frame work", run.workP50, run.workP99)) return run;
    // Builds from before the present was counted report the work alone.
    if (!Figures(s, "with the present", run.fullP50, run.fullP99)) run.fullP50 = run.fullP99 = -1;
    const double cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    run.cpuMsPerFrame = frameCount > 0 ? cpu * 1000 / frameCount : 0;
    run.ok = true;
    return run;
}

bool DisplayAvailable(std::string& why) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) return why = "DISPLAY is not set", false;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return why = SDL_GetError(), false;
    SDL_Quit();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string peer;
    int rounds = 3;
    double seconds = 10;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.starts_with("--peer="))
            peer = a.substr(7);
        else if (a.starts_with("--rounds="))
            rounds = std::max(1, std::atoi(a.c_str() + 9));
        else if (a.starts_with("--seconds="))
            seconds = std::max(1.0, std::atof(a.c_str() + 10));
        else
            return std::fprintf(stderr, "usage: bench_window [--peer=HILT] [--rounds=N] [--seconds=S]\n"), 2;
    }
    std::string why;
    if (!DisplayAvailable(why)) {
        std::printf(
            "bench_window: skipped, no display (%s). Run it under\n"
            "  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -s \"-screen 0 1280x720x24\" %s\n",
            why.c_str(), argv[0]);
        return 0;
    }
    const fs::path self = fs::read_symlink("/proc/self/exe");
    std::vector<std::pair<std::string, std::string>> builds = {
        {"this build", (self.parent_path() / "hilt").string()}};
    if (!peer.empty()) builds.push_back({"peer", peer});
    for (auto& [name, path] : builds)
        if (!fs::is_regular_file(path))
            return std::fprintf(stderr, "bench_window: no executable at %s\n", path.c_str()), 2;
    const fs::path scratch = fs::temp_directory_path() / ("hilt-bench-window-" + std::to_string(getpid()));
    fs::create_directories(scratch);

    const int levels[] = {1, 50};
    std::map<std::tuple<std::string, size_t, int>, std::vector<Run>> runs;
    for (int r = 0; r < rounds; ++r)
        for (const char* driver : kDrivers)
            for (size_t k = 0; k < builds.size(); ++k) {
                size_t b = bench::CaseInRound(size_t(r), k, builds.size());
                for (int level : levels) {
                    Run run = Play(builds[b].second, level, driver, seconds, scratch);
                    if (!run.ok) {
                        std::fprintf(stderr, "bench_window: %s failed on level %d with %s (see %s)\n",
                                     builds[b].second.c_str(), level, driver,
                                     (scratch / "stderr.txt").c_str());
                        return 1;
                    }
                    runs[{driver, b, level}].push_back(run);
                }
            }
    std::error_code ec;
    fs::remove_all(scratch, ec);

    std::printf("%d rounds of %.0f s, min / median / max\n", rounds, seconds);
    for (const char* driver : kDrivers)
        for (size_t b = 0; b < builds.size(); ++b)
            for (int level : levels) {
                const std::vector<Run>& v = runs[{driver, b, level}];
                auto pick = [&](double Run::*field) {
                    std::vector<double> x;
                    for (const Run& run : v) x.push_back(run.*field);
                    return bench::SpreadOf(x);
                };
                std::printf("%s, %s renderer, Level %d\n", builds[b].first.c_str(), driver, level);
                std::printf("  first drawn frame     %s\n",
                            bench::Show(pick(&Run::firstMs), "ms", 0).c_str());
                std::printf("  frame work p50        %s\n", bench::Show(pick(&Run::workP50), "ms").c_str());
                std::printf("  frame work p99        %s\n", bench::Show(pick(&Run::workP99), "ms").c_str());
                if (v.front().fullP50 >= 0) {
                    std::printf("  with the present p50  %s\n",
                                bench::Show(pick(&Run::fullP50), "ms").c_str());
                    std::printf("  with the present p99  %s\n",
                                bench::Show(pick(&Run::fullP99), "ms").c_str());
                }
                std::printf("  CPU per frame, all threads, whole run  %s\n",
                            bench::Show(pick(&Run::cpuMsPerFrame), "ms").c_str());
            }
    return 0;
}
