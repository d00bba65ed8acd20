#pragma once
// A settings store held in a map and nowhere else. Unit tests get one from
// SettingsStore::UseMemoryBackend, and SqliteBackend keeps its copy of the file in one. Its contents
// live exactly as long as the object.

#include "platform/store/settings_backend.h"

#include <unordered_map>

class MemoryBackend : public SettingsBackend {
public:
    const StoreValue* Find(const std::string& key) const override;
    void Set(const std::string& key, const StoreValue& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Commit() override;

private:
    std::unordered_map<std::string, StoreValue> values;
};
