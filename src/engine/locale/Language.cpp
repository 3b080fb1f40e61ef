#include "engine/locale/Language.h"

#include <cctype>

namespace engine {

const std::vector<Language>& Languages() {
    // Arabic keeps Western digits: one table serves every Arabic-speaking
    // region, and the level numbers on the map and the key names stay the
    // same characters the player sees in every other language.
    static const std::vector<Language> all = {
        {"en", "English", false, ",", ".", true, ""},
        {"de", "Deutsch", false, ".", ",", true, "\u00a0"},
        {"es", "Español", false, ".", ",", false, "\u00a0"},
        {"pt-BR", "Português (Brasil)", false, ".", ",", true, ""},
        {"ar", "العربية", true, ",", ".", true, ""},
    };
    return all;
}

const Language* FindLanguage(std::string_view code) {
    for (const Language& l : Languages())
        if (l.code == code) return &l;
    return nullptr;
}

const Language& English() {
    return Languages().front();
}

std::string MatchLanguage(std::string_view systemLocale) {
    std::string lang;
    for (char c : systemLocale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Every Portuguese speaker reads the Brazilian table better than English.
    if (lang == "pt") return "pt-BR";
    for (const Language& l : Languages())
        if (l.code == lang) return l.code;
    return "";
}

}  // namespace engine
