#pragma once
#include <string>

namespace configserver {

struct Document {
    std::string body;
    std::string etag;          // "\"<hash of the body>\""
    std::string lastModified;  // an HTTP date
    long long modifiedSeconds = 0;
};

// The folder the server answers from. A request names a regular file below
// the root once every link on the way is resolved; anything else (a file
// outside the root, a folder, a device) is not there.
class DocumentFolder {
public:
    static constexpr size_t kMaxDocumentBytes = size_t(4) << 20;

    bool Open(const std::string& root, std::string& error);
    bool Find(const std::string& requestPath, Document& out) const;

private:
    std::string root_;  // resolved, without a trailing '/'
};

// Whether a request's validators match the document (If-None-Match first).
bool NotModified(const Document& doc, const std::string& ifNoneMatch, const std::string& ifModifiedSince);
std::string MimeType(const std::string& path);

}  // namespace configserver
