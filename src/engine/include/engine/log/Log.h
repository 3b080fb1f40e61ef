#pragma once
#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Developer log: one plain line per message, to stderr and, once opened, a
// log file. Safe to call from worker threads.
class Log {
public:
    enum class Level { Info, Warning, Error };

    static constexpr std::size_t RecentCapacity = 200;
    // The log file of this run and of the runs before it (FILE.1 … FILE.4).
    static constexpr int KeptRuns = 5;

    static void Info(std::string_view text) { Write(Level::Info, text); }
    static void Warn(std::string_view text) { Write(Level::Warning, text); }
    static void Error(std::string_view text) { Write(Level::Error, text); }

    // Log::Info("loaded ", count, " objects") streams each part in turn.
    template <class... Parts>
    static void Info(const Parts&... parts) {
        Compose(Level::Info, parts...);
    }
    template <class... Parts>
    static void Warn(const Parts&... parts) {
        Compose(Level::Warning, parts...);
    }
    template <class... Parts>
    static void Error(const Parts&... parts) {
        Compose(Level::Error, parts...);
    }

    static void Write(Level level, std::string_view text);

    // Truncates the file; returns false (and logs why) when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static void SetQuiet(bool quiet);

    // The latest lines, oldest first, as written to stderr ("warning: ...").
    static std::vector<std::string> Recent();
    // Lines written since start or the last ClearRecent.
    static std::size_t Count();
    static std::size_t Count(Level level);
    static void ClearRecent();

    static const char* LevelName(Level level);
    // The text with each byte that is not part of valid UTF-8 replaced by U+FFFD.
    static std::string ValidUtf8(std::string_view text);

private:
    template <class... Parts>
    static void Compose(Level level, const Parts&... parts) {
        if constexpr (sizeof...(Parts) == 1 &&
                      (std::is_convertible_v<const Parts&, std::string_view> && ...)) {
            Write(level, std::string_view(parts...));
        } else {
            std::ostringstream out;
            (out << ... << parts);
            Write(level, out.str());
        }
    }
};

}  // namespace engine
