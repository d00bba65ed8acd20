/*
 * Describes C++ types at run time so that their fields can be read and written as JSON and their
 * methods called with JSON arguments. Register obtains an entry, sets its create and cast
 * functions where they apply, and passes a Fields builder to the type's Describe, which appends
 * type-erased accessors. Those accessors take a void pointer that must address an object of
 * exactly the described type, so components go through cast first. FieldCodec for described
 * records uses the same builder but keeps its own table for each record type, outside the
 * registry.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <vector>

#include "platform/engine/world.h"
#include "platform/scene/field_codec.h"

// One configured field of a component or record: how to read it from a scene
// file value and write it back (driver, cloning). Static fields ignore the object.
struct FieldInfo {
    std::string name;
    bool isStatic = false;
    // Returns false with a reason in error when the value does not fit.
    std::function<bool(void* object, const Json& value, ReadContext& ctx, std::string& error)> read;
    std::function<Json(const void* object)> write;
};

// An operation the driver may call: arguments arrive as a JSON array.
struct MethodInfo {
    std::string name;
    bool isStatic = false;
    std::function<bool(void* object, const Json& args, Json& result, std::string& error)> call;
};

// Everything the registry knows of one type.
struct TypeInfo {
    std::string name;
    // std::type_index has no default constructor, so a placeholder is needed until the real type
    // is assigned.
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // null for records and abstract types
    std::function<void*(Component*)> cast;               // the component as this type, or null
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
};

// Collects the fields, class-level fields and callable operations of T, in the
// order the behaviour lists them: f("maxSpeed", &PlayerController::maxSpeed).
template <class T>
class Fields {
public:
    // self turns the erased object pointer into a T*. For a type describing itself it is a plain
    // cast; for Inherit it goes by way of the derived type.
    Fields(TypeInfo& info, std::function<T*(void*)> self) : info_(info), self_(std::move(self)) {}

    template <class V>
    Fields& operator()(std::string name, V T::*member) {
        // The accessor outlives this builder, so it captures a copy of self_. Using the member
        // directly would capture this and dangle once Describe has returned.
        auto self = self_;
        info_.fields.push_back({std::move(name), false,
                                [self, member](void* o, const Json& j, ReadContext& ctx, std::string& e) {
                                    return FieldCodec<V>::Read(j, self(o)->*member, ctx, e);
                                },
                                [self, member](const void* o) {
                                    return FieldCodec<V>::Write(self(const_cast<void*>(o))->*member);
                                }});
        return *this;
    }

    // The accessor keeps the raw pointer, so field must stay alive as long as the entry does, as a
    // static member does.
    template <class V>
    Fields& Static(std::string name, V* field) {
        info_.fields.push_back({std::move(name), true,
                                [field](void*, const Json& j, ReadContext& ctx, std::string& e) {
                                    return FieldCodec<V>::Read(j, *field, ctx, e);
                                },
                                [field](const void*) { return FieldCodec<V>::Write(*field); }});
        return *this;
    }

    template <class R, class... A>
    Fields& Method(std::string name, R (T::*fn)(A...)) {
        auto self = self_;
        info_.methods.push_back({std::move(name), false, [self, fn](void* o, const Json& args, Json& result, std::string& e) {
                                     // Arguments arrive as lvalues from the tuple in Invoke, so a
                                     // reference parameter binds to the converted copy and changes
                                     // made through it do not reach the JSON array.
                                     return Invoke<R, A...>([self, fn, o](auto&&... a) { return (self(o)->*fn)(a...); },
                                                            args, result, e);
                                 }});
        return *this;
    }

    template <class R, class... A>
    Fields& Method(std::string name, R (T::*fn)(A...) const) {
        auto self = self_;
        info_.methods.push_back({std::move(name), false, [self, fn](void* o, const Json& args, Json& result, std::string& e) {
                                     return Invoke<R, A...>([self, fn, o](auto&&... a) { return (self(o)->*fn)(a...); },
                                                            args, result, e);
                                 }});
        return *this;
    }

    template <class R, class... A>
    Fields& StaticMethod(std::string name, R (*fn)(A...)) {
        info_.methods.push_back({std::move(name), true, [fn](void*, const Json& args, Json& result, std::string& e) {
                                     return Invoke<R, A...>([fn](auto&&... a) { return fn(a...); }, args, result, e);
                                 }});
        return *this;
    }

    // Brings in the fields a base class describes.
    template <class B>
    Fields& Inherit() {
        // The object is first taken to T* and then to B*, so the pointer is adjusted correctly
        // even when B is not the first base. The base's entries land in the same info_, at the
        // point where Inherit is called; as FindField returns the first match, that position
        // decides which of two equal names is found.
        auto self = self_;
        Fields<B> base(info_, [self](void* o) { return static_cast<B*>(self(o)); });
        B::Describe(base);
        return *this;
    }

private:
    // Converts the JSON array into typed values, calls fn and converts the outcome back. The count
    // must match exactly: a two-parameter method given [1] fails with "expected 2 argument(s)" and
    // is not called.
    template <class R, class... A, class F>
    static bool Invoke(F&& fn, const Json& args, Json& result, std::string& error) {
        if (!args.is_array() || args.size() != sizeof...(A)) {
            error = "expected " + std::to_string(sizeof...(A)) + " argument(s)";
            return false;
        }
        // Decay turns a parameter such as const std::string& into a plain std::string that the
        // tuple can own, so each parameter type must be default-constructible once decayed.
        std::tuple<std::decay_t<A>...> values;
        ReadContext ctx;
        ctx.resolve = [](const std::string& path) { return World::Current()->FindPath(path); };
        bool ok = true;
        size_t index = 0;
        // The comma fold runs left to right, which keeps index in step with the tuple. After the
        // first failure && stops further reads, so error keeps the message of the argument that
        // failed.
        std::apply([&](auto&... v) {
            ((ok = ok && ReadArg(args[index++], v, ctx, error)), ...);
        }, values);
        if (!ok) return false;
        // A void result cannot be passed to a codec, so such methods report JSON null.
        if constexpr (std::is_void_v<R>) {
            std::apply(fn, values);
            result = nullptr;
        } else {
            result = FieldCodec<std::decay_t<R>>::Write(std::apply(fn, values));
        }
        return true;
    }
    template <class V>
    static bool ReadArg(const Json& j, V& v, ReadContext& ctx, std::string& error) {
        if (FieldCodec<V>::Read(j, v, ctx, error)) return true;
        error = "argument: " + error;
        return false;
    }

    TypeInfo& info_;
    std::function<T*(void*)> self_;
};

// The types the scene loader and the driver know by name. The game registers
// its components once at start-up (src/main.cpp); the platform registers its own.
class TypeRegistry {
public:
    template <class T>
    static TypeInfo& Register(const std::string& name) {
        TypeInfo& info = Add(name, typeid(T));
        if constexpr (std::is_base_of_v<Component, T>) {
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                info.create = [] { return std::unique_ptr<Component>(new T()); };
            // The void* is made from a T*, not from the Component*, because accessors cast it
            // straight back to T*; the two addresses can differ under multiple inheritance. A
            // component of another type gives null, which the searches use as their type test.
            info.cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        }
        // A type without a matching Describe is still registered, with no fields or methods.
        if constexpr (requires(Fields<T>& f) { T::Describe(f); }) {
            Fields<T> fields(info, [](void* o) { return static_cast<T*>(o); });
            T::Describe(fields);
        }
        return info;
    }

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(const std::type_info& type);
    // The registered type of this component's dynamic type (or its nearest registered base).
    static const TypeInfo* Of(const Component* component);
    static const std::vector<std::unique_ptr<TypeInfo>>& All();

private:
    static TypeInfo& Add(const std::string& name, const std::type_info& type);
};

// The object pointer that a type's field accessors expect for this component.
inline void* FieldTarget(const TypeInfo& info, Component* component) { return info.cast ? info.cast(component) : nullptr; }

template <DescribedRecord S>
struct FieldCodec<S> {
    // Built on first use and shared by later reads and writes of S. The accessors hold no pointer
    // to i, so returning it by value leaves them valid.
    static const TypeInfo& Info() {
        static TypeInfo info = [] {
            TypeInfo i;
            i.name = typeid(S).name();
            i.type = typeid(S);
            Fields<S> fields(i, [](void* o) { return static_cast<S*>(o); });
            S::Describe(fields);
            return i;
        }();
        return info;
    }
    // Only keys present in j are applied; other members keep the values v already had. An unknown
    // key is an error, and fields read before a failure stay changed. Nested records prefix their
    // key, so a bad b inside a is reported as "a: b: ...".
    static bool Read(const Json& j, S& v, ReadContext& ctx, std::string& error) {
        if (!j.is_object()) return error = "expected an object, got " + field_detail::TypeOf(j), false;
        const TypeInfo& info = Info();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* field = info.FindField(it.key());
            if (!field) return error = "unknown field '" + it.key() + "'", false;
            if (!field->read(&v, it.value(), ctx, error)) return error = it.key() + ": " + error, false;
        }
        return true;
    }
    static Json Write(const S& v) {
        // Starting from an object makes a record without fields write {} rather than null, which
        // Read would reject.
        Json out = Json::object();
        for (const FieldInfo& field : Info().fields) out[field.name] = field.write(&v);
        return out;
    }
};
