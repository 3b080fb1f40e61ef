#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/locale/Language.h"

namespace engine {

// Numbers as each language writes them: "12,345" / "12.345", "100%" / "100 %".
std::string FormatInteger(const Language& language, int64_t value);
std::string FormatPercent(const Language& language, int64_t percent);
// A duration as a stopwatch shows it: "1:05.32", "1:05,32"; from an hour on
// "1:02:05.32". Hundredths are truncated, so a time never reads better than it was.
std::string FormatClock(const Language& language, double seconds);
// "1234" or "-5" (an integer), "85%" (a percentage) in the language's own
// form; false for anything else.
bool FormatPlainNumber(const Language& language, std::string_view text, std::string& out);
// A time as the game writes it ("1:05.32", "1:02:03") in the language's form.
bool FormatPlainClock(const Language& language, std::string_view text, std::string& out);

}  // namespace engine
