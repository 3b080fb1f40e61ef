/*
 * Builds the ordered list of folders that may hold the content and picks the first one containing
 * a project.json. Candidates only assembles paths from its arguments, from the working directory's
 * "content" through the executable's surroundings to the user's and the system's data folders.
 * Find then checks the disk, so the order of the list decides which folder wins.
 */
#include "engine/data/ContentSearch.h"

#include <filesystem>

namespace engine::ContentSearch {

std::vector<std::string> Candidates(const std::string& executableDir, const char* xdgDataHome,
                                    const char* home, const char* xdgDataDirs) {
    std::vector<std::string> out{"content"};
    std::filesystem::path exe(executableDir);
    if (!exe.empty() && exe.filename().empty()) exe = exe.parent_path();  // "bin/" is bin
    if (!exe.empty()) {
        out.push_back((exe / "content").string());
        // For "/opt/game/bin" the two entries are "/opt/game/bin/content" and
        // "/opt/game/share/hilt/content".
        out.push_back((exe.parent_path() / "share" / "hilt" / "content").string());
    }
    // Relative XDG values are to be ignored.
    if (xdgDataHome && *xdgDataHome == '/')
        out.push_back(std::string(xdgDataHome) + "/hilt/content");
    else if (home && *home == '/')
        out.push_back(std::string(home) + "/.local/share/hilt/content");
    std::string dirs = xdgDataDirs && *xdgDataDirs ? xdgDataDirs : "/usr/local/share:/usr/share";
    // "/a:/b" gives "/a" from 0 to 2, then "/b" from 3 to 5, and at = 6 ends the loop. Empty and
    // relative pieces are skipped.
    for (size_t at = 0; at <= dirs.size();) {
        size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(at, end - at);
        if (!dir.empty() && dir.front() == '/') out.push_back(dir + "/hilt/content");
        at = end + 1;
    }
    return out;
}

// Returns an empty string when nothing matches. With the error_code overload a folder that cannot
// be examined is passed over instead of throwing.
std::string Find(const std::vector<std::string>& candidates) {
    for (const std::string& dir : candidates)
        if (std::error_code ec;
            std::filesystem::is_regular_file(std::filesystem::path(dir) / "project.json", ec))
            return dir;
    return {};
}

}  // namespace engine::ContentSearch
