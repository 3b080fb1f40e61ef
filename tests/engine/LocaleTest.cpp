// Languages: the player's texts, numbers and right-to-left lines as each
// shipped language shows them, and a font that has every letter they use.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/locale/Bidi.h"
#include "engine/locale/FillIn.h"
#include "engine/locale/Locale.h"
#include "engine/locale/NumberText.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/FontFiles.h"
#include "engine/render/TextCache.h"

namespace {

// A missing code records a failure naming it and then falls back to English, so the caller still
// gets a valid reference and the rest of its cases run.
const engine::Language& Lang(const char* code) {
    const engine::Language* l = engine::FindLanguage(code);
    EXPECT_NE(l, nullptr) << code;
    return l ? *l : engine::English();
}

TEST(LocaleNumbers, EachLanguageGroupsAndSeparatesItsOwnWay) {
    struct Case {
        const char* code;
        int64_t n;
        const char *integer, *percent;
        double seconds;
        const char* clock;
    };
    // Spanish leaves four digits ungrouped; German and Spanish put a
    // no-break space before "%".
    for (Case c : {Case{"en", 1234567, "1,234,567", "1,234,567%", 65.329, "1:05.32"},
                   Case{"de", 1234, "1.234", "1.234\u00a0%", 3725.5, "1:02:05,50"},
                   Case{"es", 1234, "1234", "1234\u00a0%", 0.999, "0:00,99"},
                   Case{"es", 12345, "12.345", "12.345\u00a0%", 59.996, "0:59,99"},
                   Case{"pt-BR", -9876, "-9.876", "-9.876%", -3, "0:00,00"},
                   Case{"ar", 85, "85", "85%", 600, "10:00.00"}}) {
        const engine::Language& l = Lang(c.code);
        EXPECT_EQ(engine::FormatInteger(l, c.n), c.integer) << c.code;
        EXPECT_EQ(engine::FormatPercent(l, c.n), c.percent) << c.code;
        EXPECT_EQ(engine::FormatClock(l, c.seconds), c.clock) << c.code;
    }
    // The lowest int64_t has no positive counterpart in that type, so code that just negates the
    // number before grouping its digits would overflow here.
    EXPECT_EQ(engine::FormatInteger(engine::English(), INT64_MIN), "-9,223,372,036,854,775,808");
}

TEST(LocaleNumbers, OnlyPlainCountsAndPercentagesAreReformatted) {
    const engine::Language& de = Lang("de");
    std::string out;
    // A text counts as a number only if the whole of it is a plain integer, with an optional
    // percent sign after it. Leading zeros, a plus sign, a decimal point, inner spaces and a
    // sixteen-digit number are all refused.
    for (const char* text : {"", "-", "%", "12a", "1.5", "007", "+3", "1 2", "1234567890123456"})
        EXPECT_FALSE(engine::FormatPlainNumber(de, text, out)) << text;
    // ASSERT stops the test if the call refuses, because the next line would otherwise compare
    // whatever out held before.
    ASSERT_TRUE(engine::FormatPlainNumber(de, "25000", out));
    EXPECT_EQ(out, "25.000");
    ASSERT_TRUE(engine::FormatPlainNumber(de, "70%", out));
    EXPECT_EQ(out, "70\u00a0%");
}

// The decimal mark is the one character that changes, so 12:05 comes back as it was.
TEST(LocaleNumbers, TimesAsTheGameWritesThemTakeTheLanguagesDecimal) {
    const engine::Language& de = Lang("de");
    std::string out;
    for (auto [text, shown] :
         {std::pair{"0:16.31", "0:16,31"}, {"12:05", "12:05"}, {"1:02:03.50", "1:02:03,50"}}) {
        ASSERT_TRUE(engine::FormatPlainClock(de, text, out)) << text;
        EXPECT_EQ(out, shown);
    }
    // Seconds need two digits, a fraction exactly two, and three parts split by colons are the
    // limit. Anything before or after the time, even one space, makes it ordinary text.
    for (const char* text :
         {"", "16.31", "1:5", "1:05.3", "1:05.321", "a:05", "1:02:03:04", "1:05 ", "10:00x"})
        EXPECT_FALSE(engine::FormatPlainClock(de, text, out)) << text;
}

// The language part decides: either separator is accepted, an encoding suffix is ignored, and a
// region that is not shipped still finds its language, so pt-PT gets pt-BR. An empty result means
// that nothing shipped fits.
TEST(LocaleLanguages, SystemLocalesPickAShippedLanguage) {
    for (auto [system, code] : {std::pair{"de_DE.UTF-8", "de"},
                                {"de-AT", "de"},
                                {"es_MX", "es"},
                                {"pt_BR", "pt-BR"},
                                {"pt-PT", "pt-BR"},
                                {"ar_EG", "ar"},
                                {"ar", "ar"},
                                {"en_GB", "en"},
                                {"fr_FR", ""},
                                {"C", ""},
                                {"", ""},
                                {"POSIX", ""}})
        EXPECT_EQ(engine::MatchLanguage(system), code) << system;
    // Each is shown in its own name in the options.
    EXPECT_EQ(Lang("de").ownName, "Deutsch");
    EXPECT_EQ(Lang("ar").ownName, "العربية");
}

// A left-to-right run is written backwards, so that drawing the whole line from right to left puts
// it in reading order again. Marks between digits belong to the run (1:05,32 gives 23,50:1), and
// so do a percent sign after it and the separators between two Latin words. A leading plus, an
// exclamation mark and brackets stay where they are. Each line of a text is handled by itself.
TEST(LocaleBidi, LatinRunsInARightToLeftLineAreHandedOverReversed) {
    struct Case {
        const char *in, *out;
    };
    for (Case c : {Case{"اضغط Esc", "اضغط csE"}, Case{"+50 ذهب!", "+05 ذهب!"},
                   Case{"التحكم. Esc للإلغاء.", "التحكم. csE للإلغاء."}, Case{"1:05,32 ذهب", "23,50:1 ذهب"},
                   Case{"السرعة 85%", "السرعة %58"}, Case{"اضغط SPACE / W للقفز", "اضغط W / ECAPS للقفز"},
                   Case{"المرحلة (12)", "المرحلة (21)"}, Case{"سطر 12\nسطر 34", "سطر 21\nسطر 43"},
                   Case{"أ  ب", "أ  ب"}}) {
        EXPECT_TRUE(engine::HasRightToLeft(c.in)) << c.in;
        EXPECT_EQ(engine::RightToLeftRuns(c.in), c.out) << c.in;
    }
    // Accented Latin letters are not ASCII but still run left to right, so the test for
    // right-to-left text must look at the letters and not just for bytes above 0x7f.
    for (const char* ltr : {"", "Level 12", "Größe 100 %", "Español", "1:05,32"})
        EXPECT_FALSE(engine::HasRightToLeft(ltr)) << ltr;
}

// Runs the locale against the real content folder of the source tree, with preferences of its own.
// The members are destroyed in reverse order, so world goes before the prefs it was given; keep
// prefs declared first.
class LocaleDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        // The content root is shared by the whole process, so the old value is kept for TearDown
        // to put back before other tests run.
        savedRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(std::string(HILT_SOURCE_DIR) + "/content");
        world.SetPrefs(prefs);  // a choice stored here stays here
    }
    void TearDown() override { engine::Resources::SetContentRoot(savedRoot); }
    std::string savedRoot;
    engine::Prefs prefs;
    engine::World world;
};

TEST_F(LocaleDisplay, TextsPatternsAndNumbersShowInTheChosenLanguage) {
    engine::Locale& locale = engine::Locale::Of(world);
    EXPECT_EQ(locale.Display("PLAY"), "PLAY");  // English until chosen
    // The version has to grow with a new choice, so that anything holding text it got earlier can
    // tell by comparing numbers that the text is out of date.
    const uint32_t before = locale.Version();
    ASSERT_TRUE(locale.Choose("es"));
    EXPECT_GT(locale.Version(), before);
    struct Case {
        std::string shown, drawn;
    };
    // Built from the inside out: two level names, the "or" that joins them, then the sentence
    // around both. Display has to translate every layer, not just the outer one.
    const std::string unlock = engine::FillIn(
        "Finish {0} to unlock", {engine::FillIn("{0} or {1}", {engine::FillIn("Level {0}", {"3"}),
                                                               engine::FillIn("Level {0}", {"5"})})});
    // Values in slots follow the language too: 12345 becomes 12.345 and 0:16.31 becomes 0:16,31.
    // The gold amount has five digits because Spanish would leave four ungrouped. A text without
    // an entry comes back unchanged.
    for (const Case& c : {Case{"PLAY", "JUGAR"}, Case{"Level 12", "Nivel 12"},
                          Case{unlock, "Supera Nivel 3 o Nivel 5 para desbloquearlo"},
                          Case{engine::FillIn("Only {0} gold, a revive costs {1}", {"12345", "50"}),
                               "Solo tienes 12.345 de oro; revivir cuesta 50"},
                          // A key's name in a named slot is left as printed on the key.
                          Case{"Press START / A to jump", "Pulsa START / A para saltar"},
                          Case{"25000", "25.000"}, Case{"A text no table has", "A text no table has"},
                          Case{engine::FillIn("TIME {0}   BEST {1}", {"0:16.31", "0:15.31"}),
                               "TIEMPO 0:16,31   RÉCORD 0:15,31"}})
        EXPECT_EQ(locale.Display(c.shown), c.drawn) << c.shown;
    // Back in English nothing is rewritten, numbers included.
    ASSERT_TRUE(locale.Choose("en"));
    EXPECT_EQ(locale.Display("Level 12"), "Level 12");
    // FormatInteger would give 25,000 for English, so this shows that Display leaves out the
    // number step as well.
    EXPECT_EQ(locale.Display("25000"), "25000");
}

// A refused choice returns false and leaves the current language alone. The code must match as a
// whole, so a path ending in a known code fails like an unknown one.
TEST_F(LocaleDisplay, AnUnknownOrBrokenLanguageKeepsTheOneShown) {
    engine::Locale& locale = engine::Locale::Of(world);
    ASSERT_TRUE(locale.Choose("de"));
    EXPECT_FALSE(locale.Choose("xx"));
    EXPECT_FALSE(locale.Choose("../de"));
    EXPECT_EQ(locale.Current().code, "de");
    engine::StringTable table;
    std::string error;
    // Each value must be a string, and the error has to name the key at fault so that it can be
    // found in a long table.
    EXPECT_FALSE(table.Parse(R"({"PLAY": 3})", "t.json", error));
    EXPECT_NE(error.find("PLAY"), std::string::npos) << error;
    EXPECT_FALSE(table.Parse("[1]", "t.json", error));
    // Neither failed parse may leave entries behind.
    EXPECT_EQ(table.Size(), 0u);
}

TEST_F(LocaleDisplay, TheStoredChoiceWinsOverTheSystemAtStart) {
    engine::Locale& locale = engine::Locale::Of(world);
    ASSERT_TRUE(locale.ChooseAndStore(world, "pt-BR"));
    engine::World next;
    // The choice travels through the preferences: the second world gets those of the first, and
    // its Start reads the language from them.
    next.SetPrefs(world.GetPrefs());
    engine::Locale::Of(next).Start(next);
    EXPECT_EQ(engine::Locale::Of(next).Current().code, "pt-BR");
}

// A first start follows the system's preferred locales (here from the
// environment, as on a desktop), the first one the game ships winning.
TEST_F(LocaleDisplay, AFirstStartFollowsTheSystemsLocales) {
    struct Case {
        const char *lang, *language, *expected;
    };
    // The values are copied because setenv may invalidate what getenv returned, and a null result
    // is replaced because a std::string cannot be built from one.
    const std::string savedLang = std::getenv("LANG") ? std::getenv("LANG") : "";
    const std::string savedLanguage = std::getenv("LANGUAGE") ? std::getenv("LANGUAGE") : "";
    // In the second case French is not shipped, so the list in LANGUAGE decides, and Arabic wins
    // by standing before German. When no entry fits, the game starts in English.
    for (Case c : {Case{"pt_BR.UTF-8", "", "pt-BR"}, Case{"fr_FR.UTF-8", "ar_EG:de_DE", "ar"},
                   Case{"C.UTF-8", "", "en"}, Case{"ja_JP.UTF-8", "ko", "en"}}) {
        setenv("LANG", c.lang, 1);
        setenv("LANGUAGE", c.language, 1);
        // New preferences for each case, since a stored choice would win over the environment.
        engine::Prefs nothingStored;
        engine::World fresh;
        fresh.SetPrefs(nothingStored);
        engine::Locale::Of(fresh).Start(fresh);
        EXPECT_EQ(engine::Locale::Of(fresh).Current().code, c.expected) << c.lang << " / " << c.language;
    }
    // The loop uses EXPECT and not ASSERT, so a failed case still reaches these two lines.
    setenv("LANG", savedLang.c_str(), 1);
    setenv("LANGUAGE", savedLanguage.c_str(), 1);
}

// An Arabic line is laid out right to left: its first letter, the dotted
// beh, ends up at the right end of the line, after the digits that follow it
// in the text. Only the beh's dot reaches below the line, so the lowest ink
// tells where it was drawn.
TEST(LocaleShaping, AnArabicLineRunsRightToLeft) {
    engine::FontFiles files;
    std::string error;
    ASSERT_TRUE(engine::DefaultFontFiles(files, error)) << error;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 900, 120, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        // The cache lives in an inner scope because its textures belong to the renderer and must
        // be gone before SDL_DestroyRenderer runs.
        engine::TextCache texts(renderer, files.regular, files.bold);
        const engine::TextCache::Entry* e =
            texts.Get("ب 0000000000", 64, false, 900, engine::TextCache::Left);
        ASSERT_NE(e, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_Rect at{0, 0, e->w, e->h};
        SDL_RenderCopy(renderer, e->texture, nullptr, &at);
        // The renderer queues its commands; presenting makes sure they have reached the surface
        // before its pixels are read.
        SDL_RenderPresent(renderer);
        int lowest = -1;
        double sumX = 0;
        int count = 0;
        SDL_LockSurface(surface);
        // Rows are searched from the bottom up. The row that first shows ink is still read to its
        // end, so sumX / count is the middle of the ink in that row, and then the outer loop
        // stops.
        for (int y = std::min(e->h, surface->h) - 1; y >= 0 && lowest < 0; --y)
            for (int x = 0; x < std::min(e->w, surface->w); ++x) {
                const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
                Uint32 v = 0;
                std::memcpy(&v, row + x * 4, 4);
                // The low byte is blue in this pixel format; above half it counts as ink on the
                // black background.
                if ((v & 0xff) > 128) {
                    lowest = y;
                    sumX += x;
                    ++count;
                }
            }
        SDL_UnlockSurface(surface);
        ASSERT_GT(count, 0) << "nothing drawn";
        // A beh drawn first from the left would have its dot near x 0. For an entry 400 wide the
        // dot must lie beyond 300.
        EXPECT_GT(sumX / count, e->w * 0.75) << "the beh's dot is at x " << sumX / count << " of " << e->w;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// SDL_ttf draws a box for a letter its font lacks: the default font must
// have every letter of every table, in both weights.
TEST(LocaleFont, TheDefaultFontHasEveryLetterOfEveryLanguage) {
    engine::FontFiles files;
    std::string error;
    ASSERT_TRUE(engine::DefaultFontFiles(files, error)) << error;
    ASSERT_EQ(TTF_Init(), 0);
    for (const std::string& path : {files.regular, files.bold}) {
        TTF_Font* font = TTF_OpenFont(path.c_str(), 24);
        ASSERT_NE(font, nullptr) << path;
        for (const engine::Language& l : engine::Languages()) {
            // English has no table to load here, since its texts are the keys themselves.
            if (l.code == "en") continue;
            engine::StringTable table;
            ASSERT_TRUE(
                table.Load(std::string(HILT_SOURCE_DIR) + "/content/locales/" + l.code + ".json", error))
                << error;
            // Gathers everything missing in one language, so that a single failure lists it all.
            std::string lacking;
            for (const std::string& key : table.Keys()) {
                const std::string& text = *table.Find(key);
                for (size_t i = 0; i < text.size();) {
                    const auto c = static_cast<unsigned char>(text[i]);
                    // The lead byte of a UTF-8 sequence tells its length.
                    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : 4;
                    // The mask drops the length bits of the lead byte: 0x1f, 0x0f or 0x07 for two,
                    // three or four bytes. For ñ, C3 B1, it leaves 3, and the next step makes 3 *
                    // 64 + 0x31 = 0xF1.
                    uint32_t code = n == 1 ? c : c & (0x7fu >> n);
                    for (size_t k = 1; k < n && i + k < text.size(); ++k)
                        code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
                    // Control characters such as a line break need no glyph.
                    if (code >= 0x20 && !TTF_GlyphIsProvided32(font, code))
                        lacking += " U+" + std::to_string(code) + " in \"" + text + "\"";
                    i += n;
                }
            }
            EXPECT_TRUE(lacking.empty()) << path << " (" << l.code << ") lacks" << lacking;
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

}  // namespace
