/*
 * Looks up files below one resolved root folder and supplies the validators and content type an
 * HTTP answer needs. Open has to succeed first, because Find both prefixes request paths with
 * root_ and checks the resolved result against it. Find reads the file afresh on each call and
 * fills the Document that NotModified then compares with the request's headers.
 */
#include "DocumentFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace configserver {

namespace {
std::string HttpDate(time_t t) {
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

bool ParseHttpDate(const std::string& text, long long& seconds) {
    std::tm utc{};
    const char* end = strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &utc);
    // strptime stops at the first mismatch and ignores what follows a full match, so trailing text
    // is refused here.
    if (!end || *end) return false;
    seconds = timegm(&utc);
    return true;
}

std::string Resolved(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}
}  // namespace

bool DocumentFolder::Open(const std::string& root, std::string& error) {
    struct stat st {};
    root_ = Resolved(root);
    if (root_.empty() || ::stat(root_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = "no such folder '" + root + "'";
        return false;
    }
    // Find appends "/" to root_; an empty string keeps that prefix "/" rather than "//", which no
    // resolved path starts with.
    if (root_ == "/") root_.clear();
    return true;
}

bool DocumentFolder::Find(const std::string& requestPath, Document& out) const {
    // A NUL would cut the path short at c_str().
    if (requestPath.empty() || requestPath[0] != '/' || requestPath.find('\0') != std::string::npos)
        return false;
    const std::string file = Resolved(root_ + requestPath);
    // Comparing with the slash included keeps root "/srv/a" from matching "/srv/ab/x".
    if (file.size() <= root_.size() + 1 || file.compare(0, root_.size() + 1, root_ + "/") != 0) return false;
    // O_NONBLOCK keeps a FIFO without a writer from hanging the open; fstat then rejects it.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) <= kMaxDocumentBytes;
    std::string body;
    char buffer[65536];
    for (ssize_t n; ok && (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        // Counted again while reading, since the file may grow after fstat.
        if (n < 0 || body.size() + size_t(n) > kMaxDocumentBytes)
            ok = false;
        else
            body.append(buffer, size_t(n));
    }
    ::close(fd);
    if (!ok) return false;
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : body) hash = (hash ^ c) * 1099511628211ull;
    char tag[32];
    std::snprintf(tag, sizeof tag, "\"%016llx\"", static_cast<unsigned long long>(hash));
    out.body = std::move(body);
    out.etag = tag;
    out.modifiedSeconds = st.st_mtime;
    out.lastModified = HttpDate(st.st_mtime);
    return true;
}

bool NotModified(const Document& doc, const std::string& ifNoneMatch, const std::string& ifModifiedSince) {
    // When If-None-Match is present it decides alone. The substring search also accepts lists and
    // weak tags such as W/"...".
    if (!ifNoneMatch.empty()) return ifNoneMatch == "*" || ifNoneMatch.find(doc.etag) != std::string::npos;
    long long since = 0;
    return !ifModifiedSince.empty() && ParseHttpDate(ifModifiedSince, since) && doc.modifiedSeconds <= since;
}

std::string MimeType(const std::string& path) {
    auto ends = [&](const char* ext) {
        std::string e = ext;
        return path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
    };
    if (ends(".json")) return "application/json";
    if (ends(".txt")) return "text/plain";
    return "application/octet-stream";
}

}  // namespace configserver
