#pragma once
#include <string>

namespace engine {

// A build list's "map" entry as a path to open: as given when it is absolute
// or exists from here, else under the content folder (as the scene loader finds it).
std::string BuildListMapPath(const std::string& entry);

// One spelling per file, so two paths to the same map compare equal.
std::string SameFileKey(const std::string& path);

}  // namespace engine
