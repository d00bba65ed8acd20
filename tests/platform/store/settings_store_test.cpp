/*
 * Runs one set of typed tests against the settings store, once on the memory backend and once on
 * SQLite. The fixture asks its store type to launch before each test and to close after it; in
 * between, tests call the static SettingsStore directly. Relaunching ends the frame first and then
 * reopens the backend, so on SQLite the values checked come from the file. Small helpers build
 * tagged values and pick the matching setter, which lets tables mix types.
 */
#include "platform/store/settings_store.h"

#include "platform/store/sqlite_backend.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <type_traits>

namespace fs = std::filesystem;

// The store as the game sees it, on each backend. Relaunch closes and reopens the store the way a
// second start of the game does; a memory store has nothing to reopen, so the same table checks the
// rules on both and the file round trip on SQLite.
struct MemoryStore {
    void Launch() { SettingsStore::UseMemoryBackend(); }
    void Relaunch() {}
    void Close() {}
};

// Keeps its database in a temporary directory of its own, which Launch creates and Close deletes.
struct SqliteStore {
    fs::path dir;

    void Launch() {
        std::string pattern = (fs::temp_directory_path() / "mudline-store-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and `pattern`
        // then holds the real name. A failed ASSERT leaves only this function, not the test.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The first start opens the store the same way as later ones; there is just no file yet.
        Relaunch();
    }
    void Relaunch() {
        SettingsStore::SetBackend(nullptr);  // the old connection goes before the new one opens
        std::string error;
        std::unique_ptr<SqliteBackend> backend = SqliteBackend::Open(dir.string(), error);
        ASSERT_TRUE(backend) << error;
        SettingsStore::SetBackend(std::move(backend));
    }
    void Close() {
        // Switching to the memory backend first drops the SQLite one, so no open connection uses
        // the directory while it is deleted.
        SettingsStore::UseMemoryBackend();
        fs::remove_all(dir);
    }
};

template <class Store>
class SettingsStoreTest : public testing::Test {
protected:
    void SetUp() override { store.Launch(); }
    void TearDown() override { store.Close(); }
    // Ends the frame and starts the game again, so what follows reads what really was stored.
    void Relaunch() {
        SettingsStore::EndFrame();
        store.Relaunch();
    }

    Store store;
};

// Gives the two instantiations readable names in test output in place of index numbers.
struct StoreNames {
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryStore> ? "Memory" : "Sqlite";
    }
};

using Stores = testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(SettingsStoreTest, Stores, StoreNames);

// Only the field that matches the value's type is read; the other two are ignored.
static void SetThroughStore(const std::string& key, const StoreValue& value) {
    switch (value.type) {
        case StoreValue::Type::Int:
            SettingsStore::SetInt(key, value.i);
            break;
        case StoreValue::Type::Float:
            SettingsStore::SetFloat(key, value.f);
            break;
        case StoreValue::Type::String:
            SettingsStore::SetString(key, value.s);
            break;
    }
}

// Does not set the type, so it relies on a new StoreValue starting out as Int.
static StoreValue Int(int i) {
    StoreValue value;
    value.i = i;
    return value;
}

static StoreValue Float(float f) {
    StoreValue value;
    value.type = StoreValue::Type::Float;
    value.f = f;
    return value;
}

static StoreValue String(std::string s) {
    StoreValue value;
    value.type = StoreValue::Type::String;
    value.s = std::move(s);
    return value;
}

TYPED_TEST(SettingsStoreTest, MissingKeyGivesTheDefault) {
    EXPECT_EQ(SettingsStore::GetInt("Missing"), 0);
    EXPECT_EQ(SettingsStore::GetInt("Missing", 7), 7);
    EXPECT_EQ(SettingsStore::GetFloat("Missing"), 0.0f);
    EXPECT_EQ(SettingsStore::GetFloat("Missing", 2.5f), 2.5f);
    EXPECT_EQ(SettingsStore::GetString("Missing"), "");
    EXPECT_EQ(SettingsStore::GetString("Missing", "fallback"), "fallback");
    EXPECT_FALSE(SettingsStore::HasKey("Missing"));
    EXPECT_FALSE(SettingsStore::Get("Missing"));
}

TYPED_TEST(SettingsStoreTest, GetterOfAnotherTypeGivesTheDefault) {
    SettingsStore::SetInt("AnInt", 42);
    SettingsStore::SetFloat("AFloat", 2.5f);
    SettingsStore::SetString("AString", "abc");
    // The base class depends on the template parameter, so its members are found only through
    // `this->`.
    this->Relaunch();

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Defaults of -1, -1.5 and "default" wherever the stored type differs.
    const Case cases[] = {
        {"AnInt", 42, -1.5f, "default"},
        {"AFloat", -1, 2.5f, "default"},
        {"AString", -1, -1.5f, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Defaults other than zero tell a fallback apart from a value wrongly converted to zero.
        EXPECT_EQ(SettingsStore::GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(SettingsStore::GetFloat(c.key, -1.5f), c.asFloat);
        EXPECT_EQ(SettingsStore::GetString(c.key, "default"), c.asString);
        EXPECT_TRUE(SettingsStore::HasKey(c.key));
    }
}

TYPED_TEST(SettingsStoreTest, SetOfAnotherTypeReplacesTheKeysType) {
    struct Case {
        StoreValue first;
        StoreValue second;
    };
    // Three types give six ordered pairs of different types, and all six are here.
    const Case cases[] = {
        {Int(3), Float(0.5f)},      {Int(3), String("three")}, {Float(0.5f), Int(7)},
        {Float(0.5f), String("x")}, {String("abc"), Int(-4)},  {String("abc"), Float(9.25f)},
    };
    for (const Case& c : cases) {
        SetThroughStore("Key", c.first);
        // Relaunching between the two sets makes the second replace a stored value and not just
        // one pending in the same frame.
        this->Relaunch();
        SetThroughStore("Key", c.second);
        this->Relaunch();

        std::optional<StoreValue> stored = SettingsStore::Get("Key");
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->type, c.second.type);
        // The getter of the new type gives the new value and the other two fall back, so nothing
        // of the first type is left behind.
        EXPECT_EQ(SettingsStore::GetInt("Key", -1), c.second.type == StoreValue::Type::Int ? c.second.i : -1);
        EXPECT_EQ(SettingsStore::GetFloat("Key", -1), c.second.type == StoreValue::Type::Float ? c.second.f : -1);
        EXPECT_EQ(SettingsStore::GetString("Key", "-"), c.second.type == StoreValue::Type::String ? c.second.s : "-");
    }
}

TYPED_TEST(SettingsStoreTest, ValuesComeBackExactly) {
    // Covers the ends of the int and float ranges, whole-number floats that must not come back as
    // ints, and text with quotes, a line break and bytes outside ASCII. The string with a zero
    // byte needs its length of 3 spelled out, since building it from the literal alone would stop
    // after "a".
    const std::pair<const char*, StoreValue> cases[] = {
        {"IntMin", Int(INT_MIN)},
        {"IntMax", Int(INT_MAX)},
        {"Tenth", Float(0.1f)},
        {"One", Float(1.0f)},
        {"Zero", Float(0.0f)},
        {"Largest", Float(std::numeric_limits<float>::max())},
        {"LargestNegative", Float(std::numeric_limits<float>::lowest())},
        {"NegativeZero", Float(-0.0f)},
        {"Smallest", Float(std::numeric_limits<float>::denorm_min())},
        {"Infinity", Float(-std::numeric_limits<float>::infinity())},
        {"PositiveInfinity", Float(std::numeric_limits<float>::infinity())},
        {"Empty", String("")},
        {"Text", String("Player1234 \xd0\x98\xe9\x8d\xb5 \"quoted\" 'single'\n")},
        {"EmbeddedNul", String(std::string("a\0b", 3))},
        {"Stars", String("0:3:2:1")},
    };
    for (const auto& [key, value] : cases) SetThroughStore(key, value);
    this->Relaunch();

    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        std::optional<StoreValue> stored = SettingsStore::Get(key);
        ASSERT_TRUE(stored);
        ASSERT_EQ(stored->type, value.type);
        // All fields are compared, including those the type does not use, so those must come back
        // with their default values.
        EXPECT_EQ(stored->i, value.i);
        // -0.0f and 0.0f compare equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(stored->f), std::signbit(value.f));
        EXPECT_EQ(stored->f, value.f);
        EXPECT_EQ(stored->s, value.s);
    }
}

// NaN is unequal even to itself, so it cannot go in the table of exact values. SQLite also stores
// a bound NaN as NULL, which makes this round trip a special case for a file.
TYPED_TEST(SettingsStoreTest, NotANumberStaysNotANumber) {
    SettingsStore::SetFloat("Nan", std::numeric_limits<float>::quiet_NaN());
    this->Relaunch();
    EXPECT_TRUE(std::isnan(SettingsStore::GetFloat("Nan")));
}

TYPED_TEST(SettingsStoreTest, DeleteKeyRemovesOnlyThatKey) {
    SettingsStore::SetInt("A", 1);
    SettingsStore::SetFloat("B", 2);
    SettingsStore::SetString("C", "3");
    this->Relaunch();

    SettingsStore::DeleteKey("B");
    // Deleting a key that does not exist must do nothing, and must not disturb the others.
    SettingsStore::DeleteKey("NeverThere");
    this->Relaunch();

    EXPECT_TRUE(SettingsStore::HasKey("A"));
    EXPECT_FALSE(SettingsStore::HasKey("B"));
    EXPECT_EQ(SettingsStore::GetFloat("B", -1), -1);
    EXPECT_EQ(SettingsStore::GetString("C"), "3");
}

TYPED_TEST(SettingsStoreTest, DeleteAllEmptiesTheStoreAndItFillsAgain) {
    SettingsStore::SetInt("SoftCurrency1", 250);
    SettingsStore::SetString("PlayerName", "Player1234");
    this->Relaunch();

    SettingsStore::DeleteAll();
    this->Relaunch();
    EXPECT_FALSE(SettingsStore::HasKey("SoftCurrency1"));
    EXPECT_FALSE(SettingsStore::HasKey("PlayerName"));

    // The emptied store must still take writes, and a later write must not bring old keys back.
    SettingsStore::SetInt("VersionTovel", 1);
    this->Relaunch();
    EXPECT_EQ(SettingsStore::GetInt("VersionTovel"), 1);
    EXPECT_FALSE(SettingsStore::HasKey("SoftCurrency1"));
}
