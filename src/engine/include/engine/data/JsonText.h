#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Scenes, templates and saved records nest far less than this; the cap keeps
// every later walk over a parsed document off the end of the stack.
constexpr int kMaxJsonDepth = 64;

// Parses text, refusing nesting past maxDepth. Never throws: on failure,
// error holds one line (without the file name).
bool ParseJsonText(const std::string& text, nlohmann::json& out, std::string& error,
                   int maxDepth = kMaxJsonDepth);

// A value for a message: valid UTF-8, at most a short prefix of it.
std::string ShortJson(const nlohmann::json& value, size_t maxBytes = 60);

// Whether a parsed value nests no deeper than maxDepth (counted without recursion).
bool JsonDepthWithin(const nlohmann::json& value, int maxDepth);

}  // namespace engine
