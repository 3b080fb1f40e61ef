#pragma once
#include <string>
#include <vector>

namespace engine::ContentSearch {

// The folders that may hold the game's content when neither the command line
// nor HILT_CONTENT names one, in the order they are tried: ./content (a
// checkout), beside the executable (a build tree), the share folder of an
// installed copy, then the XDG data folders. Null environment values take
// their XDG defaults.
std::vector<std::string> Candidates(const std::string& executableDir, const char* xdgDataHome,
                                    const char* home, const char* xdgDataDirs);

// The first of them that holds project.json, or empty.
std::string Find(const std::vector<std::string>& candidates);

}  // namespace engine::ContentSearch
