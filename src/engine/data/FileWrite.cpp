/*
 * Writes files in two ways. WriteFileReplacing puts all the bytes in a temporary file and renames
 * it over the target, so the name refers to either the old content or the complete new one.
 * OpenPlainFileToWrite opens the target itself and hands back a stream for gradual writing. Both
 * refuse symbolic links and anything else that is not a regular file.
 */
#include "engine/data/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {

namespace {
// "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x".
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

// An empty result means the path may be written, which includes a path that does not exist yet.
// lstat looks at a link itself, not at what it points to.
std::string WhyNotReplaceable(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? std::string() : std::string("cannot look at it: ") + std::strerror(errno);
    if (S_ISLNK(st.st_mode)) return "is a symbolic link; not replaced";
    if (S_ISDIR(st.st_mode)) return "is a folder";
    if (!S_ISREG(st.st_mode)) return "is not a regular file; not replaced";
    return {};
}

bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string& error) {
    if (path.empty() || path.back() == '/') return error = "is not a file name", false;
    if (error = WhyNotReplaceable(path); !error.empty()) return false;
    const std::string folder = FolderOf(path);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return error = "no folder '" + folder + "' to write into", false;
    // The temporary file sits beside the target because rename cannot move a file across file
    // systems.
    std::string pattern = path + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return error = std::string("cannot write: ") + std::strerror(errno), false;
    const std::string tmp = name.data();
    auto fail = [&](const char* step) {
        // errno is read first, since close and unlink may change it.
        error = std::string(step) + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    // mkostemp creates the file for its owner alone; this makes it readable by others.
    if (::fchmod(fd, 0644) != 0) return fail("cannot write");
    // write may take only some of the bytes, so the loop carries on from done and repeats a call
    // that a signal interrupted.
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("cannot write");
        done += size_t(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file.
    if (::fsync(fd) != 0) return fail("cannot write");
    int closing = fd;
    // Cleared before closing so that fail does not close the descriptor a second time.
    fd = -1;
    if (::close(closing) != 0) return fail("cannot write");
    // Checked again: the name may have become something else while we wrote.
    if (error = WhyNotReplaceable(path); !error.empty()) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace the file");
    return true;
}

// On success the caller owns the stream and must fclose it; on failure the result is null and why
// is set.
std::FILE* OpenPlainFileToWrite(const std::string& path, bool truncate, std::string& why) {
    // O_NONBLOCK keeps open from waiting on a pipe that has no reader, which fails with ENXIO
    // instead. O_TRUNC is left out so that nothing is emptied before the type check.
    int fd =
        ::open(path.c_str(),
               O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (truncate ? 0 : O_APPEND), 0644);
    struct stat st {};
    if (fd < 0) {
        why = errno == ELOOP   ? "it is a symbolic link"
              : errno == ENXIO ? "it is not a regular file"
                               : std::strerror(errno);
        return nullptr;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "it is not a regular file";
    } else if ((truncate && ::ftruncate(fd, 0) != 0) || ::fcntl(fd, F_SETFL, truncate ? 0 : O_APPEND) != 0) {
        why = std::strerror(errno);
    } else if (std::FILE* file = ::fdopen(fd, truncate ? "w" : "a")) {
        return file;
    } else {
        why = std::strerror(errno);
    }
    ::close(fd);
    return nullptr;
}

}  // namespace engine
