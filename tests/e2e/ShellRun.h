#pragma once
// Runs a shell command for the e2e tests: its exit code and what it printed,
// standard output and (unless told not to) standard error together.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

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

}  // namespace e2e
