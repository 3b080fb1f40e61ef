#pragma once
// Runs a shell command for the e2e tests: its exit code and what it printed,
// standard output and standard error together.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace e2e {

struct Ran {
    int exitCode = -1;
    std::string out;
};

inline Ran Shell(const std::string& cmd) {
    Ran r;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace e2e
