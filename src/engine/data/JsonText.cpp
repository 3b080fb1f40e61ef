#include "engine/data/JsonText.h"

#include <utility>
#include <vector>

namespace engine {

using nlohmann::json;

bool ParseJsonText(const std::string& text, json& out, std::string& error, int maxDepth) {
    bool tooDeep = false;
    auto cap = [&](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= maxDepth) {
            tooDeep = true;
            throw std::runtime_error("deep");
        }
        return true;
    };
    try {
        out = json::parse(text, cap);
        return true;
    } catch (const json::exception& e) {
        std::string what = e.what();
        if (auto p = what.find("] "); p != std::string::npos) what.erase(0, p + 2);
        error = "malformed JSON: " + what;
    } catch (const std::exception&) {
        error = tooDeep ? "malformed JSON: nested more than " + std::to_string(maxDepth) + " deep"
                        : "malformed JSON";
    }
    out = json();
    return false;
}

std::string ShortJson(const json& value, size_t maxBytes) {
    std::string text;
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        text = json(s.substr(0, maxBytes + 1)).dump(-1, ' ', false, json::error_handler_t::replace);
    } else if (JsonDepthWithin(value, kMaxJsonDepth)) {
        text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    } else {
        text = value.is_array() ? "[...]" : "{...}";
    }
    if (text.size() <= maxBytes) return text;
    // Cut on a character boundary.
    size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "...";
}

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
