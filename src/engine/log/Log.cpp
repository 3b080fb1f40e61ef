/*
 * Sends each message to stderr, to an optional file and to a bounded list in memory, and counts
 * messages by level. Write makes one clean line of the text, then does the rest under a single
 * mutex that guards all the shared state. OpenFile first moves earlier runs' files along, then
 * swaps in the new file. If opening fails, logging goes on without a file.
 */
#include "engine/log/Log.h"

#include <sys/stat.h>
#include <sys/time.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>

#include "engine/data/FileWrite.h"

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool quiet = false;
    std::deque<std::string> recent;
    // Indexed by the numeric value of Level, so a new level needs a larger array and a new term in
    // the sum in Count().
    std::array<std::size_t, 3> counts{};
};

// Never destroyed, so objects torn down at exit can still log.
LogState& State() {
    static auto* state = new LogState;
    return *state;
}

// A message stays one line so the file can be read line by line.
std::string OneLine(Log::Level level, std::string_view text) {
    std::string line = Log::LevelName(level);
    line += ": ";
    line.reserve(line.size() + text.size());
    for (char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;
    return line;
}

std::string Timestamp() {
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    char buffer[32];
    std::size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(buffer + n, sizeof buffer - n, ".%03d ", static_cast<int>(now.tv_usec / 1000));
    return buffer;
}

bool IsPlainFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The last runs' logs move one place along (FILE.1 is the run before); what
// is not a plain file is never moved, and the oldest falls off.
void KeepEarlierRuns(const std::string& path) {
    // Runs from the oldest place down, so each target has already been moved on or may be
    // overwritten. With three kept runs, FILE.1 becomes FILE.2 and then FILE becomes FILE.1.
    for (int k = Log::KeptRuns - 1; k >= 1; --k) {
        const std::string from = k == 1 ? path : path + "." + std::to_string(k - 1);
        if (IsPlainFile(from)) std::rename(from.c_str(), (path + "." + std::to_string(k)).c_str());
    }
}

}  // namespace

const char* Log::LevelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "info";
}

// Messages quote what files hold; bad bytes become U+FFFD, so every line
// (and the summary that keeps them) is valid UTF-8.
std::string Log::ValidUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length: 0xE2 starts three bytes. A stray continuation
        // byte such as 0x80 matches no case and gets 0, which marks it bad.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = n > 0 && i + n <= s.size();
        for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (ok && n > 1) {
            // Strips the length bits from the lead byte: for n = 3 the mask is 0x0F.
            uint32_t cp = c & (0x7F >> n);
            for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
            // Refuses overlong forms, surrogates and values past the Unicode range. C0 80, for
            // instance, decodes to 0, below the minimum of 0x80 for two bytes.
            ok = cp >= kMin[n] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        }
        if (ok) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            // Skips one byte, not the claimed length, so a valid character right after a broken
            // lead byte is still read.
            ++i;
        }
    }
    return out;
}

void Log::Write(Level level, std::string_view text) {
    // Done before taking the lock, so other threads don't wait on the text work.
    std::string line = ValidUtf8(OneLine(level, text));
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.quiet) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s%s\n", Timestamp().c_str(), line.c_str());
        // Flushed line by line, so what was logged just before a crash has already left the
        // process.
        std::fflush(s.file);
    }
    ++s.counts[static_cast<std::size_t>(level)];
    s.recent.push_back(std::move(line));
    // Dropping the oldest line leaves counts alone, so they can exceed what Recent() returns.
    if (s.recent.size() > RecentCapacity) s.recent.pop_front();
}

bool Log::OpenFile(const std::string& path) {
    // Never follows a link, never waits on a FIFO, never writes into a device.
    std::string why;
    // Has to come before the open, or the last run's file would still be sitting at this path.
    KeepEarlierRuns(path);
    std::FILE* file = OpenPlainFileToWrite(path, true, why);
    {
        // This block ends before the Warn below, because Write locks the same mutex and it is not
        // recursive.
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        if (s.file) std::fclose(s.file);
        s.file = file;
    }
    if (!file) {
        Warn("cannot open log file ", path, ": ", why, "; playing on without a log file");
        return false;
    }
    return true;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetQuiet(bool quiet) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

std::vector<std::string> Log::Recent() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.recent.begin(), s.recent.end()};
}

std::size_t Log::Count() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.counts[0] + s.counts[1] + s.counts[2];
}

std::size_t Log::Count(Level level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.counts[static_cast<std::size_t>(level)];
}

void Log::ClearRecent() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.recent.clear();
    s.counts = {};
}

}  // namespace engine
