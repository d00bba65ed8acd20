#include "platform/store/sqlite_backend.h"

#include "platform/engine/log.h"

#include <sqlite3.h>

#include <unistd.h>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string_view>
#include <vector>

static const char* const createTableSql =
    "CREATE TABLE settings (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Codes that mean the bytes on disk are not a database we can use, as opposed to a busy lock, a full
// disk or an I/O error, where moving a perhaps healthy file aside would throw the player's data away.
static bool MeansCorrupt(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:  // exists (checked by the caller) but cannot be opened: unreadable
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

// Creating a file is the one sure test: as root, permission bits say nothing, and a read-only mount
// only shows on write.
static bool DirectoryWritable(const std::string& dir, std::string& reason) {
    std::string probe = (std::filesystem::path(dir) / ".settings-write-test-XXXXXX").string();
    int fd = mkstemp(probe.data());
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    close(fd);
    unlink(probe.c_str());
    return true;
}

static std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves the file and its companions to <file>.corrupt-<stamp>, never over an earlier one.
static bool MoveAside(const std::string& file, std::string& movedTo, std::string& reason) {
    namespace fs = std::filesystem;
    std::string base = file + ".corrupt-" + TimeStamp();
    movedTo = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(movedTo, ec)); ++n) movedTo = base + "-" + std::to_string(n);
    fs::rename(file, movedTo, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        std::string from = file + companion;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, movedTo + companion, ec);
        // A log left behind by the old file must never be replayed into the fresh one.
        if (ec) fs::remove(from, ec);
        if (ec) {
            reason = "cannot move or remove '" + from + "': " + ec.message();
            return false;
        }
    }
    return true;
}

// Runs a statement without results.
static int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs a statement and gives the first column of its rows as text.
static int Query(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A text value with its length, so embedded NULs survive.
static std::string Text(sqlite3_value* value) {
    const unsigned char* text = sqlite3_value_text(value);
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_value_bytes(value)) : "";
}

static std::string Joined(const std::vector<std::string>& items) {
    std::string joined;
    for (const std::string& item : items) joined += (joined.empty() ? "" : ", ") + item;
    return joined;
}

// A key or a text from the file for a log line: one short line of ASCII whatever the file holds,
// so a damaged file cannot break the line or the log's readers.
static std::string Printable(std::string_view text) {
    constexpr size_t shown = 64;
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text.substr(0, shown)) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
            continue;
        }
        out += "\\x";
        out += hex[c >> 4];
        out += hex[c & 0xf];
    }
    if (text.size() > shown) out += "...";
    return out;
}

// What a value from the file is, for a log line, read in its own storage class.
static std::string Describe(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            return "the integer " + std::to_string(sqlite3_value_int64(value));
        case SQLITE_FLOAT: {
            char text[32];
            std::snprintf(text, sizeof text, "%.9g", sqlite3_value_double(value));
            return std::string("the real ") + text;
        }
        case SQLITE_TEXT:
            return "the text '" + Printable(Text(value)) + "'";
        case SQLITE_BLOB:
            return "a blob of " + std::to_string(sqlite3_value_bytes(value)) + " byte(s)";
        default:
            return "null";
    }
}

// Reads a row's type and value exactly as the store writes them: the storage class the row's type
// is written with, and a number that fits. Nothing is coerced: the text 'seven' is no int 0, nor
// 99999999999 the int it would wrap to. False with what is wrong in `damage`.
static bool ReadValue(sqlite3_value* type, sqlite3_value* stored, StoreValue& value, std::string& damage) {
    auto damaged = [&](std::string what) {
        damage = std::move(what);
        return false;
    };
    if (sqlite3_value_type(type) != SQLITE_INTEGER) return damaged("has " + Describe(type) + " as its type");
    const int storageClass = sqlite3_value_type(stored);
    switch (const sqlite3_int64 number = sqlite3_value_int64(type)) {
        case static_cast<int>(StoreValue::Type::Int): {
            if (storageClass != SQLITE_INTEGER) return damaged("holds " + Describe(stored) + " where an int belongs");
            const sqlite3_int64 i = sqlite3_value_int64(stored);
            if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
                return damaged("holds " + Describe(stored) + ", outside the int range");
            value.type = StoreValue::Type::Int;
            value.i = static_cast<int>(i);
            return true;
        }
        case static_cast<int>(StoreValue::Type::Float): {
            value.type = StoreValue::Type::Float;
            // SQLite keeps a NaN as NULL.
            if (storageClass == SQLITE_NULL) {
                value.f = std::numeric_limits<float>::quiet_NaN();
                return true;
            }
            if (storageClass != SQLITE_FLOAT) return damaged("holds " + Describe(stored) + " where a float belongs");
            // Every float, infinities included, is a double; a finite one past the float range was
            // never written by the store, and converting it would be undefined.
            const double d = sqlite3_value_double(stored);
            if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
                return damaged("holds " + Describe(stored) + ", outside the float range");
            value.f = static_cast<float>(d);
            return true;
        }
        case static_cast<int>(StoreValue::Type::String):
            if (storageClass != SQLITE_TEXT) return damaged("holds " + Describe(stored) + " where a string belongs");
            value.type = StoreValue::Type::String;
            value.s = Text(stored);
            return true;
        default:
            return damaged("has the unknown type " + std::to_string(number));
    }
}

// Bitwise, so a write of -0.0 over 0.0 still reaches the file.
static bool SameValue(const StoreValue& a, const StoreValue& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
        case StoreValue::Type::Int:
            return a.i == b.i;
        case StoreValue::Type::Float:
            return std::bit_cast<unsigned>(a.f) == std::bit_cast<unsigned>(b.f);
        case StoreValue::Type::String:
            return a.s == b.s;
    }
    return false;
}

void SqliteBackend::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteBackend::SqliteBackend(std::string path) : path(std::move(path)) {}

std::unique_ptr<SqliteBackend> SqliteBackend::Open(const std::string& dataDir, std::string& error) {
    namespace fs = std::filesystem;
    if (dataDir.empty()) {
        error = "settings store: no data directory given";
        return nullptr;
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        error = "cannot create data directory '" + dataDir + "': " + ec.message();
        return nullptr;
    }
    if (std::string reason; !DirectoryWritable(dataDir, reason)) {
        error = "cannot write to data directory '" + dataDir + "': " + reason;
        return nullptr;
    }

    std::unique_ptr<SqliteBackend> store(new SqliteBackend((fs::path(dataDir) / "settings.db").string()));
    bool existed = fs::exists(fs::symlink_status(store->path, ec));
    std::string reason;
    Connection result = store->Connect(reason);
    if (result == Connection::Corrupt && existed) {
        std::string movedTo, moveError;
        if (!MoveAside(store->path, movedTo, moveError)) {
            error = "settings file '" + store->path + "' is unreadable or corrupt (" + reason +
                    ") and could not be moved aside: " + moveError;
            return nullptr;
        }
        Log::Error("settings file '" + store->path + "' is unreadable or corrupt (" + reason + "); moved it to '" +
                   movedTo + "' and started a fresh store");
        result = store->Connect(reason);
    }
    if (result != Connection::Ok) {
        error = "cannot open settings file '" + store->path + "': " + reason;
        return nullptr;
    }
    return store;
}

SqliteBackend::~SqliteBackend() {
    if (!db) return;
    if (!Commit()) Log::Error("settings store: the last changes could not be saved to '" + path + "'");
    Disconnect();
}

SqliteBackend::Connection SqliteBackend::Connect(std::string& reason) {
    Disconnect();
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        Disconnect();
        return MeansCorrupt(code) ? Connection::Corrupt : Connection::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    // Until the file has proved to be ours, closing must not checkpoint: that would write into a
    // damaged file and delete its log before both are moved aside.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another running copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db, 1000);
    if (sqlite3_db_readonly(db, "main") == 1) {
        reason = "the file is read-only";
        Disconnect();
        return Connection::Failed;
    }

    std::vector<std::string> check;
    if ((rc = Query(db, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc);
    if (check.size() != 1 || check[0] != "ok") {
        reason = "integrity check failed: " + (check.empty() ? std::string("no answer") : check[0]);
        Disconnect();
        return Connection::Corrupt;
    }
    bool empty = false;
    if (Connection schema = CheckSchema(empty, reason); schema != Connection::Ok) {
        Disconnect();
        return schema;
    }
    if (Connection load = empty ? Connection::Ok : Load(reason); load != Connection::Ok) {
        Disconnect();
        return load;
    }

    // Ours: from here on the connection may write. A frame waits only briefly for a lock held
    // elsewhere; its writes stay queued for the next frame.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db, 20);
    std::vector<std::string> mode;
    if ((rc = Query(db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc);
    if (mode.empty() || mode[0] != "wal")
        Log::Warning("settings store: '" + path + "' cannot use WAL mode here; using " +
                     (mode.empty() ? std::string("the default journal") : mode[0]));
    // In WAL mode this still never leaves half a commit on disk; a power cut loses at most the latest ones.
    if ((rc = Exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    if (empty && (rc = Exec(db, createTableSql)) != SQLITE_OK) return fail(rc);

    bool prepared = Prepare(begin, "BEGIN IMMEDIATE") && Prepare(commit, "COMMIT") && Prepare(rollback, "ROLLBACK") &&
                    Prepare(upsert,
                            "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value") &&
                    Prepare(erase, "DELETE FROM settings WHERE key = ?1") && Prepare(eraseAll, "DELETE FROM settings");
    if (!prepared) return fail(sqlite3_errcode(db));
    // Said once, now that the file is in use: a damaged value is left out, not the file moved aside.
    for (const std::string& damage : damageReport) Log::Error("settings file '" + path + "': " + damage);
    damageReport.clear();
    return Connection::Ok;
}

// Ours holds exactly the one table with our columns and nothing else: another table, an index, a
// view or a trigger belongs to some other program and would act on our reads and writes. A database
// with no objects at all is a file that was created but never written, and gets the table.
SqliteBackend::Connection SqliteBackend::CheckSchema(bool& empty, std::string& reason) {
    std::vector<std::string> objects;
    int rc = Query(db, "SELECT type || ' ' || quote(name) FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                   objects);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return MeansCorrupt(rc) ? Connection::Corrupt : Connection::Failed;
    }
    empty = objects.empty();
    if (empty) return Connection::Ok;
    if (objects != std::vector<std::string>{"table 'settings'"}) {
        reason = "not a settings store: it holds " + Joined(objects);
        return Connection::Corrupt;
    }
    // The declared types decide what SQLite turns a written value into (a value column declared
    // INTEGER would hand back 2.0 as the integer 2), so our names with other types are not ours
    // either. Case does not change a type's meaning.
    std::vector<std::string> columns;
    if ((rc = Query(db, "SELECT name || ' ' || upper(type) || ' ' || pk FROM pragma_table_info('settings') ORDER BY cid",
                    columns)) != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return MeansCorrupt(rc) ? Connection::Corrupt : Connection::Failed;
    }
    if (columns != std::vector<std::string>{"key TEXT 1", "type INTEGER 0", "value  0"}) {
        reason = "the settings table has the wrong columns (name, declared type, place in the primary key: " +
                 Joined(columns) + "; expected key TEXT 1, type INTEGER 0, value 0)";
        return Connection::Corrupt;
    }
    return Connection::Ok;
}

SqliteBackend::Connection SqliteBackend::Load(std::string& reason) {
    Statement select;
    if (!Prepare(select, "SELECT key, type, value FROM settings")) {
        reason = lastError;
        return MeansCorrupt(sqlite3_errcode(db)) ? Connection::Corrupt : Connection::Failed;
    }
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        // The row's values, read without a lock each (the connection is only ever used on one thread).
        sqlite3_value* key = sqlite3_column_value(select.get(), 0);
        sqlite3_value* type = sqlite3_column_value(select.get(), 1);
        sqlite3_value* stored = sqlite3_column_value(select.get(), 2);
        // Only a text key is one the game can ask for; a null or blob key (which only another
        // program can write) names none of ours.
        if (sqlite3_value_type(key) != SQLITE_TEXT) {
            damageReport.push_back("a row whose key is " + Describe(key) + " is not one of ours; it is ignored");
            continue;
        }
        std::string name = Text(key);
        StoreValue value;
        if (std::string damage; !ReadValue(type, stored, value, damage)) {
            damageReport.push_back("key '" + Printable(name) + "' " + damage +
                                   "; it reads as missing, the caller's default, until the game writes it");
            damaged.insert(std::move(name));
            continue;
        }
        cache.Set(name, value);
    }
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        return MeansCorrupt(rc) ? Connection::Corrupt : Connection::Failed;
    }
    return Connection::Ok;
}

bool SqliteBackend::Prepare(Statement& statement, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    if (rc != SQLITE_OK) lastError = sqlite3_errmsg(db);
    return rc == SQLITE_OK;
}

void SqliteBackend::Disconnect() {
    for (Statement* statement : {&begin, &commit, &rollback, &upsert, &erase, &eraseAll}) statement->reset();
    sqlite3_close(db);
    db = nullptr;
    cache.DeleteAll();
    damaged.clear();
    damageReport.clear();
}

const StoreValue* SqliteBackend::Find(const std::string& key) const { return cache.Find(key); }

bool SqliteBackend::IsDamaged(const std::string& key) const { return damaged.count(key) != 0; }

void SqliteBackend::Set(const std::string& key, const StoreValue& value) {
    // Unchanged values cost nothing; callers rewrite whole groups of keys when one of them changes.
    if (const StoreValue* old = cache.Find(key); old && SameValue(*old, value)) return;
    cache.Set(key, value);
    pending.insert_or_assign(key, value);
    if (!damaged.empty()) damaged.erase(key);
}

void SqliteBackend::DeleteKey(const std::string& key) {
    // A damaged row is not in the cache, but deleting its key still deletes it.
    if (!cache.Find(key) && !damaged.erase(key)) return;
    cache.DeleteKey(key);
    pending.insert_or_assign(key, std::nullopt);
}

void SqliteBackend::DeleteAll() {
    cache.DeleteAll();
    damaged.clear();
    pending.clear();
    deleteAllPending = true;
}

bool SqliteBackend::Commit() {
    if (!deleteAllPending && pending.empty()) return true;
    if (!WritePending()) {
        if (!sqlite3_get_autocommit(db)) Run(rollback.get());
        if (!commitFailing)
            Log::Error("settings store: cannot save to '" + path + "' (" + lastError + "); retrying every frame");
        commitFailing = true;
        return false;
    }
    if (commitFailing) Log::Info("settings store: saving to '" + path + "' works again");
    commitFailing = false;
    deleteAllPending = false;
    pending.clear();
    return true;
}

bool SqliteBackend::WritePending() {
    if (!Run(begin.get()) || (deleteAllPending && !Run(eraseAll.get()))) return false;
    for (const auto& [key, value] : pending) {
        sqlite3_stmt* statement = value ? upsert.get() : erase.get();
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            sqlite3_bind_int(statement, 2, static_cast<int>(value->type));
            switch (value->type) {
                case StoreValue::Type::Int:
                    sqlite3_bind_int(statement, 3, value->i);
                    break;
                case StoreValue::Type::Float:
                    sqlite3_bind_double(statement, 3, value->f);
                    break;
                case StoreValue::Type::String:
                    sqlite3_bind_text(statement, 3, value->s.data(), static_cast<int>(value->s.size()), SQLITE_STATIC);
                    break;
            }
        }
        bool ok = Run(statement);
        sqlite3_clear_bindings(statement);
        if (!ok) return false;
    }
    return Run(commit.get());
}

// Steps a cached statement to its end and readies it for the next use.
bool SqliteBackend::Run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) lastError = sqlite3_errmsg(db);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

const std::string& SqliteBackend::Path() const { return path; }
