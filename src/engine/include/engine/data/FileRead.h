#pragma once
#include <cstddef>
#include <string>

namespace engine {

// How large a file of each kind may be before it is refused: far above any
// real one, far below what would hurt.
struct FileCaps {
    static constexpr size_t kMap = size_t(32) << 20;
    static constexpr size_t kTileset = size_t(8) << 20;
    static constexpr size_t kTemplate = size_t(1) << 20;
    static constexpr size_t kScene = size_t(8) << 20;
    static constexpr size_t kScript = size_t(16) << 20;
    static constexpr size_t kProject = size_t(1) << 20;
    static constexpr size_t kSound = size_t(32) << 20;
    static constexpr size_t kMusic = size_t(64) << 20;
    static constexpr size_t kFont = size_t(32) << 20;
};

// Reads a regular file of at most maxBytes. Pipes, devices and folders are
// refused without blocking; error says why (without the path).
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error);

}  // namespace engine
