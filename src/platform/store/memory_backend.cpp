#include "platform/store/memory_backend.h"

const StoreValue* MemoryBackend::Find(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

void MemoryBackend::Set(const std::string& key, const StoreValue& value) { values.insert_or_assign(key, value); }

void MemoryBackend::DeleteKey(const std::string& key) { values.erase(key); }

void MemoryBackend::DeleteAll() { values.clear(); }

// Nothing to make durable: the map is the whole store.
bool MemoryBackend::Commit() { return true; }
