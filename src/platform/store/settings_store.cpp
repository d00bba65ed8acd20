/*
 * Forwards settings calls to the single backend held in Slot(). Typed setters wrap the value in a
 * StoreValue tagged with its type, and typed getters go through FindOfType, which checks that tag.
 * Writes are readable at once, while Save and EndFrame ask the backend to commit them. Replacing
 * the backend destroys the old one, so pointers taken from Backend() must not be kept across it.
 */
#include "platform/store/settings_store.h"

#include "platform/store/memory_backend.h"

// A function-local slot so the store is usable from other statics' constructors, and a memory
// store until the app installs the real one, so nothing reads through a null backend.
static std::unique_ptr<SettingsBackend>& Slot() {
    static std::unique_ptr<SettingsBackend> backend = std::make_unique<MemoryBackend>();
    return backend;
}

// Nothing is converted: a key set with SetInt to 3 and read with GetFloat gives the caller's
// default, not 3.0. The pointer lasts only until the next write, so the getters copy the value out
// at once.
static const StoreValue* FindOfType(const std::string& key, StoreValue::Type type) {
    const StoreValue* value = Slot()->Find(key);
    return value && value->type == type ? value : nullptr;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) {
    const StoreValue* value = FindOfType(key, StoreValue::Type::Int);
    return value ? value->i : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) {
    const StoreValue* value = FindOfType(key, StoreValue::Type::Float);
    return value ? value->f : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
    const StoreValue* value = FindOfType(key, StoreValue::Type::String);
    return value ? value->s : defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    StoreValue stored;
    stored.type = StoreValue::Type::Int;
    stored.i = value;
    Slot()->Set(key, stored);
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    StoreValue stored;
    stored.type = StoreValue::Type::Float;
    stored.f = value;
    Slot()->Set(key, stored);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    StoreValue stored;
    stored.type = StoreValue::Type::String;
    stored.s = value;
    Slot()->Set(key, stored);
}

// True for a value of any type, so GetInt can still return its default for a key that exists.
bool SettingsStore::HasKey(const std::string& key) { return Slot()->Find(key) != nullptr; }

bool SettingsStore::IsDamaged(const std::string& key) { return Slot()->IsDamaged(key); }

void SettingsStore::DeleteKey(const std::string& key) { Slot()->DeleteKey(key); }

void SettingsStore::DeleteAll() { Slot()->DeleteAll(); }

bool SettingsStore::Save() { return Slot()->Commit(); }

// Returns a copy, which later writes cannot invalidate.
std::optional<StoreValue> SettingsStore::Get(const std::string& key) {
    const StoreValue* value = Slot()->Find(key);
    return value ? std::optional<StoreValue>(*value) : std::nullopt;
}

void SettingsStore::SetBackend(std::unique_ptr<SettingsBackend> backend) {
    // The assignment destroys the previous backend; a SqliteBackend commits its queued writes in
    // its destructor.
    Slot() = backend ? std::move(backend) : std::make_unique<MemoryBackend>();
}

SettingsBackend* SettingsStore::Backend() { return Slot().get(); }

// The result can be dropped because a failed commit keeps its writes queued for the next frame.
void SettingsStore::EndFrame() { Slot()->Commit(); }

void SettingsStore::UseMemoryBackend() { Slot() = std::make_unique<MemoryBackend>(); }
