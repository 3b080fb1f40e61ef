/*
 * Parses JSON text within limits and makes short excerpts of values for messages. ParseJsonText
 * has JsonTextWithin scan the raw text before the parser builds anything, and turns parser
 * exceptions into an error string. ShortJson checks the depth without recursion, lets AppendPrefix
 * write slightly more than the limit, and leaves the final cut to ShortText.
 */
#include "engine/data/JsonText.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace engine {

using nlohmann::json;

// Counts brackets outside strings only: with maxDepth 2, "[[[" fails at the third one. Brackets
// are not matched up here; malformed text is left to the parser.
bool JsonTextWithin(const std::string& text, int maxDepth, size_t maxContainers, std::string& error) {
    int depth = 0;
    size_t containers = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                error = "nested more than " + std::to_string(maxDepth) + " deep";
                return false;
            }
            if (++containers > maxContainers) {
                error = "more than " + std::to_string(maxContainers) + " objects and arrays";
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

bool ParseJsonText(const std::string& text, json& out, std::string& error, int maxDepth) {
    // Allows 1048576 objects and arrays in total. On either kind of failure out becomes null.
    if (!JsonTextWithin(text, maxDepth, size_t(1) << 20, error)) {
        error = "malformed JSON: " + error;
        out = json();
        return false;
    }
    try {
        out = json::parse(text);
        return true;
    } catch (const json::exception& e) {
        std::string what = e.what();
        // The library's messages begin with a bracketed exception id; only the text after it is
        // kept.
        if (auto p = what.find("] "); p != std::string::npos) what.erase(0, p + 2);
        error = "malformed JSON: " + what;
    }
    out = json();
    return false;
}

namespace {
// Writes value until out passes limit, so a huge value costs no more than its prefix.
void AppendPrefix(const json& value, std::string& out, size_t limit) {
    // One byte beyond max is kept so that a shortened string still exceeds the limit and ShortText
    // marks it with dots. The cut may split a UTF-8 character, which the replace handler tolerates
    // where the default would throw.
    auto text = [](const std::string& s, size_t max) {
        return json(s.substr(0, max + 1)).dump(-1, ' ', false, json::error_handler_t::replace);
    };
    if (value.is_string()) {
        out += text(value.get_ref<const std::string&>(), limit);
    } else if (value.is_object()) {
        out += '{';
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (it != value.begin()) out += ',';
            out += text(it.key(), limit) + ':';
            AppendPrefix(it.value(), out, limit);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (it != value.begin()) out += ',';
            AppendPrefix(*it, out, limit);
        }
        out += ']';
    } else {
        out += value.dump();
    }
}
}  // namespace

std::string ShortJson(const json& value, size_t maxBytes) {
    // AppendPrefix calls itself for each level, so the depth is limited before it starts.
    if (!JsonDepthWithin(value, kMaxJsonDepth)) return value.is_array() ? "[...]" : "{...}";
    std::string text;
    AppendPrefix(value, text, maxBytes);
    return ShortText(text, maxBytes);
}

// The dots come on top of maxBytes. Cutting "héllo" at 2 would split the two-byte é, so end steps
// back to 1 and the result is "h...".
std::string ShortText(const std::string& s, size_t maxBytes) {
    if (s.size() <= maxBytes) return s;
    // Cut on a character boundary.
    size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return s.substr(0, end) + "...";
}

// Keeps its own stack, so a very deep value cannot exhaust the call stack. Only lists and objects
// count as levels: [[1]] has depth 2.
bool JsonDepthWithin(const json& value, int maxDepth) {
    std::vector<std::pair<const json*, int>> stack{{&value, 1}};
    while (!stack.empty()) {
        auto [v, depth] = stack.back();
        stack.pop_back();
        if (!v->is_structured()) continue;
        if (depth > maxDepth) return false;
        for (const json& child : *v) stack.push_back({&child, depth + 1});
    }
    return true;
}

}  // namespace engine
