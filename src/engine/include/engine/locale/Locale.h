#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/locale/Language.h"
#include "engine/locale/StringTable.h"

namespace engine {

class World;

// The language a world shows its texts in (session state, one per world:
// World::Context<Locale>()). English until one is chosen; a text the
// language's table lacks shows in English.
class Locale {
public:
    // The player's choice in the preferences; absent, the system's preferred
    // locales decide at each start.
    static constexpr const char* kPrefsKey = "LANGUAGE";

    static Locale& Of(World& world);
    // Null when nothing set one up (no text is translated then).
    static const Locale* Find(const World& world);

    // At start: the stored choice, else the first of the system's locales the
    // game ships, else English.
    void Start(World& world);
    // Loads content/locales/<code>.json; false (logged) for a code the game
    // does not ship or a table that cannot be read, and the language stays.
    bool Choose(const std::string& code);
    // Chooses and stores the choice for the next start.
    bool ChooseAndStore(World& world, const std::string& code);
    const Language& Current() const { return *language_; }
    bool RightToLeft() const { return language_->rightToLeft; }
    // Counts every change of language, for texts made once from the tables.
    uint32_t Version() const { return version_; }

    // The text in the current language, or the English one.
    const std::string& Translate(const std::string& english) const;
    // What a Text showing `text` draws: its translation; else, when it is a
    // pattern's text (FillIn, or "{jump}" filled with a key), the pattern's
    // translation with the same slots (numbered slots shown in turn, named
    // ones as they are); else a plain number in the language's form; else
    // the text itself. Valid until the next call.
    const std::string& Display(const std::string& text) const;

    std::string Integer(int64_t value) const;
    std::string Percent(int64_t percent) const;
    std::string Clock(double seconds) const;

    // The system's preferred locales, most wanted first ("de_DE", "en").
    static std::vector<std::string> SystemLocales();

private:
    struct Pattern {
        std::vector<std::string> literals;  // around the slots: one more than there are slots
        std::vector<std::string> slots;     // "0", "jump"
        const std::string* translation = nullptr;
    };
    void FindPatterns();
    // False when `text` does not have the pattern's form.
    static bool Match(const Pattern& p, const std::string& text, std::vector<std::string>& values);
    std::string Compose(const std::string& text, int depth) const;

    const Language* language_ = &English();
    StringTable table_;
    std::vector<Pattern> patterns_;
    uint32_t version_ = 0;
    // Texts already worked out by Display, so one drawn every frame is not matched again.
    mutable std::unordered_map<std::string, std::string> shown_;
};

}  // namespace engine
