/*
 * Finds the content directory and turns template names into parsed JSON templates held in one
 * static cache. LoadTemplate looks in the cache first, then for a file below the content root, and
 * returns a raw pointer that the cache owns. Such a pointer ends with its entry, which ClearCache,
 * SetContentRoot or an AddTemplate of the same name removes. The root is worked out on first use
 * and then kept until SetContentRoot replaces it.
 */
#include "engine/data/Resources.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/data/ContentSearch.h"
#include "engine/data/FileRead.h"
#include "engine/data/JsonText.h"
#include "engine/data/Template.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
std::vector<std::string> Searched() {
    std::string exeDir;
    // SDL allocates this string for the caller, hence the SDL_free. On null exeDir stays empty and
    // the other places are still searched.
    if (char* base = SDL_GetBasePath()) {
        exeDir = base;
        SDL_free(base);
    }
    return ContentSearch::Candidates(exeDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                                     std::getenv("XDG_DATA_DIRS"));
}

std::string& Root() {
    static std::string root = [] {
        // A set but empty HILT_CONTENT counts as unset. A non-empty one wins without a search;
        // when the search finds nothing, "content" is relative to the working directory.
        if (const char* env = std::getenv("HILT_CONTENT"); env && *env) return std::string(env);
        std::string found = ContentSearch::Find(Searched());
        return found.empty() ? std::string("content") : found;
    }();
    return root;
}

// The name becomes part of a path below the root, so nothing that could lead out of it passes.
// Inner slashes are allowed: "enemies/slime" passes, while "/slime", "a\b" and even "a..b" do not.
bool SafeName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    for (char c : name)
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return name.find("..") == std::string::npos;
}
}  // namespace

void Resources::SetContentRoot(const std::string& dir) {
    Root() = dir;
    // Cached templates belong to the old root and would otherwise keep answering for the new one.
    ClearCache();
}
const std::string& Resources::ContentRoot() {
    return Root();
}
std::string Resources::NoContentMessage() {
    std::string where;
    for (const std::string& dir : Searched()) where += (where.empty() ? "" : ", ") + dir;
    return "no game content found (looked for project.json in " + where +
           "); give --content DIR or set HILT_CONTENT";
}
std::string Resources::ContentPath(const std::string& relative) {
    return Root() + "/" + relative;
}

std::map<std::string, std::unique_ptr<Template>>& Resources::Cache() {
    static std::map<std::string, std::unique_ptr<Template>> cache;
    return cache;
}

void Resources::ClearCache() {
    Cache().clear();
}

bool Resources::ReadTextFile(const std::string& path, std::string& out, std::string& error, size_t maxBytes) {
    if (ReadRegularFile(path, maxBytes, out, error)) return true;
    error = path + ": " + error;
    return false;
}

const Template* Resources::AddTemplate(const std::string& name, nlohmann::json root) {
    auto t = std::make_unique<Template>();
    t->name = name;
    t->file = "<" + name + ">";
    t->root = std::move(root);
    const Template* raw = t.get();
    Cache()[name] = std::move(t);
    return raw;
}

const Template* Resources::LoadTemplate(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second.get();
    // Limits logging to one message per name, whatever the failure. Failures are not cached, so a
    // later call looks at the disk again.
    static std::set<std::string> reported;
    if (!SafeName(name)) {
        if (reported.insert(name).second) Log::Error("resource name '", name, "' is not a valid name");
        return nullptr;
    }
    for (const char* dir : {"resources/", "templates/"}) {
        std::string path = ContentPath(std::string(dir) + name + ".json");
        std::error_code ec;
        // A failed check counts as absent and the next directory is tried. A file that exists but
        // cannot be read or parsed ends the search instead.
        if (!std::filesystem::exists(path, ec)) continue;
        std::string text, error;
        if (!ReadTextFile(path, text, error, FileCaps::kTemplate)) {
            if (reported.insert(name).second) Log::Error(error);
            return nullptr;
        }
        nlohmann::json j;
        if (!ParseJsonText(text, j, error) || !j.is_object()) {
            if (reported.insert(name).second)
                Log::Error(path, ": not a valid template (", error.empty() ? "not a JSON object" : error,
                           ")");
            return nullptr;
        }
        auto t = std::make_unique<Template>();
        t->name = name;
        t->file = path;
        // The template may be wrapped in an "object" key; otherwise the whole document is the
        // object description.
        t->root = j.contains("object") ? j["object"] : j;
        const Template* raw = t.get();
        cache[name] = std::move(t);
        return raw;
    }
    if (reported.insert(name).second) Log::Warn("no resource named '", name, "'");
    return nullptr;
}

const Template* TemplateRef::Get() const {
    return name.empty() ? nullptr : Resources::LoadTemplate(name);
}

}  // namespace engine
