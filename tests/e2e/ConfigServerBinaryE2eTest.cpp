// The configuration server as an operator runs it: what it serves and
// refuses, its caching headers, its log, a busy port and its signals.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// Starts the server binary as a child process, learns its port from what it prints, and sends it
// requests over plain loopback sockets. The fixture lays out a scratch tree with a document inside
// the served root and a text file outside it, and the tests start their servers on that tree.
// Server's constructor returns when the port is known, the process has ended or the wait runs out,
// so a test checks Port() before its first Fetch. Output, errors and log go to files that are read
// back as text.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string, so a caller may poll for output that isn't
// there yet.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts newline characters, so "a\nb" gives 1. A check for one line therefore also demands that
// the line is terminated.
int CountLines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

// A parsed HTTP answer. The status stays 0 when the connection failed or the bytes read were no
// complete HTTP/1.1 head, so it can't be mistaken for a real code.
struct Response {
    int status = 0;
    std::string head, body;
    std::string Header(const std::string& name) const {
        // The match starts at the line break before the name, which rules out the status line and
        // a name that merely ends the same way. It also needs a line break after the value, so
        // head must keep the one behind its last header. The name goes into the pattern unescaped,
        // and an absent header gives an empty string.
        std::regex line("\r\n" + name + ": ([^\r]*)\r\n", std::regex::icase);
        std::smatch m;
        return std::regex_search(head, m, line) ? m[1].str() : std::string();
    }
};

// One request over a fresh connection, read to the end.
Response Fetch(int port, const std::string& method, const std::string& path,
               const std::string& extraHeaders = "") {
    Response r;
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return r;
    }
    // "Connection: close" asks the server to hang up after its answer, which is what ends the read
    // loop below. POST and PUT carry the two-byte body "{}" to match their Content-Length; the
    // other methods end with the blank line.
    std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
                          extraHeaders +
                          (method == "POST" || method == "PUT" ? "Content-Length: 2\r\n\r\n{}" : "\r\n");
    (void)!write(fd, request.data(), request.size());
    std::string raw;
    char buf[4096];
    // The loop stops on 0, the end of the connection, and on -1, an error; what came before is
    // still parsed.
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) raw.append(buf, size_t(n));
    close(fd);
    size_t end = raw.find("\r\n\r\n");
    if (raw.rfind("HTTP/1.1 ", 0) != 0 || end == std::string::npos) return r;
    // "HTTP/1.1 " is nine characters long, so atoi starts at the code: "HTTP/1.1 304 Not Modified"
    // gives 304.
    r.status = std::atoi(raw.c_str() + 9);
    // Two of the four separator bytes stay in head to close its last header line, which Header()
    // relies on; the body starts after all four.
    r.head = raw.substr(0, end + 2);
    r.body = raw.substr(end + 4);
    return r;
}

// The server binary with its output in files.
class Server {
public:
    Server(const fs::path& dir, const std::string& root, int port = 0)
        : out_(dir / "out"), err_(dir / "err") {
        // The counter is shared by all servers of the process, so two servers in one directory
        // write to out1 and out2 and don't truncate each other's files.
        static int n = 0;
        out_ += std::to_string(++n), err_ += std::to_string(n), log_ = dir / ("log" + std::to_string(n));
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> args = {HILT_CONFIG_SERVER,   "--root", root,         "--port",
                                         std::to_string(port), "--log",  log_.string()};
        // argv points into the strings of args, so args must be complete before this and stay
        // unchanged until the spawn. posix_spawn needs the closing null pointer.
        std::vector<char*> argv;
        for (auto& s : args) argv.push_back(s.data());
        argv.push_back(nullptr);
        // After a failed spawn pid_ is 0, which skips the wait loop and keeps Stop() from
        // signalling anything.
        if (posix_spawn(&pid_, HILT_CONFIG_SERVER, &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        // Until it says where it listens, or ends.
        for (int i = 0; i < 5000 && pid_ > 0; ++i) {
            std::smatch m;
            std::string said = ReadAll(out_);
            // The pattern includes the line's end, so a half-written line can't yield a cut port,
            // such as 412 from 41234.
            if (std::regex_search(said, m, std::regex("on http://127.0.0.1:([0-9]+)\n"))) {
                port_ = std::stoi(m[1]);
                break;
            }
            int status = 0;
            // A server that refuses to start ends here without using up the wait. This call reaps
            // it, so pid_ must go to 0: the id may be reused and must not be signalled later.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                pid_ = 0;
            }
            // With 5000 rounds of at least a millisecond, a silent server is waited for about five
            // seconds or somewhat longer; port_ then stays 0.
            usleep(1000);
        }
    }
    ~Server() {
        // SIGKILL can't be ignored, so a test that returns early neither hangs here nor leaves a
        // server running.
        if (pid_ > 0) Stop(SIGKILL);
    }
    // Sends the signal and waits for the exit code.
    int Stop(int signal) {
        // With no process left, the stored code is returned and no signal is sent, so a second
        // call is harmless.
        if (pid_ <= 0) return exit_;
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        // Death by a signal is reported the way a shell does, as 128 plus its number: SIGKILL, 9,
        // gives 137. A clean stop is therefore 0 and can't be confused with being killed.
        exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return exit_;
    }
    int Port() const { return port_; }
    int Exit() const { return exit_; }
    std::string Out() const { return ReadAll(out_); }
    std::string Err() const { return ReadAll(err_); }
    std::string Log() const { return ReadAll(log_); }

private:
    fs::path out_, err_, log_;
    // Above 0 only while there is a child to signal and reap.
    pid_t pid_ = 0;
    int port_ = 0;
    // Stays -1 until the process has been reaped.
    int exit_ = -1;
};

// Gives each test its own tree, named by process id and test name, so tests can run side by side.
// The served root is docs; secret.txt lies beside it, where no request may reach.
class ConfigServerBinary : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hilt-config-server-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "docs" / "sub");
        // The document is 14 bytes long, the size the log test expects. The temporary stream
        // closes at the end of the statement, so the content is on disk before a server starts.
        std::ofstream(dir / "docs" / "sub" / "doc.json") << R"({"version": 3})";
        std::ofstream(dir / "secret.txt") << "outside the root";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Root() const { return (dir / "docs").string(); }
    fs::path dir;
};

TEST_F(ConfigServerBinary, ServesADocumentWithValidatorsAndAnswersNotModified) {
    Server s(dir, Root());
    ASSERT_GT(s.Port(), 0) << s.Err();
    Response r = Fetch(s.Port(), "GET", "/sub/doc.json");
    ASSERT_EQ(r.status, 200) << r.head;
    EXPECT_EQ(r.body, R"({"version": 3})");
    EXPECT_NE(r.Header("Content-Type").find("application/json"), std::string::npos) << r.head;
    const std::string etag = r.Header("ETag"), modified = r.Header("Last-Modified");
    ASSERT_FALSE(etag.empty()) << r.head;
    ASSERT_FALSE(modified.empty()) << r.head;

    struct Case {
        const char* name;
        std::string headers;
        int status;
    } cases[] = {
        {"same tag", "If-None-Match: " + etag + "\r\n", 304},
        {"other tag", "If-None-Match: \"0000\"\r\n", 200},
        {"same date", "If-Modified-Since: " + modified + "\r\n", 304},
        {"older date", "If-Modified-Since: Mon, 01 Jan 2001 00:00:00 GMT\r\n", 200},
        {"other tag wins over the date", "If-None-Match: \"0000\"\r\nIf-Modified-Since: " + modified + "\r\n",
         200},
    };
    for (const Case& c : cases) {
        Response again = Fetch(s.Port(), "GET", "/sub/doc.json", c.headers);
        EXPECT_EQ(again.status, c.status) << c.name;
        // A 304 must come without a body and a 200 with one.
        EXPECT_EQ(again.body.empty(), c.status == 304) << c.name;
    }
    // A changed document has another tag.
    std::ofstream(dir / "docs" / "sub" / "doc.json") << R"({"version": 4})";
    // The new text is as long as the old one, so a tag made from the length alone would not change
    // and this would answer 304.
    Response changed = Fetch(s.Port(), "GET", "/sub/doc.json", "If-None-Match: " + etag + "\r\n");
    EXPECT_EQ(changed.status, 200);
    EXPECT_NE(changed.Header("ETag"), etag);
}

TEST_F(ConfigServerBinary, AnswersOnlyForFilesInsideItsRootAndOnlyToGetAndHead) {
    // Links are judged by where they lead: link-in ends inside the root and is served, link-out
    // ends outside. "up" is a directory link to the root's parent, so /up/secret.txt has no ".."
    // in it and still leaves the root.
    fs::create_symlink(dir / "secret.txt", dir / "docs" / "link-out.json");
    fs::create_symlink(dir / "docs" / "sub" / "doc.json", dir / "docs" / "link-in.json");
    fs::create_symlink(dir, dir / "docs" / "up");
    Server s(dir, Root());
    ASSERT_GT(s.Port(), 0) << s.Err();
    struct Case {
        const char* method;
        const char* path;
        int status;
    } cases[] = {
        {"GET", "/healthz", 200},           {"HEAD", "/sub/doc.json", 200}, {"GET", "/link-in.json", 200},
        {"GET", "/link-out.json", 404},     {"GET", "/up/secret.txt", 404}, {"GET", "/../secret.txt", 404},
        {"GET", "/%2e%2e/secret.txt", 404}, {"GET", "/sub", 404},           {"GET", "/", 404},
        {"GET", "/missing.json", 404},      {"POST", "/sub/doc.json", 405}, {"PUT", "/sub/doc.json", 405},
        {"DELETE", "/sub/doc.json", 405},
    };
    for (const Case& c : cases) {
        Response r = Fetch(s.Port(), c.method, c.path);
        EXPECT_EQ(r.status, c.status) << c.method << " " << c.path;
        // Checked for each case, so the outside file's text may not leak through an error page
        // either.
        EXPECT_EQ(r.body.find("outside the root"), std::string::npos) << c.path;
        if (c.status == 405) {
            EXPECT_EQ(r.Header("Allow"), "GET, HEAD") << c.method;
        }
    }
    EXPECT_EQ(Fetch(s.Port(), "GET", "/healthz").body, "ok\n");
}

TEST_F(ConfigServerBinary, LogsTimeClientMethodPathStatusAndBytes) {
    Server s(dir, Root());
    ASSERT_GT(s.Port(), 0) << s.Err();
    Fetch(s.Port(), "GET", "/sub/doc.json");
    Fetch(s.Port(), "POST", "/x");
    // Stopping the server first means its log is complete when it is read.
    ASSERT_EQ(s.Stop(SIGTERM), 0);
    std::istringstream lines(s.Log());
    std::vector<std::string> got;
    for (std::string l; std::getline(lines, l);) got.push_back(l);
    ASSERT_EQ(got.size(), 2u) << s.Log();
    // The groups are method, path, status and byte count. The client's port differs from run to
    // run and is matched but not captured.
    const std::regex shape(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ 127\.0\.0\.1:\d+ (\S+) (\S+) (\d+) (\d+))");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(got[0], m, shape)) << got[0];
    EXPECT_EQ(m[1].str() + " " + m[2].str() + " " + m[3].str() + " " + m[4].str(),
              "GET /sub/doc.json 200 14");
    ASSERT_TRUE(std::regex_match(got[1], m, shape)) << got[1];
    EXPECT_EQ(m[1].str() + " " + m[2].str() + " " + m[3].str(), "POST /x 405");
}

TEST_F(ConfigServerBinary, ASecondServerOnABusyPortFailsInOneLine) {
    Server first(dir, Root());
    ASSERT_GT(first.Port(), 0) << first.Err();
    // Asks for the very port the first server was given. The constructor comes back once this
    // process ends, with no port parsed and its exit code stored.
    Server second(dir, Root(), first.Port());
    EXPECT_EQ(second.Port(), 0);
    EXPECT_EQ(second.Exit(), 1) << second.Out();
    EXPECT_EQ(CountLines(second.Err()), 1) << second.Err();
    EXPECT_NE(second.Err().find("the port is in use"), std::string::npos) << second.Err();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Fetch(first.Port(), "GET", "/healthz").status, 200);
    // Read while the first server still runs, so its log lines have to reach the file without
    // waiting for the exit.
    EXPECT_EQ(CountLines(first.Log()), 8);
}

TEST_F(ConfigServerBinary, ALogThatIsNotAPlainFileIsRefused) {
    fs::create_symlink(dir / "secret.txt", dir / "link.log");
    ::mkfifo((dir / "fifo.log").c_str(), 0600);
    for (const fs::path& log : {dir / "link.log", dir / "fifo.log", fs::path("/dev/null")}) {
        std::string cmd = std::string(HILT_CONFIG_SERVER) + " --root " + Root() + " --port 0 --log " +
                          log.string() + " >/dev/null 2>" + (dir / "err").string();
        // Opening a FIFO for writing can block until a reader appears. The timeout turns such a
        // hang into exit code 124, which fails the check for 2.
        int status = std::system(("timeout 20 " + cmd).c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << log;
        EXPECT_NE(ReadAll(dir / "err").find("is not a regular file"), std::string::npos)
            << ReadAll(dir / "err");
    }
    // The refused link pointed at this file, which must be neither truncated nor appended to.
    EXPECT_EQ(ReadAll(dir / "secret.txt"), "outside the root");
}

TEST_F(ConfigServerBinary, EndsCleanlyOnTermAndInterrupt) {
    for (int signal : {SIGTERM, SIGINT}) {
        Server s(dir, Root());
        ASSERT_GT(s.Port(), 0) << s.Err();
        ASSERT_EQ(Fetch(s.Port(), "GET", "/healthz").status, 200);
        EXPECT_EQ(s.Stop(signal), 0) << strsignal(signal);
        const std::string said = s.Out();
        // One line says where it listens, the other names the signal that stopped it.
        EXPECT_EQ(CountLines(said), 2) << said;
        EXPECT_NE(said.find(signal == SIGTERM ? "stopping on SIGTERM" : "stopping on SIGINT"),
                  std::string::npos)
            << said;
        EXPECT_EQ(s.Err(), "");
    }
}

}  // namespace
