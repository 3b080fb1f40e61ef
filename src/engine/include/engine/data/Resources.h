#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/data/FileRead.h"
#include "engine/data/TemplateRef.h"

namespace engine {

// Content files by name: templates from content/resources and content/templates. The
// content root is HILT_CONTENT, set by the command line, or found by ContentSearch.
class Resources {
public:
    static void SetContentRoot(const std::string& dir);
    static const std::string& ContentRoot();
    static std::string ContentPath(const std::string& relative);
    // What to tell the player when the content root holds no project: where it was looked for.
    static std::string NoContentMessage();
    // A template by name; null (with one log line) when there is none or it is malformed.
    static const Template* LoadTemplate(const std::string& name);
    // Registers a template made in code (tests, generated content).
    static const Template* AddTemplate(const std::string& name, nlohmann::json root);
    static void ClearCache();
    // A regular file of at most maxBytes; error names the path.
    static bool ReadTextFile(const std::string& path, std::string& out, std::string& error,
                             size_t maxBytes = FileCaps::kScript);

private:
    static std::map<std::string, std::unique_ptr<Template>>& Cache();
};

}  // namespace engine
