/*
 * Tests the SQLite file behind the settings store: when writes are committed, what happens to an
 * unusable file, and how single damaged rows are treated. Launch opens a backend and installs it
 * in the static SettingsStore, and Quit drops it again. The checks go round the store: helpers
 * plant file contents before a launch and read them over a separate read-only connection
 * afterwards. The log matters too, since tests count the error lines that a launch produces.
 */
#include "platform/store/sqlite_backend.h"

#include "platform/engine/log.h"
#include "platform/store/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <regex>

namespace fs = std::filesystem;

// A second connection that only reads, as another process would: it sees what is committed.
class Reader {
public:
    // A read-only open does not create a file, so a missing database fails this check and does not
    // pass for an empty one.
    explicit Reader(const fs::path& file) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    }
    // sqlite3_close does nothing on null, so this holds even when the open produced no handle.
    ~Reader() { sqlite3_close(db); }

    // Prepares a new statement on each call, so one Reader can be asked again as commits arrive.
    // The keys come back sorted, and callers compare them with sorted lists.
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key FROM settings ORDER BY key", -1, &statement, nullptr), SQLITE_OK);
        // Building the string from pointer and length keeps a key with a zero byte inside whole.
        while (sqlite3_step(statement) == SQLITE_ROW)
            keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_blob(statement, 0)),
                              sqlite3_column_bytes(statement, 0));
        // Finalizing ends the read, so the reader holds no lock while the store writes.
        sqlite3_finalize(statement);
        return keys;
    }

private:
    sqlite3* db = nullptr;
};

// Returns the bytes unchanged. A file that does not exist reads as an empty string, which the
// search for "-wal" companions relies on.
static std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces any earlier contents. The temporary stream closes at the end of the statement, so the
// bytes are written before the caller goes on.
static void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Creates the file if needed and runs all the statements in `sql`. The exec check is an EXPECT so
// that the connection is closed even after a failure.
static void MakeDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

class SqliteBackendTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "mudline-sqlite-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // This is the name the backend gives its database inside the data directory.
        file = dir / "settings.db";
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        // Lets go of the connection before its directory is removed.
        SettingsStore::UseMemoryBackend();
        fs::remove_all(dir);
        Log::SetEcho(true);
    }

    // Starts the game on dataDir as the app does: open the store and install it.
    void Launch(const fs::path& dataDir) {
        // The previous backend goes first, so its pending writes are in the file before the new
        // connection reads it.
        SettingsStore::SetBackend(nullptr);
        std::string error;
        std::unique_ptr<SqliteBackend> backend = SqliteBackend::Open(dataDir.string(), error);
        ASSERT_TRUE(backend) << error;
        SettingsStore::SetBackend(std::move(backend));
    }
    void Launch() { Launch(dir); }
    // Dropping the backend also commits writes that no EndFrame has stored yet; several tests set
    // values and quit straight away.
    void Quit() { SettingsStore::SetBackend(nullptr); }

    // Lists unusable databases that were renamed. A name ends in eight digits, a dash and six
    // digits, with a further number if needed. The whole name has to match, so companions ending
    // in "-wal" are not counted. Sorting is needed because directory order is unspecified.
    std::vector<fs::path> MovedAside() {
        static const std::regex name(R"(settings\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
        std::vector<fs::path> moved;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir))
            if (std::regex_match(entry.path().filename().string(), name)) moved.push_back(entry.path());
        std::sort(moved.begin(), moved.end());
        return moved;
    }

    fs::path dir;
    fs::path file;
};

TEST_F(SqliteBackendTest, FirstLaunchCreatesTheDirectoryAndAnEmptyStore) {
    // None of the three nested folders exists yet, so opening has to create the whole path.
    fs::path dataDir = dir / "home" / "share" / "mudline";
    Launch(dataDir);

    EXPECT_TRUE(fs::is_regular_file(dataDir / "settings.db"));
    EXPECT_FALSE(SettingsStore::HasKey("SetGlobalVariablesValue"));
    EXPECT_EQ(SettingsStore::GetInt("SetGlobalVariablesValue"), 0);
    EXPECT_TRUE(Reader(dataDir / "settings.db").Keys().empty());
}

TEST_F(SqliteBackendTest, SecondLaunchReadsWhatTheFirstWroteEvenWithoutAFrameEnd) {
    Launch();
    SettingsStore::SetInt("SoftCurrency1", 250);
    SettingsStore::SetFloat("MasterVolume", 0.75f);
    SettingsStore::SetString("PlayerName", "Player4711");
    Quit();

    Launch();
    EXPECT_EQ(SettingsStore::GetInt("SoftCurrency1"), 250);
    EXPECT_EQ(SettingsStore::GetFloat("MasterVolume"), 0.75f);
    EXPECT_EQ(SettingsStore::GetString("PlayerName"), "Player4711");
}

TEST_F(SqliteBackendTest, WritesOfAFrameReachTheFileTogetherAtItsEnd) {
    Launch();
    // Opened before the writes, so the same connection sees the file both before and after the
    // commit.
    Reader reader(file);
    // Listed in sorted order, to match what Keys returns.
    const std::vector<std::string> keys = {"HardCurrency1", "HardCurrency2", "HardCurrency3", "HardCurrency4",
                                           "HardCurrency5", "SoftCurrency1", "SoftCurrency2", "SoftCurrency3"};
    for (const std::string& key : keys) SettingsStore::SetInt(key, 5);
    EXPECT_TRUE(reader.Keys().empty());

    SettingsStore::EndFrame();
    EXPECT_EQ(reader.Keys(), keys);

    // Deletes wait for a commit just as sets do: the reader still sees all eight keys here, and
    // six once Save has run.
    SettingsStore::DeleteKey("SoftCurrency2");
    SettingsStore::DeleteKey("SoftCurrency3");
    EXPECT_EQ(reader.Keys(), keys);
    EXPECT_TRUE(SettingsStore::Save());
    EXPECT_EQ(reader.Keys().size(), keys.size() - 2);
}

TEST_F(SqliteBackendTest, LaterWritesOfAFrameWinOverEarlierOnes) {
    struct Case {
        const char* name;
        std::function<void()> frame;
        std::vector<std::string> keys;
    };
    // Every case starts from "Old1" and "Old2" committed.
    const Case cases[] = {
        {"DeleteAllThenSet",
         [] {
             // "Dropped" is set before DeleteAll and must go, while "Only" is set after it and
             // must stay. A frame that kept its sets and deletes without their order would get one
             // of them wrong.
             SettingsStore::SetInt("Dropped", 1);
             SettingsStore::DeleteAll();
             SettingsStore::SetInt("Only", 4);
         },
         {"Only"}},
        {"SetThenDeleteAll",
         [] {
             SettingsStore::SetInt("New", 1);
             SettingsStore::DeleteAll();
         },
         {}},
        {"DeleteKeyThenSet",
         [] {
             // The set comes last, so "Old1" survives even though its deletion is part of the same
             // commit.
             SettingsStore::DeleteKey("Old1");
             SettingsStore::SetInt("Old1", 4);
         },
         {"Old1", "Old2"}},
        {"SetThenDeleteKey",
         [] {
             SettingsStore::SetInt("New", 1);
             SettingsStore::DeleteKey("New");
         },
         {"Old1", "Old2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch();
        // The file carries over from the previous case, so each case clears it before committing
        // the two old keys.
        SettingsStore::DeleteAll();
        SettingsStore::SetInt("Old1", 1);
        SettingsStore::SetInt("Old2", 2);
        SettingsStore::EndFrame();

        c.frame();
        SettingsStore::EndFrame();
        EXPECT_EQ(Reader(file).Keys(), c.keys);

        Quit();
        Launch();
        // These are all the key names that the cases use. Each must exist exactly when it is in
        // the case's list, now read through a freshly opened store.
        for (const char* key : {"Old1", "Old2", "Dropped", "New", "Only"})
            EXPECT_EQ(SettingsStore::HasKey(key), std::count(c.keys.begin(), c.keys.end(), key) == 1) << key;
    }
    // "Only" came from the first case, and the DeleteAll calls of later cases must have removed it
    // for good.
    EXPECT_EQ(SettingsStore::GetInt("Only"), 0);
}

TEST_F(SqliteBackendTest, KeysAndValuesThatLookLikeSqlAreStoredVerbatim) {
    // One key contains a zero byte, so its length of 10 is given explicitly (3 + 1 + 6), and one
    // key is empty.
    const std::vector<std::string> keys = {
        "x'); DROP TABLE settings; --",     "Robert'); DELETE FROM settings WHERE ('1'='1",
        "\"quoted\" key; with; semicolons", "% _ \\ * ? ?1 :name @p $v",
        std::string("nul\0inside", 10),     "",
    };
    Launch();
    SettingsStore::SetInt("Other", 9);
    // The value repeats the key and adds another quote, so values are tested with the same awkward
    // text as keys.
    for (const std::string& key : keys) SettingsStore::SetString(key, key + "'; --");
    Quit();

    Launch();
    for (const std::string& key : keys) EXPECT_EQ(SettingsStore::GetString(key, "missing"), key + "'; --") << key;
    EXPECT_EQ(SettingsStore::GetInt("Other"), 9);
    std::vector<std::string> expected = keys;
    expected.push_back("Other");
    // Both sides order by bytes: std::string compares characters as unsigned, and SQLite's default
    // collation compares raw bytes.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Reader(file).Keys(), expected);
}

TEST_F(SqliteBackendTest, UnusableFileIsMovedAsideAndTheStoreStartsAfresh) {
    // A real store whose fourth page is then overwritten: the file opens, its pages are damaged.
    auto damagedStore = [this] {
        Launch();
        // 300 values of 100 characters take at least 30000 bytes, enough for the file to reach
        // past the fourth page of 4096.
        for (int n = 0; n < 300; ++n) SettingsStore::SetString("Key" + std::to_string(n), std::string(100, 'v'));
        Quit();
        std::string bytes = ReadFile(file);
        ASSERT_GT(bytes.size(), 4u * 4096);
        // Overwrites bytes 12288 to 16383. The first page, which holds the file header, stays
        // intact.
        std::fill_n(bytes.begin() + 3 * 4096, 4096, '\xa5');
        WriteFile(file, bytes);
    };
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"GarbageBytes",
         [this] {
             WriteFile(file, std::string(5000, '\x7f') + "not a database");
             // Appending with `+=` adds no path separator, so this names "settings.db-wal", the
             // file SQLite would take for this database's write-ahead log.
             WriteFile(fs::path(file) += "-wal", "stale log");
         }},
        {"DamagedPage", damagedStore},
        {"ForeignDatabase", [this] { MakeDatabase(file, "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
        {"WrongColumns", [this] { MakeDatabase(file, "CREATE TABLE settings (k TEXT, v TEXT)"); }},
        // Our names, other declared types: SQLite would turn what the store writes into something else.
        {"IntegerValueColumn",
         [this] {
             // A column declared INTEGER turns a real such as 2.0 into the integer 2, so a float
             // would lose its stored type.
             MakeDatabase(file,
                          "CREATE TABLE settings (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value INTEGER);"
                          "INSERT INTO settings VALUES ('Key0', 1, 2.0)");
         }},
        {"TextTypeColumn",
         [this] {
             // A TEXT column turns the type code 0 into the text '0'.
             MakeDatabase(file,
                          "CREATE TABLE settings (key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                          "INSERT INTO settings VALUES ('Key0', 0, 1)");
         }},
        {"IntegerKeyColumn",
         [this] {
             // An INTEGER PRIMARY KEY is the row id itself and cannot hold text keys.
             MakeDatabase(file,
                          "CREATE TABLE settings (key INTEGER PRIMARY KEY, type INTEGER NOT NULL, value);"
                          "INSERT INTO settings VALUES (1, 0, 1)");
         }},
        {"KeyNotThePrimaryKey",
         [this] {
             // Without a primary key nothing stops two rows for one key, and these two disagree on
             // its value.
             MakeDatabase(file,
                          "CREATE TABLE settings (key TEXT, type INTEGER NOT NULL, value);"
                          "INSERT INTO settings VALUES ('Key0', 0, 1), ('Key0', 0, 2)");
         }},
        {"ExtraColumn",
         [this] {
             MakeDatabase(file,
                          "CREATE TABLE settings (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value, note TEXT);"
                          "INSERT INTO settings VALUES ('Key0', 0, 1, 'x')");
         }},
        // Our table with something of another program's beside it, which would act on our writes.
        {"TriggerOnTheTable",
         [this] {
             // With this trigger, any update of a setting would empty the table.
             MakeDatabase(file,
                          "CREATE TABLE settings (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID;"
                          "INSERT INTO settings VALUES ('Key0', 0, 1);"
                          "CREATE TRIGGER wipe AFTER UPDATE ON settings BEGIN DELETE FROM settings; END");
         }},
        {"ViewBesideTheTable",
         [this] {
             MakeDatabase(file,
                          "CREATE TABLE settings (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID;"
                          "INSERT INTO settings VALUES ('Key0', 0, 1);"
                          "CREATE VIEW everything AS SELECT * FROM settings");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        // Read before the launch, to compare later with the file that was moved.
        std::string original = ReadFile(file);
        Log::Clear();

        Launch();
        // Most of the planted files hold a "Key0", so its absence shows that nothing was carried
        // over into the new store.
        EXPECT_FALSE(SettingsStore::HasKey("Key0"));
        EXPECT_TRUE(Reader(file).Keys().empty());
        std::vector<fs::path> moved = MovedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_TRUE(ReadFile(moved[0]) == original) << "the moved file differs from the unusable one";
        EXPECT_TRUE(Log::Contains(file.string()));
        EXPECT_TRUE(Log::Contains(moved[0].string()));

        // The replacement must itself be accepted by the next launch: the value comes back and
        // still only one file has been moved aside.
        SettingsStore::SetInt("SetGlobalVariablesValue", 1);
        Quit();
        Launch();
        EXPECT_EQ(SettingsStore::GetInt("SetGlobalVariablesValue"), 1);
        EXPECT_EQ(MovedAside().size(), 1u);

        Quit();
        // Clears the folder so that the next case again expects exactly one moved file.
        for (const fs::path& old : moved) fs::remove(old);
        fs::remove(file);
    }
}

TEST_F(SqliteBackendTest, CompanionsMoveWithTheFileAndNothingIsOverwritten) {
    WriteFile(file, std::string(5000, 'x'));
    WriteFile(fs::path(file) += "-wal", "first log");
    Launch();
    Quit();
    // Spoils the new database a second time. Both moves may fall within the same second, so the
    // second name has to avoid the first.
    WriteFile(file, std::string(5000, 'y'));
    Launch();

    std::vector<fs::path> moved = MovedAside();
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents = {ReadFile(moved[0]), ReadFile(moved[1])};
    // The order of the names does not say which file came first, so the contents are sorted before
    // comparing.
    std::sort(contents.begin(), contents.end());
    EXPECT_TRUE(contents[0] == std::string(5000, 'x') && contents[1] == std::string(5000, 'y'));
    // Exactly one moved database may have the log beside it, under its own new name plus "-wal".
    // The other has no such file and reads as empty.
    EXPECT_EQ(std::count_if(moved.begin(), moved.end(),
                            [](const fs::path& p) { return ReadFile(fs::path(p) += "-wal") == "first log"; }),
              1);
}

TEST_F(SqliteBackendTest, DataDirectoryThatCannotBeMadeFailsNamingItAndTheReason) {
    WriteFile(dir / "file", "a regular file");
    // In the first path a parent is a regular file; in the second the data directory itself is
    // one. Neither can be turned into a directory.
    for (const fs::path& dataDir : {dir / "file" / "sub", dir / "file"}) {
        std::string error;
        EXPECT_FALSE(SqliteBackend::Open(dataDir.string(), error));
        // The message must hold the path followed by a closing quote and a colon, and then the
        // system's reason.
        EXPECT_NE(error.find(dataDir.string() + "': "), std::string::npos) << error;
        EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    }
    EXPECT_EQ(ReadFile(dir / "file"), "a regular file");
}

// Tables that differ from ours only in ways that change nothing the store reads or writes are kept
// with their data: lower-case types, and a table with a row id.
TEST_F(SqliteBackendTest, EquivalentTablesAreKeptWithTheirData) {
    const char* const tables[] = {
        "CREATE TABLE settings (key text primary key, type integer not null, value) without rowid",
        "CREATE TABLE settings (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)",
    };
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        MakeDatabase(file, (std::string(table) + ";INSERT INTO settings VALUES ('SoftCurrency1', 0, 250), "
                                                 "('MasterVolume', 1, 0.5), ('PlayerName', 2, 'Player4711')")
                               .c_str());
        Log::Clear();
        Launch();
        EXPECT_EQ(SettingsStore::GetInt("SoftCurrency1"), 250);
        EXPECT_EQ(SettingsStore::GetFloat("MasterVolume"), 0.5f);
        EXPECT_EQ(SettingsStore::GetString("PlayerName"), "Player4711");
        EXPECT_TRUE(MovedAside().empty());
        // Keeping such a table must also be silent, with no error line.
        EXPECT_EQ(Log::ErrorCount(), 0);
        Quit();
        fs::remove(file);
    }
}

// What a damaged value's row looks like on disk: the storage class of its type and value columns.
struct StoredRow {
    std::string typeClass, valueClass;
};

// typeof gives the storage class a value really has in the file, whatever the column declares.
// Both strings stay empty if the key has no row.
static StoredRow ReadRow(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT typeof(type), typeof(value) FROM settings WHERE key = ?1", -1, &statement,
                                 nullptr),
              SQLITE_OK);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    StoredRow row;
    // The text pointers are valid only until the statement is finalized, so they are copied into
    // strings here first.
    if (sqlite3_step(statement) == SQLITE_ROW)
        row = {reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
               reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))};
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return row;
}

// Counts lines of error level only. Callers pass the key with its quotes, as in 'Key0', to match
// it as the message writes it.
static int ErrorLinesNaming(const std::string& text) {
    const std::vector<LogLine>& lines = Log::Peek();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.level == LogLevel::Error && line.text.find(text) != std::string::npos;
    }));
}

// A store of the right shape with one damaged row beside healthy ones, as a hand edit, another tool
// or a bad disk block leaves it. The damaged key reads as missing, whatever getter asks and whatever
// default it passes, with one error line naming it; every other key and the file itself are kept,
// and the row stays as it is on disk until the game writes the key.
TEST_F(SqliteBackendTest, DamagedValueReadsAsTheDefaultWithOneErrorNamingTheKey) {
    struct Case {
        const char* name;
        const char* row;  // (key, type, value) of the damaged key "Key0"; types 0 int, 1 float, 2 string
    };
    // The range cases sit at the edge: 2147483648 is one above the largest int and -2147483649 one
    // below the smallest, while -3.5e38 is just beyond the float limit of about 3.4e38. There is
    // no float row with NULL, since that is what SQLite stores for a NaN.
    const Case cases[] = {
        {"IntHoldsText", "('Key0', 0, 'seven')"},
        {"IntHoldsNumericText", "('Key0', 0, '7')"},
        {"IntHoldsReal", "('Key0', 0, 2.5)"},
        {"IntHoldsNull", "('Key0', 0, NULL)"},
        {"IntHoldsBlob", "('Key0', 0, x'07000000')"},
        {"IntAboveTheRange", "('Key0', 0, 99999999999)"},
        {"IntJustAboveTheRange", "('Key0', 0, 2147483648)"},
        {"IntJustBelowTheRange", "('Key0', 0, -2147483649)"},
        {"FloatHoldsText", "('Key0', 1, '0.5')"},
        {"FloatHoldsInteger", "('Key0', 1, 1)"},
        {"FloatHoldsBlob", "('Key0', 1, x'0000803f')"},
        {"FloatAboveTheRange", "('Key0', 1, 1e300)"},
        {"FloatBelowTheRange", "('Key0', 1, -3.5e38)"},
        {"StringHoldsInteger", "('Key0', 2, 7)"},
        {"StringHoldsReal", "('Key0', 2, 0.5)"},
        {"StringHoldsBlob", "('Key0', 2, x'414243')"},
        {"StringHoldsNull", "('Key0', 2, NULL)"},
        {"UnknownType", "('Key0', 9, 1)"},
        {"NegativeType", "('Key0', -1, 1)"},
        {"TypeAsText", "('Key0', 'int', 1)"},
        {"TypeAsReal", "('Key0', 0.5, 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The value column has no declared type, so SQLite keeps each planted value as written;
        // '7' stays text. The INTEGER type column converts only what it can without loss, so 'int'
        // stays text and 0.5 stays a real.
        MakeDatabase(file, (std::string("CREATE TABLE settings (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) "
                                        "WITHOUT ROWID;"
                                        "INSERT INTO settings VALUES ('SoftCurrency1', 0, 250), ('MasterVolume', 1, 0.5),"
                                        "('PlayerName', 2, 'Player4711'), ") +
                               c.row)
                               .c_str());
        // Taken before the store opens the file, as the reference for the later check that the row
        // was left alone.
        const StoredRow before = ReadRow(file, "Key0");
        Log::Clear();

        Launch();
        EXPECT_EQ(SettingsStore::GetInt("Key0", -7), -7);
        // A second default on the same getter shows that the caller's value is returned, not one
        // remembered from the first read.
        EXPECT_EQ(SettingsStore::GetInt("Key0", 5), 5);
        EXPECT_EQ(SettingsStore::GetFloat("Key0", -7.5f), -7.5f);
        EXPECT_EQ(SettingsStore::GetString("Key0", "default"), "default");
        EXPECT_FALSE(SettingsStore::HasKey("Key0"));
        EXPECT_FALSE(SettingsStore::Get("Key0"));
        EXPECT_EQ(SettingsStore::GetInt("SoftCurrency1"), 250);
        EXPECT_EQ(SettingsStore::GetFloat("MasterVolume"), 0.5f);
        EXPECT_EQ(SettingsStore::GetString("PlayerName"), "Player4711");
        EXPECT_TRUE(MovedAside().empty());
        // Once for the key, not once per read or per frame.
        for (int frame = 0; frame < 3; ++frame) {
            SettingsStore::GetInt("Key0", 1);
            SettingsStore::EndFrame();
        }
        EXPECT_EQ(ErrorLinesNaming("'Key0'"), 1);
        // With the line above this means that the only error in the log is the one about "Key0".
        EXPECT_EQ(Log::ErrorCount(), 1);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, file.string()));

        // Other writes leave the damaged row as it was; the game writing the key replaces it.
        SettingsStore::SetInt("SoftCurrency1", 300);
        Quit();
        const StoredRow kept = ReadRow(file, "Key0");
        EXPECT_EQ(kept.typeClass, before.typeClass);
        EXPECT_EQ(kept.valueClass, before.valueClass);

        Launch();
        // The log was not cleared after the first launch, so the second adds one line to make two.
        // Nothing has read the key since then, so the line comes from the launch itself.
        EXPECT_EQ(ErrorLinesNaming("'Key0'"), 2);
        SettingsStore::SetInt("Key0", 12);
        Quit();
        // Cleared after quitting, so the count below covers only the launch that finds the
        // repaired row.
        Log::Clear();
        Launch();
        EXPECT_EQ(SettingsStore::GetInt("Key0", -7), 12);
        EXPECT_EQ(SettingsStore::GetInt("SoftCurrency1"), 300);
        EXPECT_EQ(Log::ErrorCount(), 0);
        Quit();
        fs::remove(file);
    }
}

// Deleting a damaged key, or the whole store, removes its row like any other.
TEST_F(SqliteBackendTest, DamagedValueIsDeletedLikeAnyOther) {
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "DeleteAll" : "DeleteKey");
        MakeDatabase(file,
                     "CREATE TABLE settings (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID;"
                     "INSERT INTO settings VALUES ('Key0', 0, 'seven'), ('Other', 0, 1)");
        Launch();
        if (all) SettingsStore::DeleteAll();
        else SettingsStore::DeleteKey("Key0");
        Quit();
        // Looks at the file itself, because the store already reports a damaged key as missing and
        // could not show whether its row is gone.
        EXPECT_EQ(Reader(file).Keys(), all ? std::vector<std::string>{} : std::vector<std::string>{"Other"});
        Log::Clear();
        Launch();
        // A row left behind would be reported again on this launch.
        EXPECT_EQ(Log::ErrorCount(), 0);
        Quit();
        fs::remove(file);
    }
}

// A key that is not text names nothing the game can ask for; it is left out with an error line, and
// never shadows the text key of the same bytes.
TEST_F(SqliteBackendTest, RowWithoutATextKeyIsLeftOut) {
    struct Case {
        const char* name;
        const char* sql;
        const char* logged;
    };
    // SQLite treats a blob and a text of the same bytes as different values, so both can stand
    // side by side under one primary key.
    const Case cases[] = {
        {"BlobKey",
         "CREATE TABLE settings (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID;"
         "INSERT INTO settings VALUES ('Other', 0, 1), (x'4b657930', 0, 99)",
         "a blob of 4 byte(s)"},
        {"BlobKeyBesideTheTextKey",
         "CREATE TABLE settings (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID;"
         "INSERT INTO settings VALUES ('Other', 0, 1), ('Key0', 0, 5), (x'4b657930', 0, 99)",
         "a blob of 4 byte(s)"},
        // A table with a row id lets a text primary key be null.
        {"NullKey",
         "CREATE TABLE settings (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
         "INSERT INTO settings VALUES ('Other', 0, 1), (NULL, 0, 99)",
         "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeDatabase(file, c.sql);
        // Searches the SQL for a row with the text key. If there is one, its value 5 is expected,
        // otherwise the default; the 99 of the odd row must never appear.
        bool textKey = std::string(c.sql).find("('Key0'") != std::string::npos;
        Log::Clear();
        Launch();
        EXPECT_EQ(SettingsStore::GetInt("Key0", -7), textKey ? 5 : -7);
        // A null key must not turn into the empty string, which is a valid key.
        EXPECT_EQ(SettingsStore::GetInt("", -7), -7);
        EXPECT_EQ(SettingsStore::GetInt("Other"), 1);
        EXPECT_EQ(Log::ErrorCount(), 1);
        EXPECT_EQ(ErrorLinesNaming(c.logged), 1);
        EXPECT_TRUE(MovedAside().empty());
        Quit();
        fs::remove(file);
    }
}

// The error line stays one short line of ASCII whatever bytes the damaged key holds, so the log and
// the driver that reads it out as JSON take it as it is.
TEST_F(SqliteBackendTest, ErrorLineAboutADamagedKeyIsOneShortAsciiLine) {
    // The cast builds a text key from raw bytes that include a line feed and a byte that is not
    // valid UTF-8 here, followed by 300 times "x". Text stored under the int type makes the row
    // damaged, so the launch has to name this key.
    MakeDatabase(file,
                 "CREATE TABLE settings (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID;"
                 "INSERT INTO settings VALUES (CAST(x'4261640a4b6579c3' AS TEXT) || printf('%.300c', 'x'), 0, 'x')");
    Launch();
    const std::vector<LogLine>& lines = Log::Peek();
    ASSERT_EQ(lines.size(), 1u);
    const std::string& text = lines[0].text;
    // The doubled backslashes stand for single ones in the log: the line feed must appear as the
    // four characters \x0a, not as a real line break.
    EXPECT_NE(text.find("'Bad\\x0aKey\\xc3xxx"), std::string::npos) << text;
    EXPECT_LT(text.size(), 400u) << text;
    // Holds whether char is signed or not: a byte of 0x80 or above is either negative and fails
    // the first comparison, or too large and fails the second.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; })) << text;
}
