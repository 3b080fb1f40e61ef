#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A language the game ships, with what its texts and numbers need.
struct Language {
    std::string code;     // content/locales/<code>.json; "en" needs no table
    std::string ownName;  // as its speakers write it, for the options
    bool rightToLeft = false;
    std::string group = ",";      // between thousands
    std::string decimal = ".";    // before fractions
    bool groupFourDigits = true;  // "1,234"; false keeps "1234" and groups from "12 345" up
    std::string percentGap;       // between a number and its "%"
};

// English first, then the order the options cycle through.
const std::vector<Language>& Languages();
// Null for a code the game does not ship.
const Language* FindLanguage(std::string_view code);
const Language& English();
// The shipped language a system locale ("de_DE.UTF-8", "pt-PT", "ar_EG")
// asks for, or "" when none fits.
std::string MatchLanguage(std::string_view systemLocale);

}  // namespace engine
