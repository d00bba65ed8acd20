#pragma once
// The game's persistent key-value store of integers, floats and strings, reached through class-level
// operations from anywhere on the main thread. The app installs the SQLite backend at start-up and
// unit tests a fresh memory one; the store owns its backend until it is replaced or the process ends.

#include "platform/store/settings_backend.h"

#include <memory>
#include <optional>
#include <string>

class SettingsStore {
public:
    // A getter gives the default when the key is missing or holds another type.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // A setter replaces the key's value and, if it differs, its type.
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    // A key whose stored row is there but damaged: it reads as missing, yet something was written.
    static bool IsDamaged(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Commits at once what has been written so far; false if that failed (it is retried next frame).
    static bool Save();

    // The key's value whatever its type, for the automation driver.
    static std::optional<StoreValue> Get(const std::string& key);

    // Passing null installs a fresh memory store, so Backend() is never null.
    static void SetBackend(std::unique_ptr<SettingsBackend> backend);
    static SettingsBackend* Backend();
    // Called by the frame loop once per frame: the frame's writes become one transaction.
    static void EndFrame();
    static void UseMemoryBackend();
};
