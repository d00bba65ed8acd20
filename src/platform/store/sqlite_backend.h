#pragma once
// The game's settings store on disk: one SQLite table in WAL mode in <dataDir>/settings.db. The app
// opens it at start-up and hands it to SettingsStore; it lives until the app quits. Reads come from a
// copy of every key loaded at open; writes are queued and reach the file as one transaction per Commit.
// A row whose value is not what its type says (an int row holding text, or a number past its type's
// range) is not loaded: its key reads as missing, one error line at open names it, and the row stays
// on disk as it is until the game writes or deletes that key.

#include "platform/store/memory_backend.h"
#include "platform/store/settings_backend.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class SqliteBackend : public SettingsBackend {
public:
    // Creates dataDir (with its parents) if missing and opens or creates the store in it. A settings
    // file that cannot be read as ours (damaged, or not our one table with our columns and their
    // declared types) is moved aside with a time stamp and a fresh store started.
    // Returns null with the reason in `error` when the directory or the file cannot be used at all.
    static std::unique_ptr<SqliteBackend> Open(const std::string& dataDir, std::string& error);
    // Commits what is still queued.
    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    const StoreValue* Find(const std::string& key) const override;
    bool IsDamaged(const std::string& key) const override;
    void Set(const std::string& key, const StoreValue& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Commit() override;

    // The settings file.
    const std::string& Path() const;

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    // Corrupt: the file is there but is not a store of ours; Failed: the file could not be tried.
    enum class Connection { Ok, Corrupt, Failed };

    explicit SqliteBackend(std::string path);
    Connection Connect(std::string& reason);
    Connection CheckSchema(bool& empty, std::string& reason);
    Connection Load(std::string& reason);
    bool Prepare(Statement& statement, const char* sql);
    void Disconnect();
    bool Run(sqlite3_stmt* statement);
    bool WritePending();

    std::string path;
    sqlite3* db = nullptr;
    Statement begin, commit, rollback, upsert, erase, eraseAll;
    MemoryBackend cache;
    // The queue of the frame: a DeleteAll drops what was queued before it and runs first at commit;
    // after it, the last write per key wins (nullopt: delete).
    bool deleteAllPending = false;
    std::unordered_map<std::string, std::optional<StoreValue>> pending;
    std::string lastError;
    bool commitFailing = false;
    // Keys whose row was left out at open as damaged, until the game writes or deletes them, and the
    // error lines about them, logged once the file is in use.
    std::unordered_set<std::string> damaged;
    std::vector<std::string> damageReport;
};
