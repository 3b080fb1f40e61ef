/*
 * Reads a whole regular file into a string under a size limit. The output is written only on
 * success; a failure sets the error text instead, and the descriptor is closed either way.
 */
#include "engine/data/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
std::string SizeText(size_t bytes) {
    // Whole units, rounded down: 1572864 bytes give "1 MiB" and 2048 give "2 KiB".
    return bytes >= (size_t(1) << 20) ? std::to_string(bytes >> 20) + " MiB"
                                      : std::to_string(bytes >> 10) + " KiB";
}
}  // namespace

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
    // Non-blocking, so that opening a FIFO cannot wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Tested on the open descriptor, not the path, so the file checked is the one read even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
        ::close(fd);
        return false;
    }
    if (size_t(st.st_size) > maxBytes) {
        error = "larger than " + SizeText(maxBytes) + "; refused";
        ::close(fd);
        return false;
    }
    std::string text;
    char buffer[65536];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal can interrupt the read before data arrives; that is no failure, so it is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("cannot read: ") + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buffer, size_t(n));
        if (text.size() > maxBytes) {  // it grew while we read
            error = "larger than " + SizeText(maxBytes) + "; refused";
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    out = std::move(text);
    return true;
}

}  // namespace engine
