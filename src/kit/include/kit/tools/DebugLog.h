#pragma once
#include <string_view>

namespace kit {

// The kit's developer log: each line carries the real time since start.
class DebugLog {
public:
    static void LogTime(std::string_view text);
};

}  // namespace kit
