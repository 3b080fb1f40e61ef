#pragma once
// The checkout's files, for e2e tests that read content or what a run wrote.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace e2e {

inline std::string Source(const std::string& relative) {
    return std::string(HILT_SOURCE_DIR) + "/" + relative;
}

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace e2e
