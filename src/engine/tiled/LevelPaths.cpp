/*
 * Turns build list entries into paths that can be opened, and gives each file one spelling to
 * compare by.
 */
#include "engine/tiled/LevelPaths.h"

#include <filesystem>

#include "engine/data/Resources.h"

namespace engine {

namespace fs = std::filesystem;

std::string BuildListMapPath(const std::string& entry) {
    std::error_code ec;
    // An absolute entry, or one found from the working directory, is kept as written.
    return fs::path(entry).is_absolute() || fs::exists(entry, ec) ? entry : Resources::ContentPath(entry);
}

// If the file system cannot resolve the path, it is only tidied as text, without following links.
std::string SameFileKey(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(path, ec);
    return ec ? fs::path(path).lexically_normal().generic_string() : p.generic_string();
}

}  // namespace engine
