#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The preferences store: named 32-bit integers and strings (one slot per key,
// so reading a key as the other type gives the default) plus small keyed
// records for other modules, all in one SQLite file. Reads come from memory;
// writes are visible at once and reach the file in one transaction per
// Commit, so a frame's writes are saved whole or not at all.
//
// While open the file is locked against other processes. A store that is not
// open (never opened, or Open failed) works in memory only. Called from the
// main thread only; CommitInBackground hands the file work to one writer
// thread of its own.
class Prefs {
public:
    static constexpr int SchemaVersion = 1;
    static constexpr int DefaultBusyTimeoutMs = 1000;

    Prefs() = default;
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    static Prefs& Global();
    // $XDG_DATA_HOME/hilt or ~/.local/share/hilt, created if missing.
    static std::string DefaultDataDir();
    static bool IsValidTableName(std::string_view table);

    // The range a stored integer must be in to be read; a value outside it is
    // logged and read as absent. A key ending in '*' covers every key it begins.
    struct IntRange {
        std::string key;
        int32_t min, max;
    };
    // Taken by the next Open.
    void SetIntRanges(std::vector<IntRange> ranges) { intRanges = std::move(ranges); }

    // Loads the file, creating it if absent; anything held in memory before is dropped.
    // A file that is not a database or fails its integrity check is renamed to
    // "<path>.corrupt-<time>" and a fresh store starts. A file in use by another
    // process, or written by a newer version, is left untouched and Open fails.
    bool Open(const std::string& dbPath, std::string* error = nullptr);
    // Commits, then releases the file; the store is empty afterwards.
    void Close();
    bool IsOpen() const { return db != nullptr; }
    const std::string& Path() const { return path; }
    // How long Open waits for another process to let go of the file.
    void SetBusyTimeout(int milliseconds) { busyTimeoutMs = milliseconds; }

    int32_t GetInt(const std::string& key, int32_t def = 0) const;
    void SetInt(const std::string& key, int32_t value);
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    // Every integer and string key; records stay.
    void DeleteAll();

    // Table names are fixed identifiers: letters, digits and '_', at most 64.
    std::string GetRecord(const std::string& table, const std::string& key) const;
    bool HasRecord(const std::string& table, const std::string& key) const;
    void SetRecord(const std::string& table, const std::string& key, const std::string& value);
    void DeleteRecord(const std::string& table, const std::string& key);
    // Sorted by key.
    std::vector<std::pair<std::string, std::string>> Records(const std::string& table) const;

    // Writes everything changed since the last commit in one transaction.
    // On failure nothing is written, the changes stay pending and false is returned.
    // Waits for the writer first, so the file sees every commit in order.
    bool Commit();
    // The same transaction, written by the writer thread while the caller
    // goes on: commits reach the file in the order they were made, each one
    // whole, so a kill at any moment leaves the last written one intact. A
    // failed write is kept and tried again (with what came after it, in one
    // transaction) until it lands or Commit or Close takes it over.
    void CommitInBackground();
    bool HasPendingWrites() const;

private:
    struct Value {
        bool isString = false;
        int32_t number = 0;
        std::string text;
    };
    enum class Outcome { Ok, Locked, Corrupt, Newer, ReadOnly, Failed };
    // One commit's changes, copied out of the store: an absent value deletes.
    struct Batch {
        bool clear = false;
        std::vector<std::pair<std::string, std::optional<Value>>> values;
        std::vector<std::tuple<std::string, std::string, std::optional<std::string>>> records;
    };

    Outcome Attach(std::string* detail);
    Outcome Load(std::string* detail);
    bool HasOwnLayout(std::string* detail);
    bool Prepare(std::string* detail);
    Batch TakeChanges();
    bool WriteBatches(const std::deque<Batch>& batches, std::string* detail);
    bool NoteWriteOutcome(bool ok, const std::string& detail);
    void WriterLoop();
    // Until the writer holds nothing in hand; the queue is then the caller's.
    void WaitForWriter(std::unique_lock<std::mutex>& lock);
    void StopWriter();
    void Detach();
    void ForgetAll();
    bool CheckTable(const std::string& table) const;

    sqlite3* db = nullptr;
    std::string path;
    int busyTimeoutMs = DefaultBusyTimeoutMs;
    std::vector<IntRange> intRanges;

    std::unordered_map<std::string, Value> values;
    std::unordered_set<std::string> dirtyKeys;
    bool clearPending = false;
    std::unordered_map<std::string, std::map<std::string, std::string>> records;
    std::set<std::pair<std::string, std::string>> dirtyRecords;
    bool commitFailing = false;

    // Shared with the writer thread, under writerMutex.
    mutable std::mutex writerMutex;
    std::condition_variable writerWake, writerIdle;
    std::deque<Batch> queued;
    bool writing = false, writerStop = false, writerFailed = false, mainHolds = false;
    std::string writerDetail;
    std::thread writer;

    sqlite3_stmt* putValue = nullptr;
    sqlite3_stmt* deleteValue = nullptr;
    sqlite3_stmt* clearValues = nullptr;
    sqlite3_stmt* putRecord = nullptr;
    sqlite3_stmt* deleteRecord = nullptr;
};

}  // namespace engine
