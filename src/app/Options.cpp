/*
 * Turns command line words into an Options value or an error text. ParseOptions first looks for
 * the subcommands, which have their own rules, and otherwise reads the words as options for
 * running the game. A bad word ends parsing at once, while rules about combinations wait until all
 * words are read, so options may come in any order. TakeContentOption must run before it, because
 * ParseOptions does not know --content. DemoOptions then fills in what a demo run needs.
 */
#include "app/Options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/LevelPlayCheck.h"
#include "engine/data/FileWrite.h"
#include "engine/data/Resources.h"

namespace app {

namespace {
// Accepts a number only if it takes up the whole text, so "1.5s" is refused. errno is cleared
// first because strtod sets it on a range error but does not reset it. The last test keeps out
// "inf" and "nan", which strtod reads as valid.
bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}
// Decimal only, and the whole text must be used: "12x" fails because end stops at the 'x'. A value
// too large for long sets errno and fails too. Ranges are left to the callers.
bool ParseLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}
// A leading minus is turned away first, since strtoull would accept "-1" and wrap it round to the
// largest value.
bool ParseULL(const std::string& s, unsigned long long& out) {
    if (s.empty() || s[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

// A recording is a player's work: kept unless --force, and never written over
// something that is not a plain file.
std::string RecordTargetProblem(const std::string& path, bool force) {
    // An empty answer means the path may be replaced. This test comes before --force is looked at,
    // so --force cannot get past it and lifts only the refusal of an existing file below.
    std::string why = engine::WhyNotReplaceable(path);
    if (!why.empty()) return "--record: '" + path + "' " + why;
    if (std::error_code ec; std::filesystem::exists(path, ec) && !force)
        return "--record: '" + path + "' exists; give --force to replace it";
    return {};
}

// hilt levels preview FILE OUT.png [--width W]
ParseResult ParseLevelsPreview(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    std::vector<std::string> files;
    // Starts at 2 to pass over the words "levels" and "preview".
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--width") {
            long w = 0;
            // The tests run from left to right, so the next word is read only if there is one, and
            // w is compared only after it was parsed.
            if (i + 1 >= args.size() || !ParseLong(args[i + 1], w) || w < 16 || w > 8192) {
                r.error = "levels preview: --width needs a number of pixels from 16 to 8192";
                return r;
            }
            o.previewWidth = static_cast<int>(w);
            // Steps over the width, which would otherwise be taken for a file name.
            ++i;
        } else if (args[i].rfind("--", 0) == 0) {
            r.error = "levels preview: unknown option '" + args[i] + "' (only --width W)";
            return r;
        } else {
            files.push_back(args[i]);
        }
    }
    // The two names are told apart by order alone, map first and picture second, so exactly two
    // are needed.
    if (files.size() != 2 || files[0].empty() || files[1].empty()) {
        r.error = "levels preview: give the map and the picture to write (hilt levels preview FILE OUT.png)";
        return r;
    }
    // Only the map has to exist, as the picture is the file to be written.
    if (std::error_code ec; !std::filesystem::is_regular_file(files[0], ec)) {
        r.error = "levels preview: no such file '" + files[0] + "'";
        return r;
    }
    o.previewMap = files[0];
    o.previewOut = files[1];
    return r;
}
}  // namespace

// Takes "--content DIR" out of the words and makes DIR the content root. Without the option it
// changes nothing and returns true.
bool TakeContentOption(std::vector<std::string>& args, std::string& error) {
    auto at = std::find(args.begin(), args.end(), "--content");
    if (at == args.end()) return true;
    // A following word that starts with "--" is taken for the next option, which means the folder
    // was left out.
    if (at + 1 == args.end() || (at + 1)->empty() || (at + 1)->rfind("--", 0) == 0) {
        error = "--content needs the folder that holds project.json";
        return false;
    }
    // Copied before the erase, which removes the word and makes the iterator invalid.
    const std::string dir = *(at + 1);
    args.erase(at, at + 2);
    // The first pair is already gone here, so any --content still found is a second one.
    if (std::find(args.begin(), args.end(), "--content") != args.end()) {
        error = "--content: given more than once";
        return false;
    }
    if (std::error_code ec;
        !std::filesystem::is_regular_file(std::filesystem::path(dir) / "project.json", ec)) {
        error = "--content: '" + dir + "' holds no project.json";
        return false;
    }
    // Set only after every test has passed, so a bad folder leaves the content root as it was.
    engine::Resources::SetContentRoot(dir);
    return true;
}

// Plain text that is not derived from the parser, so an option added to or changed in ParseOptions
// has to be changed here as well.
std::string UsageText() {
    return "usage: hilt [--content DIR] [--headless] [--scene NAME | --level FILE [--watch]] [--checkpoint "
           "N]\n"
           "            [--seconds S | --frames N] [--input FILE] [--record FILE [--force]] [--trace FILE]\n"
           "            [--screenshot FILE [--at T]] [--data-dir DIR] [--config-host URL]\n"
           "            [--ads FILE] [--seed N] [--size WxH] [--summary]\n"
           "       hilt --version\n"
           "       hilt trace diff A B\n"
           "       hilt levels check [--play [--update-traces] [--jitter S [--runs N] [--seed K] [--record "
           "FILE]]\n"
           "                         [--assist NAME]]\n"
           "                         [FILE...]\n"
           "       hilt levels tiled-project OUT\n"
           "       hilt levels preview FILE OUT.png [--width W]\n"
           "       hilt levels table [OUT]\n";
}

// An empty error in the result means success. On failure the options may be partly filled in, so
// the caller has to look at the error first.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // The tiled-project, preview and table commands are matched before the general "levels" branch
    // further down, which refuses every second word but "check".
    if (args.size() > 1 && args[0] == "levels" && args[1] == "tiled-project") {
        if (args.size() != 3 || args[2].empty())
            r.error = "levels tiled-project: give the one file to write (hilt levels tiled-project OUT)";
        else
            o.tiledProjectOut = args[2];
        return r;
    }
    if (!args.empty() && args[0] == "trace") {
        if (args.size() != 4 || args[1] != "diff" || args[2].empty() || args[3].empty())
            r.error = "trace: give two traces to compare (hilt trace diff A B)";
        else
            o.traceDiff = {args[2], args[3]};
        return r;
    }
    if (args.size() > 1 && args[0] == "levels" && args[1] == "preview") return ParseLevelsPreview(args);
    if (args.size() > 1 && args[0] == "levels" && args[1] == "table") {
        // The file is optional. Without it tableOut stays empty, which makes RunLevelsTableCommand
        // print the table instead of writing it. A word starting with "--" is refused so that a
        // mistyped option does not become a file name.
        if (args.size() > 3 || (args.size() == 3 && (args[2].empty() || args[2].rfind("--", 0) == 0)))
            r.error = "levels table: give at most the one file to write (hilt levels table [OUT])";
        else
            o.levelsTable = true, o.tableOut = args.size() == 3 ? args[2] : "";
        return r;
    }
    if (!args.empty() && args[0] == "levels") {
        if (args.size() < 2 || args[1] != "check") {
            r.error = "unknown command 'levels" + (args.size() > 1 ? " " + args[1] : std::string()) +
                      "' (did you mean 'hilt levels check'?)";
            return r;
        }
        o.levelsCheck = true;
        for (size_t i = 2; i < args.size(); ++i) {
            if (args[i] == "--play") {
                o.levelsPlay = true;
                continue;
            }
            if (args[i] == "--update-traces") {
                o.updateTraces = true;
                continue;
            }
            const std::string& a = args[i];
            const bool hasValue = i + 1 < args.size();
            if (a == "--jitter") {
                // The jitter must be above 0 because 0 stands for "not given" in the combination
                // tests after the loop.
                if (!hasValue || !ParseDouble(args[i + 1], o.playJitter) || o.playJitter <= 0 ||
                    o.playJitter > 1) {
                    r.error = "levels check: --jitter needs seconds above 0, at most 1";
                    return r;
                }
                ++i;
                continue;
            }
            if (a == "--runs") {
                long n = 0;
                if (!hasValue || !ParseLong(args[i + 1], n) || n < 1 || n > 1000) {
                    r.error = "levels check: --runs needs a number from 1 to 1000";
                    return r;
                }
                o.playRuns = static_cast<int>(n);
                ++i;
                continue;
            }
            if (a == "--seed") {
                if (!hasValue || !ParseULL(args[i + 1], o.playSeed)) {
                    r.error = "levels check: --seed needs a whole number";
                    return r;
                }
                ++i;
                continue;
            }
            // Not the --record of a game run: this one fills playRecord, and neither asks for
            // --force nor looks at the file here.
            if (a == "--record") {
                if (!hasValue || args[i + 1].rfind("--", 0) == 0) {
                    r.error = "levels check: --record needs the file the win rates go to";
                    return r;
                }
                o.playRecord = args[++i];
                continue;
            }
            if (a == "--assist") {
                // The accepted names come from AssistNames, and the error lists the same ones, so
                // a new assist needs no change here.
                const std::vector<std::string>& known = AssistNames();
                if (!hasValue || std::find(known.begin(), known.end(), args[i + 1]) == known.end()) {
                    std::string names;
                    for (const std::string& k : known) names += (names.empty() ? "" : ", ") + k;
                    r.error = "levels check: --assist needs one of: " + names;
                    return r;
                }
                // Each --assist adds to the list, so several can be given in one call.
                o.playAssists.push_back(args[++i]);
                continue;
            }
            if (a.rfind("--", 0) == 0) {
                r.error = "levels check: unknown option '" + a +
                          "' (only --play, --update-traces, --jitter S, --runs N, --seed K, --record FILE, "
                          "--assist NAME)";
                return r;
            }
            // A word that is no option is a level file. It has to exist now, so a mistyped name is
            // reported before any check begins.
            if (std::error_code ec; !std::filesystem::exists(args[i], ec)) {
                r.error = "levels check: no such file '" + args[i] + "'";
                return r;
            }
            o.checkFiles.push_back(args[i]);
        }
        // These rules wait for the end of the loop because --play may come after the options that
        // need it.
        if (o.updateTraces && !o.levelsPlay) r.error = "levels check: --update-traces needs --play";
        if (!o.levelsPlay && (o.playJitter > 0 || !o.playAssists.empty()))
            r.error = "levels check: --jitter and --assist play the scripts: give --play too";
        else if (!o.playRecord.empty() && o.playJitter <= 0)
            r.error = "levels check: --record keeps jittered win rates: give --jitter S too";
        else if (!o.playRecord.empty() && !o.playAssists.empty())
            r.error = "levels check: --record keeps the win rates without assists: drop --assist";
        return r;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as the value and moves i onto it, so the loop's own step goes past
        // it. The name in a was bound before the move and still refers to the option. A word
        // starting with "--" is refused, so "--scene --headless" reports a missing value instead
        // of looking for a scene called "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Like value, but the word must also name a regular file. The status is fetched once and
        // all the tests use it, which lets the message tell a missing file, a folder and anything
        // else apart.
        auto existing = [&](std::string& out) {
            if (!value(out)) return false;
            std::error_code ec;
            auto status = std::filesystem::status(out, ec);
            if (std::filesystem::is_regular_file(status)) return true;
            r.error = a + ": " +
                      (!std::filesystem::exists(status)        ? "no such file '" + out + "'"
                       : std::filesystem::is_directory(status) ? "'" + out + "' is a folder, not a file"
                                                               : "'" + out + "' is not a regular file");
            return false;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--summary")
            o.summary = true;
        else if (a == "--force")
            o.force = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--watch")
            o.watch = true;
        else if (a == "--checkpoint") {
            long n;
            if (!value(v)) return r;
            // A single dash gets past the value test, so "-3" arrives here and is refused by the
            // range.
            if (!ParseLong(v, n) || n < 1 || n > 100000) {
                r.error = "--checkpoint: '" + v + "' is not a checkpoint number (1 is the leftmost)";
                return r;
            }
            o.checkpoint = static_cast<int>(n);
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--level") {
            if (!existing(o.level)) return r;
        } else if (a == "--input") {
            if (!existing(o.input)) return r;
        } else if (a == "--ads") {
            if (!existing(o.ads)) return r;
        } else if (a == "--record") {
            // Whether the file may be replaced is tested only at the end, because --force can come
            // after it.
            if (!value(o.record)) return r;
        } else if (a == "--trace") {
            if (!value(o.trace)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--size") {
            if (!value(v)) return r;
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // Exactly three conversions must succeed. "1280x720" gives 3, "1280" gives 1, and
            // "1280x720p" gives 4 because the last %c picks up the extra letter. The separator is
            // read as any character and must then be a small 'x'.
            if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w < 1 || h < 1 ||
                w > 16384 || h > 16384) {
                r.error = "--size: '" + v + "' is not a size such as 1280x720";
                return r;
            }
            o.width = w, o.height = h;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--config-host") {
            if (!value(v)) return r;
            if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) {
                r.error = "--config-host: '" + v + "' is not an http:// or https:// address";
                return r;
            }
            // Hosts are kept in the order given, which is what makes the first and second endpoint
            // differ. A third has no place and is refused.
            if (o.configHosts.size() == 2) {
                r.error =
                    "--config-host: given more than twice (once for both endpoints, twice for first and "
                    "second)";
                return r;
            }
            while (!v.empty() && v.back() == '/') v.pop_back();
            // Trailing slashes have been cut by now, so the host is stored without one.
            o.configHosts.push_back(v);
        } else if (a == "--seconds" || a == "--at") {
            // The two options share one parser and the same rule of zero or more, and the name
            // decides which field receives the number.
            double d;
            if (!value(v)) return r;
            if (!ParseDouble(v, d) || d < 0) {
                r.error = a + ": '" + v + "' is not a number of seconds";
                return r;
            }
            (a == "--seconds" ? o.seconds : o.screenshotAt) = d;
        } else if (a == "--frames") {
            long n;
            if (!value(v)) return r;
            if (!ParseLong(v, n) || n < 0) {
                r.error = "--frames: '" + v + "' is not a whole number of frames";
                return r;
            }
            o.frames = n;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            if (!ParseULL(v, o.seed)) {
                r.error = "--seed: '" + v + "' is not a whole number";
                return r;
            }
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // A chain, so only the first conflict is reported. The test of the recording target comes last
    // and looks at the disk only when the options fit together.
    if (o.seconds && o.frames)
        r.error = "give --seconds or --frames, not both";
    else if (!o.scene.empty() && !o.level.empty())
        r.error = "give --scene or --level, not both";
    else if (o.screenshotAt && o.screenshot.empty())
        r.error = "--at needs --screenshot";
    else if (!o.input.empty() && !o.record.empty())
        r.error = "give --input or --record, not both";
    else if (o.watch && o.level.empty())
        r.error = "--watch needs --level FILE (the map to reload when it changes)";
    else if (o.checkpoint && o.level.empty() && o.scene.rfind("Level ", 0) != 0)
        r.error = "--checkpoint needs a level (--level FILE or --scene \"Level n\")";
    else if (!o.record.empty())
        r.error = RecordTargetProblem(o.record, o.force);
    return r;
}

}  // namespace app

namespace app {
// Works on a copy and leaves the caller's options alone. The demo runs headless with a summary,
// and the first level is filled in only if neither a scene nor a level was asked for.
Options DemoOptions(const Options& asked) {
    Options o = asked;
    o.headless = true;
    o.summary = true;
    if (o.scene.empty() && o.level.empty()) o.scene = "Level 1";
    // No script is filled in for a run that records, matching the rule in ParseOptions that
    // --input and --record exclude each other.
    if (o.input.empty() && o.record.empty())
        o.input = engine::Resources::ContentPath("levels/level-01.input.json");
    o.demo = true;
    return o;
}
}  // namespace app
