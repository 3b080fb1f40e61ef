#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

// Writes bytes to path through a temporary file in the same folder that is
// renamed over it once every byte is on disk, so a reader sees the old file
// or the whole new one. Never replaces a link, a device, a FIFO or a folder,
// never creates a folder, leaves no temporary file behind. On failure error
// says why (without the path).
bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string& error);

// Why path cannot be written over: empty when it is absent or a regular file.
std::string WhyNotReplaceable(const std::string& path);

// Opens a log-like file to write into as it goes (truncated first, or
// appended to), created if absent: never through a link, never a FIFO, a
// device or a folder, and without waiting. Null with why set otherwise.
std::FILE* OpenPlainFileToWrite(const std::string& path, bool truncate, std::string& why);

}  // namespace engine
