// Serves a folder of configuration documents over HTTP, for players, tests
// and benchmarks: config-server [--root DIR] [--host ADDR] [--port N] [--log FILE]
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>

// Exit codes: 2 for bad arguments, a folder that cannot be served or a log that cannot be written,
// 1 when the address cannot be bound or listening fails, and 0 for --help or a normal end.
int main(int argc, char** argv) {
    std::string root = "content/config";
    std::string host = "127.0.0.1";
    std::string logPath;
    int port = 8765;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the current option and moves i past it, so the loop does not
        // read the value as an option.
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
            // *end catches trailing text, as in "80x". An empty value needs its own test, because
            // strtol leaves end at the terminator there and would pass it as 0.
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
    if (!std::filesystem::is_directory(root)) {
        std::cerr << "config-server: no such folder '" << root << "'\n";
        return 2;
    }

    httplib::Server server;
    if (!server.set_mount_point("/", root)) {
        std::cerr << "config-server: cannot serve '" << root << "'\n";
        return 2;
    }
    server.set_file_extension_and_mimetype_mapping("json", "application/json");
    std::ofstream log;
    if (!logPath.empty()) {
        // Opened for appending, so lines from earlier runs are kept.
        log.open(logPath, std::ios::app);
        if (!log) {
            std::cerr << "config-server: cannot write the log '" << logPath << "'\n";
            return 2;
        }
    }
    // The library serves requests on several threads, so the logger can be called from two at
    // once; the lock keeps each line whole.
    std::mutex logMutex;
    server.set_logger([&](const httplib::Request& req, const httplib::Response& res) {
        std::lock_guard lock(logMutex);
        std::ostream& out = log.is_open() ? static_cast<std::ostream&>(log) : std::cout;
        // endl flushes, so another process reading the log sees the line without waiting for the
        // server to stop.
        out << req.method << " " << req.path << " " << res.status << std::endl;
    });

    // Both ways of binding end in one value: the port in use, or a negative number on failure.
    int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        std::cerr << "config-server: cannot listen on " << host << ":" << port << "\n";
        return 1;
    }
    // Printed only once the real port is known, and flushed because the reader may be a pipe.
    // ConfigServerProcess takes the digits after the last colon, so the port must stay at the end
    // of this line.
    std::cout << "config-server: serving " << root << " on http://" << host << ":" << bound << std::endl;
    // Blocks here, serving requests, until the server stops.
    return server.listen_after_bind() ? 0 : 1;
}
