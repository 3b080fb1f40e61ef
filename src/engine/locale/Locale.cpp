/*
 * Picks the game's language and turns English texts into it. Choose loads a language's table,
 * FindPatterns sorts out the keys with slots, and Display answers from the table first, then from
 * shown_, and last by Compose, whose result it keeps there. English loads no table: its texts are
 * the keys themselves. Choose replaces language_, table_ and patterns_ together and empties
 * shown_, since they all belong to one language.
 */
#include "engine/locale/Locale.h"

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/locale/NumberText.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace engine {

Locale& Locale::Of(World& world) {
    return world.Context<Locale>();
}

const Locale* Locale::Find(const World& world) {
    return world.FindContext<Locale>();
}

std::vector<std::string> Locale::SystemLocales() {
    std::vector<std::string> out;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        for (const SDL_Locale* l = list; l->language; ++l)
            out.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : ""));
        SDL_free(list);
    }
    return out;
}

// The stored choice comes first, then the system's languages in their order, then English. A
// language found through the system is not stored, so the next start asks the system again.
void Locale::Start(World& world) {
    const std::string stored = world.GetPrefs().GetString(kPrefsKey);
    if (!stored.empty()) {
        if (FindLanguage(stored) && Choose(stored)) return;
        Log::Warn("language: the stored language '", stored,
                  "' is not one the game ships; using the system's");
    }
    for (const std::string& system : SystemLocales()) {
        const std::string code = MatchLanguage(system);
        if (!code.empty() && Choose(code)) return;
    }
    // English loads no file, so this last step cannot fail on a missing one.
    Choose(English().code);
}

bool Locale::Choose(const std::string& code) {
    const Language* language = FindLanguage(code);
    if (!language) {
        Log::Warn("language: '", code, "' is not one the game ships");
        return false;
    }
    // Loading into a local table means a failed read leaves the present language fully in place.
    StringTable table;
    if (language != &English()) {
        std::string error;
        if (!table.Load(Resources::ContentPath("locales/" + code + ".json"), error)) {
            Log::Error("language: cannot read the texts of '", code, "' (", error, "); keeping ",
                       language_->code);
            return false;
        }
    }
    language_ = language;
    table_ = std::move(table);
    // Patterns point into table_, so they must be rebuilt after each move into it.
    FindPatterns();
    shown_.clear();
    ++version_;
    return true;
}

bool Locale::ChooseAndStore(World& world, const std::string& code) {
    if (!Choose(code)) return false;
    world.GetPrefs().SetString(kPrefsKey, code);
    return true;
}

// A missing text gives back the argument itself by reference, so the caller must keep that string
// alive.
const std::string& Locale::Translate(const std::string& english) const {
    const std::string* text = table_.Find(english);
    return text ? *text : english;
}

namespace {
constexpr size_t kMaxShown = 4096;
constexpr int kMaxDepth = 4;

bool SlotChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The slot "{name}" at form[i], or 0.
size_t SlotAt(const std::string& form, size_t i, std::string& name) {
    if (form[i] != '{') return 0;
    size_t j = i + 1;
    while (j < form.size() && SlotChar(form[j])) ++j;
    // "{}" and an unclosed "{name" are plain text; "{0}" gives the name 0 and a length of 3.
    if (j == i + 1 || j >= form.size() || form[j] != '}') return 0;
    name = form.substr(i + 1, j - i - 1);
    return j - i + 1;
}

bool Numbered(const std::string& slot) {
    return !slot.empty() && slot.front() >= '0' && slot.front() <= '9';
}
}  // namespace

void Locale::FindPatterns() {
    patterns_.clear();
    for (const std::string& key : table_.Keys()) {
        Pattern p;
        std::string literal, name;
        bool adjacent = false;
        for (size_t i = 0; i < key.size();) {
            if (size_t n = SlotAt(key, i, name)) {
                if (!p.slots.empty() && literal.empty()) adjacent = true;
                p.literals.push_back(literal);
                p.slots.push_back(name);
                literal.clear();
                i += n;
            } else {
                literal += key[i++];
            }
        }
        // There is one literal more than there are slots: "Level {0} of {1}" gives "Level ", " of
        // " and an empty one at the end.
        p.literals.push_back(literal);
        // Two slots side by side could split a text anywhere: not a pattern.
        if (p.slots.empty() || adjacent) continue;
        p.translation = table_.Find(key);
        patterns_.push_back(std::move(p));
    }
}

bool Locale::Match(const Pattern& p, const std::string& text, std::vector<std::string>& values) {
    const std::string& head = p.literals.front();
    const std::string& tail = p.literals.back();
    // Each slot needs at least one character; the check also keeps head and tail from overlapping.
    if (text.size() < head.size() + tail.size() + p.slots.size()) return false;
    if (text.compare(0, head.size(), head) != 0) return false;
    if (text.compare(text.size() - tail.size(), tail.size(), tail) != 0) return false;
    values.clear();
    size_t at = head.size();
    const size_t end = text.size() - tail.size();
    for (size_t k = 0; k < p.slots.size(); ++k) {
        if (k + 1 == p.slots.size()) {
            if (end <= at) return false;
            values.push_back(text.substr(at, end - at));
            break;
        }
        const std::string& next = p.literals[k + 1];
        // Take "Level 3 of 12" with the key "Level {0} of {1}": at is 6, the search from 7 finds "
        // of " at 7, the first value is "3" and the last slot takes the rest, "12". The first find
        // is final; other splits are not tried.
        const size_t found = text.find(next, at + 1);
        if (found == std::string::npos || found + next.size() > end) return false;
        values.push_back(text.substr(at, found - at));
        at = found + next.size();
    }
    return true;
}

std::string Locale::Compose(const std::string& text, int depth) const {
    if (const std::string* t = table_.Find(text)) return *t;
    std::vector<std::string> values;
    if (depth < kMaxDepth)
        for (const Pattern& p : patterns_) {
            if (!Match(p, text, values)) continue;
            const std::string& form = *p.translation;
            std::string out, name;
            for (size_t i = 0; i < form.size();) {
                size_t n = SlotAt(form, i, name);
                // Slots are paired by name, so a translation may reorder or repeat them; one that
                // the key lacks is copied as text.
                size_t k = 0;
                while (n && k < p.slots.size() && p.slots[k] != name) ++k;
                if (!n || k == p.slots.size()) {
                    out += form[i++];
                    continue;
                }
                // Numbered slots are translated in turn, named ones go in as they are.
                out += Numbered(name) ? Compose(values[k], depth + 1) : values[k];
                i += n;
            }
            return out;
        }
    std::string number;
    if (language_ != &English() &&
        (FormatPlainNumber(*language_, text, number) || FormatPlainClock(*language_, text, number)))
        return number;
    return text;
}

const std::string& Locale::Display(const std::string& text) const {
    if (const std::string* t = table_.Find(text)) return *t;
    if (language_ == &English() && patterns_.empty()) return text;
    auto it = shown_.find(text);
    if (it != shown_.end()) return it->second;
    // Emptying the cache ends references returned by earlier calls, so a caller must not hold one
    // across another Display or a Choose.
    if (shown_.size() >= kMaxShown) shown_.clear();
    return shown_.emplace(text, Compose(text, 0)).first->second;
}

std::string Locale::Integer(int64_t value) const {
    return FormatInteger(*language_, value);
}

std::string Locale::Percent(int64_t percent) const {
    return FormatPercent(*language_, percent);
}

std::string Locale::Clock(double seconds) const {
    return FormatClock(*language_, seconds);
}

}  // namespace engine
