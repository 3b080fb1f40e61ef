/*
 * Holds a map from English text to its translation, read from a flat JSON object. Load reads the
 * file within a size limit and hands the bytes to Parse, which checks every entry before any is
 * kept. Both empty the table first, so after a failure lookups find nothing.
 */
#include "engine/locale/StringTable.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/data/FileRead.h"

namespace engine {

namespace {
constexpr size_t kMaxTableBytes = size_t(4) << 20;
}

bool StringTable::Load(const std::string& path, std::string& error) {
    entries_.clear();
    std::string bytes, why;
    if (!ReadRegularFile(path, kMaxTableBytes, bytes, why)) {
        error = path + ": " + why;
        return false;
    }
    return Parse(bytes, path, error);
}

bool StringTable::Parse(std::string_view json, const std::string& origin, std::string& error) {
    entries_.clear();
    // With exceptions off, malformed JSON comes back as a discarded value, tested next.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = origin + ": not a JSON object of texts";
        return false;
    }
    // Filled aside and moved in at the end, so a bad entry halfway cannot leave half a table.
    std::unordered_map<std::string, std::string> read;
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (!it.value().is_string() || it.value().get_ref<const std::string&>().empty()) {
            error = origin + ": the text for \"" + it.key() + "\" is not a non-empty string";
            return false;
        }
        read.emplace(it.key(), it.value().get<std::string>());
    }
    entries_ = std::move(read);
    return true;
}

const std::string* StringTable::Find(const std::string& english) const {
    auto it = entries_.find(english);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> StringTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& [key, text] : entries_) keys.push_back(key);
    // The hash map has no dependable order; sorting gives callers the same list each time.
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace engine
