// Serves a folder of configuration documents over HTTP, for players, tests
// and benchmarks: config-server [--root DIR] [--host ADDR] [--port N] [--log FILE]
#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "DocumentFolder.h"

namespace {

std::string UtcNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// A path as a log line may show it: printable, and short.
std::string Printable(const std::string& s) {
    std::string out;
    // Control bytes become '?', so a newline in a path cannot start a second log line; bytes from
    // 0x80 up pass unchanged.
    for (unsigned char c : s.substr(0, 200)) out += c < 0x20 || c == 0x7f ? '?' : char(c);
    return s.size() > 200 ? out + "..." : out;
}

// Like the library's own options, but without SO_REUSEPORT: a second server on
// a busy port must fail to bind, not share the requests with the first.
void ExclusiveSocketOptions(socket_t sock) {
    int yes = 1;
    // Lets a restarted server bind while connections of the previous one are still in TIME_WAIT.
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

void Answer(const configserver::DocumentFolder& folder, const httplib::Request& req, httplib::Response& res) {
    configserver::Document doc;
    if (!folder.Find(req.path, doc)) {
        res.status = 404;
        res.set_content("not found\n", "text/plain");
        return;
    }
    // The validators are set before the 304 branch so that both a 304 and a full answer carry
    // them. "no-cache" allows a client to keep its copy but makes it ask again before each use,
    // which is when the validators come into play.
    res.set_header("ETag", doc.etag);
    res.set_header("Last-Modified", doc.lastModified);
    res.set_header("Cache-Control", "no-cache");
    if (configserver::NotModified(doc, req.get_header_value("If-None-Match"),
                                  req.get_header_value("If-Modified-Since"))) {
        res.status = 304;
        return;
    }
    res.status = 200;
    res.set_content(doc.body, configserver::MimeType(req.path));
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = "content/config";
    std::string host = "127.0.0.1";
    std::string logPath;
    int port = 8765;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument and moves i past it, so the loop does not read the value as
        // an option.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "config-server: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--root")
            root = next();
        else if (a == "--host")
            host = next();
        else if (a == "--log")
            logPath = next();
        else if (a == "--port") {
            std::string v = next();
            char* end = nullptr;
            long p = std::strtol(v.c_str(), &end, 10);
            // *end catches trailing text such as "80x", and the empty check is needed because
            // strtol leaves end at the terminator for "". A number too large for long comes back
            // as LONG_MAX and fails the range test.
            if (v.empty() || *end || p < 0 || p > 65535) {
                std::cerr << "config-server: --port: '" << v
                          << "' is not a port number (0 picks a free one)\n";
                return 2;
            }
            port = static_cast<int>(p);
        } else {
            std::cerr << "usage: config-server [--root DIR] [--host ADDR] [--port N] [--log FILE]\n";
            return a == "--help" ? 0 : 2;
        }
    }
    std::string error;
    configserver::DocumentFolder folder;
    if (!folder.Open(root, error)) {
        std::cerr << "config-server: " << error << "\n";
        return 2;
    }
    std::ofstream log;
    if (!logPath.empty()) {
        // Appended to, never through a link, never a FIFO or a device.
        struct stat st {};
        // lstat looks at the link itself, where stat would report its target. A missing file
        // passes, and the append-mode open creates it.
        const bool present = ::lstat(logPath.c_str(), &st) == 0;
        if (present && !S_ISREG(st.st_mode)) {
            std::cerr << "config-server: the log '" << logPath << "' is not a regular file\n";
            return 2;
        }
        log.open(logPath, std::ios::app);
        if (!log) {
            std::cerr << "config-server: cannot write the log '" << logPath << "'\n";
            return 2;
        }
    }

    // SIGTERM and SIGINT are taken by one thread that stops the server, so
    // the process ends through its own exit path.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // SIGUSR1 is the private wake-up main sends to the stopper thread, so it must be blocked like
    // the other two for sigwait to receive it.
    sigaddset(&stopSignals, SIGUSR1);
    // Has to come before any thread starts: new threads inherit this mask, and a thread with
    // SIGTERM unblocked could take the signal and end the process at once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server server;
    server.set_socket_options(ExclusiveSocketOptions);
    std::mutex logMutex;
    server.set_logger([&](const httplib::Request& req, const httplib::Response& res) {
        // Requests are served on several threads; the lock keeps their lines whole and is shared
        // with the stopper, which also writes to std::cout.
        std::lock_guard lock(logMutex);
        std::ostream& out = log.is_open() ? static_cast<std::ostream&>(log) : std::cout;
        out << UtcNow() << " " << req.remote_addr << ":" << req.remote_port << " " << req.method << " "
            << Printable(req.path) << " " << res.status << " " << res.body.size() << std::endl;
    });
    // Registered before the catch-all because the library tries patterns in order; a document
    // named "healthz" at the root is therefore never served.
    server.Get("/healthz", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("ok\n", "text/plain");
    });
    // The library sends HEAD requests through the GET handlers too, which is why the refusals
    // below allow both.
    server.Get(".*", [&](const httplib::Request& req, httplib::Response& res) { Answer(folder, req, res); });
    auto refuse = [](const httplib::Request&, httplib::Response& res) {
        res.status = 405;
        res.set_header("Allow", "GET, HEAD");
        res.set_content("only GET and HEAD\n", "text/plain");
    };
    server.Post(".*", refuse);
    server.Put(".*", refuse);
    server.Patch(".*", refuse);
    server.Delete(".*", refuse);
    server.Options(".*", refuse);

    // Cleared so that a failure which sets no errno is not reported with a stale reason.
    errno = 0;
    // Both ways of binding end in one value: the actual port, or a number below 1 on failure.
    int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        int err = errno;
        std::cerr << "config-server: cannot listen on " << host << ":" << port
                  << (err == EADDRINUSE ? " (the port is in use)"
                      : err             ? std::string(" (") + std::strerror(err) + ")"
                                        : "")
                  << "\n";
        return 1;
    }
    // Prints the bound port, the only place a caller using --port 0 learns it; std::endl flushes
    // it at once even into a pipe.
    std::cout << "config-server: serving " << root << " on http://" << host << ":" << bound << std::endl;

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        if (signal == SIGUSR1) return;  // the server ended on its own
        std::lock_guard lock(logMutex);
        std::cout << "config-server: stopping on " << (signal == SIGINT ? "SIGINT" : "SIGTERM") << std::endl;
        server.stop();
    });
    // Blocks until the stopper calls stop() or listening fails by itself.
    bool ok = server.listen_after_bind();
    // If listening ended without a signal, the stopper is still in sigwait and join would never
    // return. If it has already finished, its handle stays valid until the join, and the extra
    // signal has no effect.
    pthread_kill(stopper.native_handle(), SIGUSR1);
    stopper.join();
    return ok ? 0 : 1;
}
