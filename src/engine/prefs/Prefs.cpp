/*
 * Stores typed preferences and named record tables in memory, backed by an SQLite file. Open loads
 * the file into maps; getters and setters work on those maps, and setters also note what changed.
 * TakeChanges turns the notes into a batch, which Commit writes on the calling thread and
 * CommitInBackground hands to a writer thread. The two threads share the queue and its flags under
 * writerMutex and take turns on the database connection. Close commits, stops the writer and
 * empties the maps; when no file could be opened, values live in memory only.
 */
#include "engine/prefs/Prefs.h"

#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int KindInt = 0;
constexpr int KindString = 1;
constexpr std::size_t MaxTableName = 64;

// IF NOT EXISTS leaves an existing table untouched whatever its columns, so HasOwnLayout compares
// the result afterwards; a change here needs the same change there. The value column of prefs has
// no declared type, which lets SQLite keep integers as integers and text as text.
constexpr const char* SchemaSql =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, value NOT NULL)"
    " WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS records(tbl TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
    " PRIMARY KEY(tbl, key)) WITHOUT ROWID;";

// Ties a prepared statement to a scope, so early returns finalize it too. After a failed prepare
// stmt is null, which sqlite3_finalize accepts.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int rc = SQLITE_OK;
    sqlite3_stmt* stmt = nullptr;
};

// The text is fetched before its length, because fetching may convert the value and the byte count
// must be that of the converted text. SQL NULL becomes an empty string.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

// SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the string must stay alive
// and unchanged until Run has finished with the statement.
void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Steps a statement that returns no rows and readies it for the next use.
int Run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    // The bindings point into the caller's strings, which may be gone by the next use.
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Looks for an unused name because a rename would replace an existing file. A second file set
// aside within the same second gets "-1" after the time stamp, the next one "-2".
std::string AsideName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path + ".corrupt-" + stamp;
    std::string candidate = base;
    std::error_code ec;
    for (int n = 1; fs::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

// On failure the file stays where it was and the reason is in error.
bool MoveAside(const std::string& path, std::string* aside, std::string* error) {
    *aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, *aside, ec);
    if (ec) *error = ec.message();
    return !ec;
}

// A range key ending in '*' matches by prefix: "level_*" compares six characters and so covers
// "level_3" but not "lev". The first match wins, so an exact key must stand before a wildcard that
// also covers it.
const Prefs::IntRange* RangeOf(const std::vector<Prefs::IntRange>& ranges, const std::string& key) {
    for (const Prefs::IntRange& r : ranges) {
        bool prefix = !r.key.empty() && r.key.back() == '*';
        if (prefix ? key.compare(0, r.key.size() - 1, r.key, 0, r.key.size() - 1) == 0 : key == r.key)
            return &r;
    }
    return nullptr;
}

// Why an existing path cannot be the save, or empty when it can (or is absent).
std::string NotARegularFile(const std::string& path) {
    struct stat st {};
    // lstat describes a link itself, where stat would describe its target. A failure of any kind
    // gives an empty answer and leaves it to the later open to report the trouble.
    if (::lstat(path.c_str(), &st) != 0) return {};
    if (S_ISLNK(st.st_mode)) return "is a symbolic link";
    if (S_ISDIR(st.st_mode)) return "is a folder";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    return {};
}

// Tries HOME, then the user database, and settles for the current folder if neither gives a path.
std::string HomeDir() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

}  // namespace

// Close also joins the writer thread; destroying a std::thread that is still joinable would
// terminate the program.
Prefs::~Prefs() {
    Close();
}

Prefs& Prefs::Global() {
    static Prefs global;
    return global;
}

// A folder that cannot be created only causes a warning; the path is returned all the same and
// Open meets the problem again.
std::string Prefs::DefaultDataDir() {
    // Relative values are invalid for XDG variables and are ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base = (xdg && xdg[0] == '/') ? std::string(xdg) : HomeDir() + "/.local/share";
    std::string dir = base + "/hilt";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Warn("cannot create data folder ", dir, ": ", ec.message());
    return dir;
}

// Accepts ASCII letters, digits and '_' in any position, so "2nd_run" passes while "high-score"
// and the empty name do not.
bool Prefs::IsValidTableName(std::string_view table) {
    if (table.empty() || table.size() > MaxTableName) return false;
    for (char c : table) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Returns false when no file is attached. The object remains usable then: db is null, setters
// still change the maps, and Commit drops the noted changes without writing.
bool Prefs::Open(const std::string& dbPath, std::string* error) {
    Close();
    path = dbPath;
    auto refuse = [&](const std::string& message) {
        Log::Error(message);
        if (error) *error = message;
        ForgetAll();
        return false;
    };
    fs::path parent = fs::path(dbPath).parent_path();
    std::error_code ec;
    if (!parent.empty() && !fs::exists(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec)
            return refuse("cannot create folder " + parent.string() + " for preferences: " + ec.message());
    }

    // SQLite would follow a link and write its journal beside the target
    // (a link to /dev/null once made /dev/null-journal).
    if (std::string why = NotARegularFile(dbPath); !why.empty())
        return refuse("preferences file " + dbPath + " " + why +
                      "; not opened, progress will not be saved this run");

    // A corrupt file is moved away and one more attempt is made, which creates a new file at the
    // free path. A second Corrupt is not handled in the same way again but reported by the switch
    // below.
    std::string detail;
    Outcome outcome = Attach(&detail);
    if (outcome == Outcome::Corrupt) {
        std::string aside;
        std::string moveError;
        if (!MoveAside(dbPath, &aside, &moveError))
            return refuse("preferences file " + dbPath + " is corrupt (" + detail +
                          ") and could not be moved aside (" + moveError + "); not opened");
        Log::Error("preferences file ", dbPath, " is corrupt (", detail, "); moved to ", aside,
                   "; starting fresh");
        outcome = Attach(&detail);
    }
    switch (outcome) {
        case Outcome::Ok:
            return true;
        case Outcome::Locked:
            return refuse("preferences file " + dbPath + " is in use by another process (" + detail +
                          "); not opened, the file is left as it is");
        case Outcome::Newer:
            return refuse("preferences file " + dbPath + " was written by a newer version of the game (" +
                          detail + "); not opened, the file is left as it is");
        case Outcome::Corrupt:
            return refuse("preferences file " + dbPath + " is unreadable (" + detail + ")");
        case Outcome::ReadOnly:
            return refuse("preferences file " + dbPath +
                          " cannot be written (read-only); not opened, progress will not be saved this run");
        case Outcome::Failed:
            break;
    }
    return refuse("cannot open preferences file " + dbPath + ": " + detail);
}

// Opens, locks, checks and loads the file. From BEGIN EXCLUSIVE to COMMIT everything happens in
// one transaction, so a return in between closes the connection and SQLite rolls back what was
// done, leaving a refused file's contents unchanged.
Prefs::Outcome Prefs::Attach(std::string* detail) {
    ForgetAll();
    auto classify = [](int rc) {
        // The low byte holds the primary result code; extended codes add detail above it.
        // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, which is SQLITE_BUSY.
        switch (rc & 0xff) {
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                return Outcome::Locked;
            case SQLITE_NOTADB:
            case SQLITE_CORRUPT:
                return Outcome::Corrupt;
            default:
                return Outcome::Failed;
        }
    };
    // The message is copied before Detach, since it belongs to the connection that Detach closes.
    // A failed sqlite3_open_v2 usually leaves a handle as well, and that has to be closed too.
    auto fail = [&](int rc) {
        *detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        Detach();
        ForgetAll();
        return classify(rc);
    };

    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db, 1);
    // SQLite falls back to read-only access when the system denies writing, and the open still
    // succeeds, so this has to be asked.
    if (sqlite3_db_readonly(db, "main") == 1) {
        Detach();
        return Outcome::ReadOnly;
    }
    // Waits this long for another process to let go of the file before the attempt counts as
    // Locked.
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // Exclusive mode keeps the file locked until Close: a second copy of the
    // game would otherwise overwrite this one's progress from its own cache.
    if ((rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    if ((rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);

    int version = 0;
    {
        Statement read(db, "PRAGMA user_version");
        if (read.rc != SQLITE_OK) return fail(read.rc);
        rc = sqlite3_step(read.stmt);
        if (rc != SQLITE_ROW) return fail(rc);
        version = sqlite3_column_int(read.stmt, 0);
    }
    // Compared before anything is written, so a file from a newer schema is left alone. A newly
    // created database reports 0.
    if (version > SchemaVersion) {
        *detail =
            "schema " + std::to_string(version) + ", this build reads up to " + std::to_string(SchemaVersion);
        Detach();
        return Outcome::Newer;
    }
    {
        Statement check(db, "PRAGMA quick_check");
        if (check.rc != SQLITE_OK) return fail(check.rc);
        std::string problem;
        // A healthy database yields the single row "ok"; otherwise the rows describe problems, of
        // which the first is kept for the message.
        while ((rc = sqlite3_step(check.stmt)) == SQLITE_ROW) {
            std::string line = ColumnText(check.stmt, 0);
            if (line != "ok" && problem.empty()) problem = line;
        }
        if (rc != SQLITE_DONE) return fail(rc);
        if (!problem.empty()) {
            *detail = "integrity check: " + problem;
            Detach();
            return Outcome::Corrupt;
        }
    }
    if ((rc = sqlite3_exec(db, SchemaSql, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    if (!HasOwnLayout(detail)) {
        Detach();
        return Outcome::Corrupt;
    }
    if (version < SchemaVersion) {
        std::string setVersion = "PRAGMA user_version=" + std::to_string(SchemaVersion);
        if ((rc = sqlite3_exec(db, setVersion.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK)
            return fail(rc);
    }
    // Load may have filled part of the maps before it failed, hence ForgetAll.
    if (Outcome loaded = Load(detail); loaded != Outcome::Ok) {
        Detach();
        ForgetAll();
        return loaded;
    }
    if ((rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    if (!Prepare(detail)) {
        Detach();
        ForgetAll();
        return Outcome::Failed;
    }
    return Outcome::Ok;
}

// SQLite stores the text of CREATE TABLE without IF NOT EXISTS, so these strings differ from
// SchemaSql in that alone. The comparison is exact, down to the spaces. ORDER BY makes "prefs" row
// 0 and "records" row 1, and a further table, index or view of any other name makes the file
// foreign.
bool Prefs::HasOwnLayout(std::string* detail) {
    // Tables of these names laid out otherwise (no primary key, other
    // columns) would take every commit as a new row: such a file is foreign.
    Statement rows(db, "SELECT name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name");
    if (rows.rc != SQLITE_OK) {
        *detail = std::string("unexpected layout: ") + sqlite3_errmsg(db);
        return false;
    }
    const std::string expected[2][2] = {{"prefs",
                                         "CREATE TABLE prefs(key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT "
                                         "NULL, value NOT NULL) WITHOUT ROWID"},
                                        {"records",
                                         "CREATE TABLE records(tbl TEXT NOT NULL, key TEXT NOT NULL, value "
                                         "TEXT NOT NULL, PRIMARY KEY(tbl, key)) "
                                         "WITHOUT ROWID"}};
    size_t i = 0;
    while (sqlite3_step(rows.stmt) == SQLITE_ROW) {
        std::string name = ColumnText(rows.stmt, 0), sql = ColumnText(rows.stmt, 1);
        // The count is tested first, as it guards the index into expected.
        if (i >= 2 || name != expected[i][0] || sql != expected[i][1]) {
            *detail = "unexpected layout: '" + name + "' is not this game's";
            return false;
        }
        ++i;
    }
    if (i != 2) {
        *detail = "unexpected layout: tables missing";
        return false;
    }
    return true;
}

// Bad single entries are skipped and the rest still loads; only a failing query or a damaged file
// ends the load.
Prefs::Outcome Prefs::Load(std::string* detail) {
    int skipped = 0;
    {
        Statement rows(db, "SELECT key, kind, value FROM prefs");
        if (rows.rc != SQLITE_OK) {
            *detail = std::string("unexpected layout: ") + sqlite3_errmsg(db);
            return Outcome::Corrupt;
        }
        int rc;
        while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
            Value value;
            int kind = sqlite3_column_int(rows.stmt, 1);
            if (kind == KindInt) {
                // Read as 64 bits so that 2147483648 is seen to be out of range;
                // sqlite3_column_int would cut it to -2147483648.
                sqlite3_int64 n = sqlite3_column_int64(rows.stmt, 2);
                if (sqlite3_column_type(rows.stmt, 2) != SQLITE_INTEGER || n < INT32_MIN || n > INT32_MAX) {
                    Log::Error("preferences file ", path, ": '", ColumnText(rows.stmt, 0).substr(0, 64),
                               "' holds ", ColumnText(rows.stmt, 2).substr(0, 32),
                               ", not a 32-bit whole number; read as absent");
                    continue;
                }
                const std::string key = ColumnText(rows.stmt, 0);
                // The key then looks missing, so GetInt returns the caller's default. The row
                // stays in the file until a new value is set, which replaces it.
                if (const IntRange* r = RangeOf(intRanges, key); r && (n < r->min || n > r->max)) {
                    Log::Error("preferences file ", path, ": '", key.substr(0, 64), "' holds ", n,
                               ", outside ", r->min, " to ", r->max, "; read as absent");
                    continue;
                }
                value.number = static_cast<int32_t>(n);
            } else if (kind == KindString) {
                value.isString = true;
                value.text = ColumnText(rows.stmt, 2);
            } else {
                // Counted for one warning at the end instead of a message for each row.
                ++skipped;
                continue;
            }
            values[ColumnText(rows.stmt, 0)] = std::move(value);
        }
        if (rc != SQLITE_DONE) {
            *detail = sqlite3_errmsg(db);
            // The difference matters to Open: Corrupt gets the file moved aside, Failed leaves it
            // in place.
            return (rc & 0xff) == SQLITE_CORRUPT ? Outcome::Corrupt : Outcome::Failed;
        }
    }
    {
        Statement rows(db, "SELECT tbl, key, value FROM records");
        if (rows.rc != SQLITE_OK) {
            *detail = std::string("unexpected layout: ") + sqlite3_errmsg(db);
            return Outcome::Corrupt;
        }
        int rc;
        while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW)
            records[ColumnText(rows.stmt, 0)][ColumnText(rows.stmt, 1)] = ColumnText(rows.stmt, 2);
        if (rc != SQLITE_DONE) {
            *detail = sqlite3_errmsg(db);
            return (rc & 0xff) == SQLITE_CORRUPT ? Outcome::Corrupt : Outcome::Failed;
        }
    }
    if (skipped > 0)
        Log::Warn("preferences file ", path, ": ", skipped, " entries of an unknown kind ignored");
    return Outcome::Ok;
}

// Fills the statement members that WriteBatches reuses for each write. If one fails, those already
// prepared are finalized by the caller's Detach.
bool Prefs::Prepare(std::string* detail) {
    struct {
        sqlite3_stmt** target;
        const char* sql;
    } statements[] = {
        {&putValue, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
        {&deleteValue, "DELETE FROM prefs WHERE key = ?1"},
        {&clearValues, "DELETE FROM prefs"},
        {&putRecord, "INSERT OR REPLACE INTO records(tbl, key, value) VALUES(?1, ?2, ?3)"},
        {&deleteRecord, "DELETE FROM records WHERE tbl = ?1 AND key = ?2"},
    };
    for (auto& s : statements) {
        if (sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr) != SQLITE_OK) {
            *detail = sqlite3_errmsg(db);
            return false;
        }
    }
    return true;
}

// The maps are emptied even if the final Commit fails, so changes it could not write end here.
void Prefs::Close() {
    if (db) {
        Commit();
        Detach();
    }
    ForgetAll();
}

// The writer is stopped first because it uses both the statements and the connection. Pointers are
// reset to null, so a second call finds nothing left to release.
void Prefs::Detach() {
    StopWriter();
    for (sqlite3_stmt** stmt : {&putValue, &deleteValue, &clearValues, &putRecord, &deleteRecord}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    // Attach can get here while a local Statement is still open. close_v2 then puts off the actual
    // closing until that statement is finalized, where sqlite3_close would refuse.
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

// With the writer joined no other thread uses the queue, so it is cleared without the lock. The
// connection and the path are left alone.
void Prefs::ForgetAll() {
    StopWriter();
    queued.clear();
    values.clear();
    dirtyKeys.clear();
    clearPending = false;
    records.clear();
    dirtyRecords.clear();
    commitFailing = false;
}

// There is no conversion between kinds: a key that holds a string gives the default, just as a
// missing key does.
int32_t Prefs::GetInt(const std::string& key, int32_t def) const {
    auto it = values.find(key);
    return it != values.end() && !it->second.isString ? it->second.number : def;
}

void Prefs::SetInt(const std::string& key, int32_t value) {
    auto [it, added] = values.try_emplace(key);
    Value& slot = it->second;
    // Setting the same value again causes no write. The test of added is needed because a new slot
    // may happen to equal the value and must still be saved.
    if (!added && !slot.isString && slot.number == value) return;
    slot.isString = false;
    slot.number = value;
    slot.text.clear();
    dirtyKeys.insert(key);
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
    auto it = values.find(key);
    return it != values.end() && it->second.isString ? it->second.text : def;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    auto [it, added] = values.try_emplace(key);
    Value& slot = it->second;
    if (!added && slot.isString && slot.text == value) return;
    slot.isString = true;
    slot.number = 0;
    slot.text = value;
    dirtyKeys.insert(key);
}

bool Prefs::HasKey(const std::string& key) const {
    return values.count(key) != 0;
}

// A key that is noted as dirty but absent from values is how TakeChanges recognises a deletion.
void Prefs::DeleteKey(const std::string& key) {
    if (values.erase(key) != 0) dirtyKeys.insert(key);
}

// Earlier notes are dropped because the clear covers them. SetInt("a"), DeleteAll, SetInt("b")
// gives a batch that empties the prefs table and then writes b. Records are not touched.
void Prefs::DeleteAll() {
    values.clear();
    dirtyKeys.clear();
    clearPending = true;
}

// After a refusal getters answer as for a missing record, and setters change nothing.
bool Prefs::CheckTable(const std::string& table) const {
    if (IsValidTableName(table)) return true;
    Log::Error("record table name \"", table, "\" is not an identifier (letters, digits, '_'); ignored");
    return false;
}

std::string Prefs::GetRecord(const std::string& table, const std::string& key) const {
    if (!CheckTable(table)) return {};
    auto t = records.find(table);
    if (t == records.end()) return {};
    auto it = t->second.find(key);
    return it != t->second.end() ? it->second : std::string();
}

bool Prefs::HasRecord(const std::string& table, const std::string& key) const {
    if (!CheckTable(table)) return false;
    auto t = records.find(table);
    return t != records.end() && t->second.count(key) != 0;
}

void Prefs::SetRecord(const std::string& table, const std::string& key, const std::string& value) {
    if (!CheckTable(table)) return;
    // try_emplace leaves an existing value as it is, so old and new can still be compared below.
    auto [it, added] = records[table].try_emplace(key, value);
    if (!added) {
        if (it->second == value) return;
        it->second = value;
    }
    dirtyRecords.emplace(table, key);
}

void Prefs::DeleteRecord(const std::string& table, const std::string& key) {
    if (!CheckTable(table)) return;
    auto t = records.find(table);
    if (t != records.end() && t->second.erase(key) != 0) dirtyRecords.emplace(table, key);
}

// Returns a copy, so the caller can change records while going through the result.
std::vector<std::pair<std::string, std::string>> Prefs::Records(const std::string& table) const {
    if (!CheckTable(table)) return {};
    auto t = records.find(table);
    if (t == records.end()) return {};
    return {t->second.begin(), t->second.end()};
}

// The maps and notes belong to the calling thread and are read without the lock; the queue and the
// writing flag are shared and need it. Batches given to the writer count as pending until they are
// written, including those it failed on.
bool Prefs::HasPendingWrites() const {
    if (clearPending || !dirtyKeys.empty() || !dirtyRecords.empty()) return true;
    std::lock_guard<std::mutex> lock(writerMutex);
    return !queued.empty() || writing;
}

// Takes the values as they are now, so a key set three times since the last call is written once.
// An empty optional stands for a deletion. The batch holds copies, which spares the writer from
// reading the maps.
Prefs::Batch Prefs::TakeChanges() {
    Batch b;
    b.clear = clearPending;
    b.values.reserve(dirtyKeys.size());
    for (const std::string& key : dirtyKeys) {
        auto it = values.find(key);
        b.values.emplace_back(key, it == values.end() ? std::nullopt : std::optional<Value>(it->second));
    }
    for (const auto& [table, key] : dirtyRecords) {
        std::optional<std::string> value;
        if (auto t = records.find(table); t != records.end())
            if (auto it = t->second.find(key); it != t->second.end()) value = it->second;
        b.records.emplace_back(table, key, std::move(value));
    }
    dirtyKeys.clear();
    dirtyRecords.clear();
    clearPending = false;
    return b;
}

// Normally lets the writer empty the queue, so that older batches reach the file first. Without a
// running thread nobody would empty it, so there is nothing to wait for. The caller must hold the
// lock.
void Prefs::WaitForWriter(std::unique_lock<std::mutex>& lock) {
    // A writer that is failing holds its batches without trying: they are ours now.
    writerIdle.wait(lock, [&] { return !writing && (queued.empty() || writerFailed || !writer.joinable()); });
}

// Logs changes of state only: success, failure, failure, success gives one error and one message
// of recovery.
bool Prefs::NoteWriteOutcome(bool ok, const std::string& detail) {
    if (!ok) {
        if (!commitFailing) Log::Error("cannot save preferences to ", path, " (", detail, "); will retry");
        commitFailing = true;
        return false;
    }
    if (commitFailing) Log::Info("preferences saved to ", path, " again");
    commitFailing = false;
    return true;
}

bool Prefs::Commit() {
    if (!HasPendingWrites()) return true;
    // With no file the notes are thrown away and this counts as success; the values themselves
    // stay readable in memory.
    if (!db) {
        dirtyKeys.clear();
        dirtyRecords.clear();
        clearPending = false;
        std::lock_guard<std::mutex> lock(writerMutex);
        queued.clear();
        return true;
    }
    std::unique_lock<std::mutex> lock(writerMutex);
    WaitForWriter(lock);
    // Appended behind batches the writer left over, so newer values are applied after older ones.
    if (clearPending || !dirtyKeys.empty() || !dirtyRecords.empty()) queued.push_back(TakeChanges());
    // The writer has emptied the queue while this waited, so its result is the one to return.
    if (queued.empty()) return NoteWriteOutcome(!writerFailed, writerDetail);
    // Keeps the writer off the connection and the statements while the lock is released for the
    // slow disk work.
    mainHolds = true;
    std::deque<Batch> batches;
    batches.swap(queued);
    lock.unlock();
    std::string detail;
    bool ok = WriteBatches(batches, &detail);
    lock.lock();
    mainHolds = false;
    if (!ok) {
        // Kept, ahead of anything queued meanwhile, for the next try.
        for (auto it = batches.rbegin(); it != batches.rend(); ++it) queued.push_front(std::move(*it));
    }
    // The result of this attempt replaces the writer's. If batches went back to the queue, the
    // wake-up below lets a running writer try them at once.
    writerFailed = false;
    lock.unlock();
    writerWake.notify_all();
    return NoteWriteOutcome(ok, detail);
}

// Returns without waiting for the disk. A failure in the writer therefore shows in the log on a
// later call, not on the one that queued the change.
void Prefs::CommitInBackground() {
    bool pending = clearPending || !dirtyKeys.empty() || !dirtyRecords.empty();
    std::unique_lock<std::mutex> lock(writerMutex);
    if (writerFailed != commitFailing) {
        // What the writer found is reported here, on the caller's thread.
        bool failed = writerFailed;
        std::string detail = writerDetail;
        // Released for the logging, so the writer is not held up by it.
        lock.unlock();
        NoteWriteOutcome(!failed, detail);
        lock.lock();
    }
    if (!pending) return;
    if (!db) {
        // Commit takes the same mutex, and locking it twice from one thread would hang.
        lock.unlock();
        Commit();
        return;
    }
    queued.push_back(TakeChanges());
    // The thread starts with the first background commit and then serves later ones. It cannot
    // pass its first lock until this function releases the mutex.
    if (!writer.joinable()) {
        writerStop = false;
        writer = std::thread([this] { WriterLoop(); });
    }
    lock.unlock();
    writerWake.notify_all();
}

void Prefs::WriterLoop() {
    constexpr auto kRetry = std::chrono::milliseconds(200);
    std::unique_lock<std::mutex> lock(writerMutex);
    while (true) {
        // After a failure it waits out the retry time, and new batches do not cut that short; only
        // a stop does. Otherwise it sleeps until there is a queue it may take.
        if (writerFailed)
            writerWake.wait_for(lock, kRetry, [&] { return writerStop; });
        else
            writerWake.wait(lock, [&] { return writerStop || (!queued.empty() && !mainHolds); });
        if (writerStop) break;
        // Commit has taken the batches or is writing them now, so there is nothing to retry and
        // the normal wait applies again.
        if (queued.empty() || mainHolds) {
            writerFailed = false;
            continue;
        }
        std::deque<Batch> batches;
        batches.swap(queued);
        // Set before the lock is released. The queue already looks empty, and without the flag
        // WaitForWriter would take the work as done.
        writing = true;
        lock.unlock();
        std::string detail;
        bool ok = WriteBatches(batches, &detail);
        lock.lock();
        writing = false;
        if (!ok) {
            // Put back from last to first: with A and B taken, B goes to the front and then A, so
            // the queue reads A, B again, ahead of newer batches.
            for (auto it = batches.rbegin(); it != batches.rend(); ++it) queued.push_front(std::move(*it));
            writerDetail = detail;
        }
        writerFailed = !ok;
        writerIdle.notify_all();
    }
    writerIdle.notify_all();
}

// Batches still queued are not written; Close calls Commit beforehand for that reason. Does
// nothing if no thread is running.
void Prefs::StopWriter() {
    {
        std::lock_guard<std::mutex> lock(writerMutex);
        if (!writer.joinable()) return;
        writerStop = true;
    }
    writerWake.notify_all();
    // Joined without the lock, because the writer needs the mutex to see writerStop and leave its
    // loop.
    writer.join();
    std::lock_guard<std::mutex> lock(writerMutex);
    // Reset so that CommitInBackground can start a new thread later.
    writerStop = false;
    writerFailed = false;
}

// Writes the batches, oldest first, in one transaction: either they all reach the file or none
// does, which is why callers can put the whole set back after a failure. The caller must have the
// connection to itself, through mainHolds or writing.
bool Prefs::WriteBatches(const std::deque<Batch>& batches, std::string* detail) {
    // Copies the message at once, since the rollback that follows would replace it.
    auto failed = [&](int rc) {
        if (rc == SQLITE_OK) return false;
        *detail = sqlite3_errmsg(db);
        return true;
    };
    auto rollback = [&] {
        // Some errors, such as a full disk, make SQLite roll back by itself, and a failed BEGIN
        // opens no transaction. Autocommit is on in those cases and a ROLLBACK would be an error.
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (failed(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr))) return rollback();
    for (const Batch& b : batches) {
        // Comes before the batch's values, which were set after the DeleteAll and must survive it.
        if (b.clear && failed(Run(clearValues))) return rollback();
        for (const auto& [key, value] : b.values) {
            // The delete statement has only the key as a parameter, so kind and value are bound
            // only when there is a value.
            sqlite3_stmt* stmt = value ? putValue : deleteValue;
            BindText(stmt, 1, key);
            if (value) {
                sqlite3_bind_int(stmt, 2, value->isString ? KindString : KindInt);
                if (value->isString)
                    BindText(stmt, 3, value->text);
                else
                    sqlite3_bind_int(stmt, 3, value->number);
            }
            if (failed(Run(stmt))) return rollback();
        }
        for (const auto& [table, key, value] : b.records) {
            sqlite3_stmt* stmt = value ? putRecord : deleteRecord;
            BindText(stmt, 1, table);
            BindText(stmt, 2, key);
            if (value) BindText(stmt, 3, *value);
            if (failed(Run(stmt))) return rollback();
        }
    }
    // A COMMIT that fails can leave the transaction open, so it needs the rollback as well.
    if (failed(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr))) return rollback();
    return true;
}

}  // namespace engine
