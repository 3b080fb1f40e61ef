#pragma once
// The configuration server, started by a test on a free loopback port, and a
// listener that accepts connections and never answers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Passed to posix_spawn so that the child gets the same environment as the test.
extern char** environ;

namespace nettest {

class ConfigServerProcess {
public:
    // Serves `root`; the requests it saw go to a scratch log.
    explicit ConfigServerProcess(const std::string& root) {
        // Numbers the logs within one process, so two servers in one test write to different
        // files.
        static int instances = 0;
        logPath_ =
            (std::filesystem::temp_directory_path() / ("hilt-config-requests-" + std::to_string(getpid()) +
                                                       "-" + std::to_string(++instances) + ".log"))
                .string();
        std::filesystem::remove(logPath_);
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the pipe's write end, over which it announces its
        // port.
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        // Port 0 asks the server to pick a free one. With --log the request lines go to the file
        // and not to standard output, whose reading end is closed below after the first line.
        std::vector<std::string> args = {
            HILT_CONFIG_SERVER, "--root", root, "--port", "0", "--log", logPath_};
        std::vector<char*> argv;
        // argv points into the strings of args, so args must stay unchanged until the spawn is
        // done.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // After a failed spawn the pid is not reliable; 0 tells the destructor that there is no
        // child to stop.
        if (posix_spawn(&pid_, HILT_CONFIG_SERVER, &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the write end has to go, or fgets would wait forever for a child
        // that died without printing.
        close(fds[1]);
        std::FILE* out = fdopen(fds[0], "r");
        char line[512];
        // Blocks until the server prints its first line, which it does only after binding. So the
        // port is known when the constructor returns; if no line comes, it stays 0.
        if (out && std::fgets(line, sizeof line, out)) {
            std::string s = line;
            auto colon = s.rfind(':');
            if (colon != std::string::npos) port_ = std::atoi(s.c_str() + colon + 1);
        }
        if (out) std::fclose(out);
    }
    ~ConfigServerProcess() {
        // kill with pid 0 would signal the test's whole process group, hence the check.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Reaps the child and makes sure it has ended before its log is removed.
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        // The error_code form does not throw for a file system error, which matters in a
        // destructor.
        std::filesystem::remove(logPath_, ec);
    }
    ConfigServerProcess(const ConfigServerProcess&) = delete;
    ConfigServerProcess& operator=(const ConfigServerProcess&) = delete;

    int Port() const { return port_; }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // "GET /path 200" for each request, in order.
    std::vector<std::string> Requests() const {
        std::vector<std::string> lines;
        for (const std::string& l : LogLines()) {
            // time client method path status bytes
            std::istringstream fields(l);
            std::string time, client, method, path, status;
            fields >> time >> client >> method >> path >> status;
            lines.push_back(method + " " + path + " " + status);
        }
        return lines;
    }
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::ifstream in(logPath_);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }

private:
    pid_t pid_ = 0;
    int port_ = 0;
    std::string logPath_;
};

// Accepts connections (the kernel completes them) and never sends a byte.
class SilentServer {
public:
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // With a listening socket the kernel completes handshakes by itself, so clients connect
        // although accept is never called.
        listen(fd_, 16);
        socklen_t len = sizeof a;
        // The address was bound with port 0, so the port the kernel chose has to be read back.
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~SilentServer() { close(fd_); }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Answers every request with one fixed raw response, "{port}" in it replaced
// by its own port (for redirects back to itself).
class CannedServer {
public:
    explicit CannedServer(std::string response) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 16);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // Runs before the thread starts, because the thread works on its own copy of the finished
        // text. The digits put in never contain the marker, so the search ends.
        for (size_t at; (at = response.find("{port}")) != std::string::npos;)
            response.replace(at, 6, std::to_string(port_));
        thread_ = std::thread([this, response] {
            while (!stop_) {
                pollfd p{fd_, POLLIN, 0};
                // Waits at most 20 ms at a time, so the loop looks at stop_ again soon even when
                // no client comes.
                if (poll(&p, 1, 20) <= 0) continue;
                int c = accept(fd_, nullptr, nullptr);
                if (c < 0) continue;
                char buf[4096];
                (void)!read(c, buf, sizeof buf);
                (void)!write(c, response.data(), response.size());
                close(c);
                ++served_;
            }
        });
    }
    ~CannedServer() {
        // The order matters: the thread uses fd_ until it has been joined, so the socket is closed
        // last.
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Served() const { return served_; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> served_{0};
    std::thread thread_;
};

// A loopback address nothing can listen on: port 0 cannot be bound, so a
// connection there is refused at once on every machine (a port bound and then
// closed could be taken by another program in between).
inline std::string ClosedHost() {
    return "http://127.0.0.1:0";
}

// A scratch folder of documents, removed afterwards.
class DocumentFolder {
public:
    DocumentFolder() {
        // Process id and counter together keep folders apart, both between runs and within one
        // test.
        base_ = std::filesystem::temp_directory_path() /
                ("hilt-config-" + std::to_string(getpid()) + "-" + std::to_string(++Counter()));
        std::filesystem::remove_all(base_);
        std::filesystem::create_directories(base_ / "docs");
    }
    ~DocumentFolder() { std::filesystem::remove_all(base_); }
    std::string Root() const { return (base_ / "docs").string(); }
    void Write(const std::string& path, const std::string& body) const {
        std::filesystem::path p = base_ / "docs" / path;
        // Lets a path such as larkmoor/loaddata.json bring its own subfolder.
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the document is complete on
        // disk when Write returns. Binary mode keeps the byte count exact.
        std::ofstream(p, std::ios::binary) << body;
    }

private:
    static int& Counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path base_;
};

// Waits on the main thread, delivering between "frames", until `done`.
template <class Client, class Done>
bool PumpUntil(Client& client, Done done, int maxMs = 5000) {
    for (int ms = 0; ms < maxMs; ++ms) {
        // Delivers before asking, so a result that is already waiting is seen without a sleep.
        client.Deliver();
        if (done()) return true;
        // Each round sleeps at least 1 ms, so maxMs is the least time waited before giving up, not
        // an exact limit.
        usleep(1000);
    }
    return false;
}

}  // namespace nettest
