#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

// Scenes, templates and saved records nest far less than this; the cap keeps
// every later walk over a parsed document off the end of the stack.
constexpr int kMaxJsonDepth = 64;

// Parses text, refusing nesting past maxDepth. Never throws: on failure,
// error holds one line (without the file name).
bool ParseJsonText(const std::string& text, nlohmann::json& out, std::string& error,
                   int maxDepth = kMaxJsonDepth);

// Whether JSON text nests no deeper than maxDepth and holds at most
// maxContainers objects and arrays, found by one pass over the text before
// parsing (the parser's own callback costs time quadratic in an array's
// length). error says which limit was passed.
bool JsonTextWithin(const std::string& text, int maxDepth, size_t maxContainers, std::string& error);

// A value for a message: valid UTF-8, at most a short prefix of it.
std::string ShortJson(const nlohmann::json& value, size_t maxBytes = 60);

// Text for a message: at most a short prefix of s, cut on a character boundary,
// with "..." when cut (bad bytes are left to the log, which replaces them).
std::string ShortText(const std::string& s, size_t maxBytes = 60);

// Whether a parsed value nests no deeper than maxDepth (counted without recursion).
bool JsonDepthWithin(const nlohmann::json& value, int maxDepth);

}  // namespace engine
