#pragma once
// Runs a shell command for the e2e tests: its exit code and what it printed,
// standard output and (unless told not to) standard error together. Every run
// of the game goes through HiltCommand.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "services/ConfigServerProcess.h"

namespace e2e {

struct Ran {
    int exitCode = -1;
    std::string out;
};

inline Ran Shell(const std::string& cmd, bool withStderr = true) {
    Ran r;
    FILE* p = popen((withStderr ? cmd + " 2>&1" : cmd).c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The command that starts the game with `args`. A run that names no config
// host of its own gets the closed one (refused at once, with no name to look
// up and no time-out), so that whatever listens on the default port changes
// nothing; the level tools fetch nothing and take no host.
// Proxies from the environment are dropped so requests go where the test says.
inline std::string HiltCommand(const std::string& args) {
    std::string cmd =
        "env -u http_proxy -u HTTP_PROXY -u https_proxy -u HTTPS_PROXY -u all_proxy -u ALL_PROXY "
        "-u no_proxy -u NO_PROXY " +
        std::string(HILT_BINARY);
    const size_t first = args.find_first_not_of(' ');
    const bool levelTool = first != std::string::npos && args.compare(first, 6, "levels") == 0 &&
                           (args.size() == first + 6 || args[first + 6] == ' ');
    if (!levelTool && args.find("--config-host") == std::string::npos)
        cmd += " --config-host " + nettest::ClosedHost();
    return cmd + " " + args;
}

}  // namespace e2e
