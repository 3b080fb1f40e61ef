#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// One language's texts, keyed by the English text as the game shows it: a
// JSON object of strings (content/locales/<code>.json). "{0}", "{jump}" and
// the like are kept as they are, for the code that fills them in.
class StringTable {
public:
    // False with the reason (naming the file, and the key when one is wrong)
    // in `error`; a table that fails to load stays empty.
    bool Load(const std::string& path, std::string& error);
    bool Parse(std::string_view json, const std::string& origin, std::string& error);
    // Null when the table has no entry for `english`.
    const std::string* Find(const std::string& english) const;
    std::vector<std::string> Keys() const;
    size_t Size() const { return entries_.size(); }

private:
    std::unordered_map<std::string, std::string> entries_;
};

}  // namespace engine
