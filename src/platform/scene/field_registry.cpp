/*
 * Keeps one process-wide table of described types and answers lookups by registered name, by C++
 * type or by a live component. Registration goes through Add, which hands back an entry for the
 * caller to fill; the Find functions and Of then read the same table. Entries are reused or added
 * but not removed, so a TypeInfo pointer stays valid even when its name is registered again.
 */
#include "platform/scene/field_registry.h"

#include <unordered_map>

namespace {

// The vector owns the entries and the two maps only point into it. Holding them by unique_ptr
// keeps each address fixed while the vector grows.
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

Registry& Get() {
    static Registry registry;
    return registry;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const MethodInfo& m : methods)
        if (m.name == method) return &m;
    return nullptr;
}

TypeInfo& TypeRegistry::Add(const std::string& name, const std::type_info& type) {
    Registry& r = Get();
    if (auto it = r.byName.find(name); it != r.byName.end()) {
        // Registering twice (tests, repeated start-up) starts the description afresh.
        TypeInfo& existing = *it->second;
        // Pointers earlier obtained from FindField or FindMethod on this entry dangle from here
        // on.
        existing.fields.clear();
        existing.methods.clear();
        existing.create = nullptr;
        existing.cast = nullptr;
        // One type may be registered under two names, and byType then points to the later entry.
        // Comparing with &existing leaves that other entry's mapping alone.
        if (existing.type != std::type_index(type)) {
            // The name now stands for another type: the old type is no longer known.
            if (auto old = r.byType.find(existing.type); old != r.byType.end() && old->second == &existing) r.byType.erase(old);
            existing.type = type;
            r.byType[std::type_index(type)] = &existing;
        }
        return existing;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo* raw = info.get();
    r.types.push_back(std::move(info));
    r.byName[name] = raw;
    r.byType[std::type_index(type)] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Registry& r = Get();
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) {
    Registry& r = Get();
    auto it = r.byType.find(std::type_index(type));
    return it == r.byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(const Component* component) {
    if (!component) return nullptr;
    if (const TypeInfo* exact = Find(typeid(*component))) return exact;
    // An unregistered subclass: the most derived registered type it is an instance of
    // is the one with the most fields among those whose cast succeeds.
    const TypeInfo* best = nullptr;
    // The strict comparison lets the earlier registration win when field counts are equal.
    for (const auto& info : Get().types)
        if (info->cast && info->cast(const_cast<Component*>(component)) && (!best || info->fields.size() > best->fields.size()))
            best = info.get();
    return best;
}

const std::vector<std::unique_ptr<TypeInfo>>& TypeRegistry::All() { return Get().types; }

std::string ComponentTypeName(const std::type_info& type) {
    const TypeInfo* info = TypeRegistry::Find(type);
    return info ? info->name : std::string(type.name());
}
