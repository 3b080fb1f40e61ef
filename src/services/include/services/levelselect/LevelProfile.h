#pragma once
#include <string>

namespace services {

// The saved record per level entry ("Level7"): a completed flag and boolean
// properties ("star_1".."star_3"), kept in the preferences database so a
// level's result commits with the rest of its frame. Also the current level
// name the map works with.
class LevelProfile {
public:
    static bool IsCompleted(const std::string& entry);
    static void SetCompleted(const std::string& entry, bool completed);
    static bool GetBool(const std::string& entry, const std::string& property);
    static void SetBool(const std::string& entry, const std::string& property, bool value);

    static const std::string& CurrentLevelName();
    static void SetCurrentLevelName(const std::string& name);

    static constexpr const char* kTable = "level_profile";
    // Records that could not be read, moved here from kTable under the same entry.
    static constexpr const char* kAsideTable = "level_profile_unreadable";
};

}  // namespace services
