#pragma once
// The interface of one key-value settings store, which SettingsStore forwards to. The platform makes
// a backend (SqliteBackend for the game, MemoryBackend for unit tests) and hands it to SettingsStore,
// which owns it until it is replaced or the process ends.

#include <string>

// One stored value; only the field that `type` names carries meaning.
struct StoreValue {
    enum class Type { Int = 0, Float = 1, String = 2 };  // the numbers are stored in files: keep them
    Type type = Type::Int;
    int i = 0;
    float f = 0;
    std::string s;
};

class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;

    // The value under key, or null. The pointer stays valid until the next write to this store.
    virtual const StoreValue* Find(const std::string& key) const = 0;
    // Replaces whatever the key held, its type included.
    virtual void Set(const std::string& key, const StoreValue& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // The file holds a row under key that could not be read as a value of ours (it reads as missing
    // until the key is written or deleted). A memory store has none.
    virtual bool IsDamaged(const std::string& key) const {
        (void)key;
        return false;
    }
    // Makes every write since the last commit durable, all or nothing. False when that failed; the
    // writes then stay queued for the next commit.
    virtual bool Commit() = 0;
};
