/*
 * Turns a font name into a regular and a bold file path, looking in the content folder first and
 * then among the system's DejaVu fonts.
 */
#include "engine/render/FontFiles.h"

#include <filesystem>

#include "engine/data/Resources.h"

namespace engine {

namespace {
constexpr const char* kSystemDir = "/usr/share/fonts/truetype/dejavu/";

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
}  // namespace

bool FindFontFiles(const std::string& name, FontFiles& out) {
    // A name is a bare file stem; a slash or ".." would lead to another folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return false;
    std::string own = Resources::ContentPath("fonts/" + name + ".ttf");
    if (Exists(own)) {
        std::string bold = Resources::ContentPath("fonts/" + name + " Bold.ttf");
        // A missing bold file falls back to the regular one, so both paths are filled whenever
        // true is returned.
        out = {own, Exists(bold) ? bold : own};
        return true;
    }
    // "DejaVu Sans Mono" is DejaVuSansMono.ttf and DejaVuSansMono-Bold.ttf.
    std::string stem = std::string(kSystemDir) + WithoutSpaces(name);
    if (name.rfind("DejaVu", 0) != 0 || !Exists(stem + ".ttf")) return false;
    std::string bold = stem + "-Bold.ttf";
    out = {stem + ".ttf", Exists(bold) ? bold : stem + ".ttf"};
    return true;
}

}  // namespace engine
