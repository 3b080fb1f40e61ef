/*
 * Turns integers, percentages and times into text with a Language's separators, and rewrites text
 * that already holds such a number. The two FormatPlain functions return whether the whole text
 * matched and leave out untouched when it did not. A matched number is parsed and sent through the
 * same formatters as a value from code, while a matched clock keeps its digits and has just its
 * decimal point swapped.
 */
#include "engine/locale/NumberText.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string FormatInteger(const Language& language, int64_t value) {
    const bool negative = value < 0;
    // Through unsigned, so the smallest int64 has a magnitude too.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    // Four digits are grouped when the language asks for it: 1234 may stay whole where 12345 is
    // split.
    const bool group = digits.size() > 4 || (digits.size() == 4 && language.groupFourDigits);
    std::string out = negative ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes where a multiple of three digits is left: in 12345 that is at i = 2,
        // before the 3.
        if (group && i > 0 && (digits.size() - i) % 3 == 0) out += language.group;
        out += digits[i];
    }
    return out;
}

std::string FormatPercent(const Language& language, int64_t percent) {
    return FormatInteger(language, percent) + language.percentGap + "%";
}

std::string FormatClock(const Language& language, double seconds) {
    // Written as a negated test so that NaN becomes zero along with negative times.
    if (!(seconds > 0)) seconds = 0;
    // Rounds down, with a small addition for products that land just under a whole hundredth: 0.29
    // * 100 gives 28.999999999999996 and must still count as 29.
    const auto hundredths = static_cast<int64_t>(std::floor(seconds * 100 + 1e-6));
    const int64_t whole = hundredths / 100, hours = whole / 3600, minutes = (whole / 60) % 60,
                  secs = whole % 60, frac = hundredths % 100;
    char buf[64];
    if (hours > 0)
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(secs));
    else
        std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(minutes),
                      static_cast<long long>(secs));
    char tail[8];
    std::snprintf(tail, sizeof tail, "%02lld", static_cast<long long>(frac));
    return buf + language.decimal + tail;
}

bool FormatPlainNumber(const Language& language, std::string_view text, std::string& out) {
    std::string_view digits = text;
    const bool percent = !digits.empty() && digits.back() == '%';
    if (percent) digits.remove_suffix(1);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    // Fifteen digits stay far inside int64, so the sum below cannot overflow.
    if (digits.empty() || digits.size() > 15) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    // "007" is a code, not a count.
    if (digits.size() > 1 && digits.front() == '0') return false;
    int64_t value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    if (negative) value = -value;
    out = percent ? FormatPercent(language, value) : FormatInteger(language, value);
    return true;
}

bool FormatPlainClock(const Language& language, std::string_view text, std::string& out) {
    // m:ss, h:mm:ss, either with .cc: the game writes its times so.
    size_t at = 0, colons = 0;
    // Stops after most digits, so in 1:234 the 4 is left over and the end-of-text check refuses
    // it.
    auto digits = [&](size_t least, size_t most) {
        size_t n = 0;
        while (at < text.size() && n < most && text[at] >= '0' && text[at] <= '9') ++at, ++n;
        return n >= least;
    };
    if (!digits(1, 6)) return false;
    while (at < text.size() && text[at] == ':') {
        ++at, ++colons;
        if (colons > 2 || !digits(2, 2)) return false;
    }
    if (colons == 0) return false;
    const size_t point = at;
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!digits(2, 2)) return false;
    }
    if (at != text.size()) return false;
    out = std::string(text.substr(0, point));
    if (point < text.size()) out += language.decimal + std::string(text.substr(point + 1));
    return true;
}

}  // namespace engine
