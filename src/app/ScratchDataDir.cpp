/*
 * Names a temp folder from the purpose, the process id and a run counter, and deletes whatever
 * lies there on construction and again on destruction.
 */
#include "app/ScratchDataDir.h"

#include <unistd.h>

#include <filesystem>

namespace app {

namespace fs = std::filesystem;

ScratchDataDir::ScratchDataDir(const std::string& purpose) {
    static int runs = 0;
    path_ = (fs::temp_directory_path() /
             ("hilt-" + purpose + "-" + std::to_string(::getpid()) + "-" + std::to_string(++runs)))
                .string();
    std::error_code ec;
    fs::remove_all(path_, ec);
}

ScratchDataDir::~ScratchDataDir() {
    std::error_code ec;
    // With the error code, a failed removal does not throw.
    fs::remove_all(path_, ec);
}

}  // namespace app
