/*
 * Turns a font name into the paths of a regular and a bold .ttf file. The content folder is asked
 * first; only names that begin with DejaVu are then looked for in the system's font folders. A
 * missing bold file is not an error, as the regular path takes its place.
 */
#include "engine/render/FontFiles.h"

#include <cstdlib>
#include <filesystem>

#include "engine/data/Resources.h"

namespace engine {

namespace {

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string WithoutSpaces(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

// Debian keeps DejaVu under truetype/dejavu; other systems under dejavu/ or TTF/.
std::string FindInstalled(const std::string& file) {
    // The usual subfolders are probed first because the recursive walk below may visit the whole
    // tree. Folders are taken in order, so a font in the user's own folder beats a system one.
    for (const std::string& dir : SystemFontDirs()) {
        for (const char* sub : {"/truetype/dejavu/", "/dejavu/", "/TTF/", "/"})
            if (Exists(dir + sub + file)) return dir + sub + file;
        std::error_code ec;
        std::filesystem::recursive_directory_iterator it(dir, ec), end;
        // An error ends the walk of this folder only; the search goes on with the next one.
        for (; !ec && it != end; it.increment(ec))
            if (it->path().filename() == file && it->is_regular_file(ec)) return it->path().string();
    }
    return {};
}

}  // namespace

std::vector<std::string> SystemFontDirs() {
    std::vector<std::string> dirs;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask, and the default under HOME is
    // used instead.
    if (dataHome && *dataHome == '/')
        dirs.push_back(std::string(dataHome) + "/fonts");
    else if (home && *home == '/')
        dirs.push_back(std::string(home) + "/.local/share/fonts");
    if (home && *home == '/') dirs.push_back(std::string(home) + "/.fonts");
    dirs.push_back("/usr/local/share/fonts");
    dirs.push_back("/usr/share/fonts");
    std::vector<std::string> present;
    for (const std::string& d : dirs) {
        std::error_code ec;
        if (std::filesystem::is_directory(d, ec)) present.push_back(d);
    }
    return present;
}

bool FindFontFiles(const std::string& name, FontFiles& out) {
    // The name is pasted into a path below, so one that could lead out of the fonts folder is
    // turned down first.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return false;
    std::string own = Resources::ContentPath("fonts/" + name + ".ttf");
    if (Exists(own)) {
        std::string bold = Resources::ContentPath("fonts/" + name + " Bold.ttf");
        out = {own, Exists(bold) ? bold : own};
        return true;
    }
    // "DejaVu Sans Mono" is DejaVuSansMono.ttf and DejaVuSansMono-Bold.ttf.
    if (name.rfind("DejaVu", 0) != 0) return false;
    const std::string stem = WithoutSpaces(name);
    std::string regular = FindInstalled(stem + ".ttf");
    if (regular.empty()) return false;
    // Drops the four characters of ".ttf", so the bold file is looked for beside the regular one,
    // wherever that was found.
    std::string bold = regular.substr(0, regular.size() - 4) + "-Bold.ttf";
    out = {regular, Exists(bold) ? bold : regular};
    return true;
}

bool DefaultFontFiles(FontFiles& out, std::string& error) {
    if (FindFontFiles(kDefaultFontName, out)) return true;
    std::string looked = "content/fonts";
    for (const std::string& d : SystemFontDirs()) looked += ", " + d;
    error = std::string("no ") + kDefaultFontName + " font in " + looked + " (install " +
            kDefaultFontPackage + ", as scripts/setup does)";
    return false;
}

}  // namespace engine
