/*
 * Replaces "{0}" to "{9}" in a pattern with the argument of that number; a slot without an
 * argument, and any other brace, is copied as it stands.
 */
#include "engine/locale/FillIn.h"

namespace engine {

std::string FillIn(std::string_view pattern, std::initializer_list<std::string> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9') {
            const auto n = static_cast<size_t>(pattern[i + 1] - '0');
            if (n < args.size()) {
                out += *(args.begin() + n);
                // The loop's own ++i skips the slot's third character.
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace engine
