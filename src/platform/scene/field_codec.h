/*
 * Converts JSON values to typed fields and back through FieldCodec, whose specialisation is chosen
 * at compile time from the field's type. Read checks the value and returns false with a message in
 * error when it does not fit; Write gives the JSON for the current value. Vectors and arrays call
 * the codec of their element, so nested types work and error messages gain a prefix at each level.
 * Reference codecs pass a path and a bind function to ReadContext, which keeps a pointer to the
 * field when queuing, so the field must not move before binding.
 */
#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/weak.h"

using Json = nlohmann::json;

// How a scene file value becomes a field and back. References to objects and
// components are paths in the file; the reader hands them to the ReadContext,
// which resolves them once every object of the file exists.
class ReadContext {
public:
    // Resolves a path to an object; null when it does not resolve.
    std::function<GameObject*(const std::string& path)> resolve;
    // When set, references are resolved at once (driver, tests); otherwise queued.
    bool immediate = true;

    // A reference waiting for its object. Whoever works through the queue finds the object for
    // path and calls bind, which writes the field.
    struct Pending {
        std::string path;
        // Stores the object or one of its components in the field; false with error when the
        // object lacks the component asked for.
        std::function<bool(GameObject*, std::string& error)> bind;
        std::string where;  // filled in by the loader: field being read
    };
    std::vector<Pending> pending;

    // When queuing, the result is true whatever the path says, so a bad path shows up only once
    // the queue is worked through. In immediate mode the field is already bound when this returns
    // true.
    bool Reference(const std::string& path, std::function<bool(GameObject*, std::string&)> bind, std::string& error) {
        if (!immediate) {
            pending.push_back({path, std::move(bind), {}});
            return true;
        }
        // Calling an empty std::function would throw, so a missing resolver counts as an object
        // not found.
        GameObject* go = resolve ? resolve(path) : nullptr;
        if (!go) {
            error = "no object at path '" + path + "'";
            return false;
        }
        return bind(go, error);
    }
};

// Enumerations read as their number or, where names were registered, their name.
// A flags enumeration (RegisterFlags) also takes any combination of its named bits.
template <class E>
struct EnumNames {
    // One table per enumeration type, shared by every file that includes this header. Its order
    // matters where two names have the same value, as Write takes the first.
    static inline std::vector<std::pair<std::string, E>> names;
    static inline bool flags = false;
    // Replaces any earlier table. The result is always true, so a call can initialise a static
    // bool and run at start-up.
    static bool Register(std::vector<std::pair<std::string, E>> table) {
        names = std::move(table);
        return true;
    }
    static bool RegisterFlags(std::vector<std::pair<std::string, E>> table) {
        flags = true;
        return Register(std::move(table));
    }
};

// Has no body, so a field of a type without a specialisation fails to compile instead of being
// skipped. Enable is the slot the enable_if conditions below use.
template <class V, class Enable = void>
struct FieldCodec;

namespace field_detail {

inline std::string TypeOf(const Json& j) { return j.type_name(); }

// A whole number that fits T, from an integer or a float with no fraction; never wrapped.
template <class T>
bool WholeNumber(const Json& j, T& v) {
    using Limits = std::numeric_limits<T>;
    // Unsigned values are handled apart because those above the largest long long would not
    // survive the signed path below. For a uint8_t field, 200 is stored and 300 is refused; v is
    // left alone on failure.
    if (j.is_number_unsigned()) {
        auto u = j.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(Limits::max())) return false;
        v = static_cast<T>(u);
        return true;
    }
    long long whole = 0;
    if (j.is_number_integer()) {
        whole = j.get<long long>();
    } else if (j.is_number_float()) {
        // Accepts 3.0 as 3 and refuses 2.5. Infinity equals its own floor, so it is the size check
        // that stops it.
        double d = j.get<double>();
        // 2^63 bounds the doubles that convert to a long long at all.
        if (std::floor(d) != d || !(std::fabs(d) < 9223372036854775808.0)) return false;
        whole = static_cast<long long>(d);
    } else {
        return false;
    }
    if constexpr (Limits::is_signed) {
        if (whole < static_cast<long long>(Limits::min()) || whole > static_cast<long long>(Limits::max())) return false;
    } else {
        // The sign is tested first, as -1 cast to unsigned would become the largest value and pass
        // for a 64-bit field.
        if (whole < 0 || static_cast<unsigned long long>(whole) > static_cast<unsigned long long>(Limits::max())) return false;
    }
    v = static_cast<T>(whole);
    return true;
}

template <class T>
std::string RangeOf() {
    // to_string widens small types to int, so an 8-bit range prints as numbers and not as
    // characters.
    return "from " + std::to_string(std::numeric_limits<T>::min()) + " to " + std::to_string(std::numeric_limits<T>::max());
}

// A number that fits a float or double (a float field refuses 1e300 rather than turning it into inf).
template <class V>
bool FloatNumber(const Json& j, V& v) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    // Compared as a double, before narrowing. The negated form also refuses NaN; for a float the
    // limit is about 3.4e38, so 1e39 fails.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<V>::max()))) return false;
    v = static_cast<V>(d);
    return true;
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsWeak : std::false_type {};
// Target gives the type the weak reference points to.
template <class T>
struct IsWeak<Weak<T>> : std::true_type {
    using Target = T;
};

// Fills n floats in a row from out, which must have room for them. The length must match exactly.
// Elements before a bad one are already written when this returns false, so callers that must keep
// the old value read into a local array.
inline bool ReadFloats(const Json& j, float* out, size_t n, std::string& error) {
    if (!j.is_array() || j.size() != n) {
        error = "expected an array of " + std::to_string(n) + " numbers, got " + (j.is_array() ? "an array of " + std::to_string(j.size()) : TypeOf(j));
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        // Checked apart from the range so the message can tell a wrong type from a number that is
        // too large.
        if (!j[i].is_number()) {
            error = "element " + std::to_string(i) + " is not a number";
            return false;
        }
        if (!FloatNumber(j[i], out[i])) {
            error = "element " + std::to_string(i) + " is beyond the range of a float";
            return false;
        }
    }
    return true;
}

template <class T>
const T* ComponentOf(GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace field_detail

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& v, ReadContext&, std::string& error) {
        // The comma operator sets error first and then returns false; the codecs below use the
        // same form. Numbers and the string "true" are refused.
        if (!j.is_boolean()) return error = "expected true or false, got " + field_detail::TypeOf(j), false;
        v = j.get<bool>();
        return true;
    }
    static Json Write(const bool& v) { return v; }
};

// bool counts as an integral type in C++, so it is left out here and keeps its own codec, which
// takes no numbers.
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static bool Read(const Json& j, V& v, ReadContext&, std::string& error) {
        if (field_detail::WholeNumber(j, v)) return true;
        // A number is quoted as it stands, such as 300 or 2.5; for other values the type's name is
        // enough.
        error = "expected a whole number " + field_detail::RangeOf<V>() + ", got " +
                (j.is_number() ? j.dump() : field_detail::TypeOf(j));
        return false;
    }
    static Json Write(const V& v) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static bool Read(const Json& j, V& v, ReadContext&, std::string& error) {
        if (j.is_number()) {
            if (field_detail::FloatNumber(j, v)) return true;
            return error = "expected a number within the range of a " + std::string(sizeof(V) == sizeof(float) ? "float" : "double") +
                           ", got " + j.dump(), false;
        }
        // JSON has no infinity, so it travels as one of these two strings; other strings fall
        // through to the error.
        if (j.is_string() && (j == "inf" || j == "-inf")) {
            v = j == "inf" ? INFINITY : -INFINITY;
            return true;
        }
        error = "expected a number, got " + field_detail::TypeOf(j);
        return false;
    }
    static Json Write(const V& v) {
        // The JSON library would print an infinite number as null, which Read does not accept.
        if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
        return v;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& v, ReadContext&, std::string& error) {
        if (!j.is_string()) return error = "expected a string, got " + field_detail::TypeOf(j), false;
        v = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const Json& j, E& v, ReadContext&, std::string& error) {
        if (j.is_number()) {
            using U = std::underlying_type_t<E>;
            // Read into the underlying type first, so a number too large for the enumeration is
            // refused and not wrapped onto a valid value.
            U number{};
            if (!field_detail::WholeNumber(j, number)) return error = "expected an enumeration value, got " + j.dump(), false;
            const auto& names = EnumNames<E>::names;
            // Without registered names any value of the underlying type passes; with them only
            // theirs, or for flags any combination of their bits.
            bool known = names.empty();
            // Gathers the bits of all registered values for the flags test below.
            U bits{};
            for (const auto& [name, value] : names) {
                known = known || static_cast<U>(value) == number;
                bits = static_cast<U>(bits | static_cast<U>(value));
            }
            // With values 1, 2 and 4 the bits are 7: 5 leaves nothing outside them and passes, 8
            // does not. 0 passes for any flags enumeration, named or not.
            if (!known && EnumNames<E>::flags) known = (number & ~bits) == 0;
            if (!known) return error = "no enumeration value " + j.dump(), false;
            v = static_cast<E>(number);
            return true;
        }
        if (j.is_string()) {
            // The whole string must equal one registered name, case included. A combination of
            // flags has no name here and has to be given as a number.
            for (const auto& [name, value] : EnumNames<E>::names)
                if (name == j.get<std::string>()) {
                    v = value;
                    return true;
                }
            error = "unknown value \"" + j.get<std::string>() + "\"";
            return false;
        }
        error = "expected an enumeration name or number, got " + field_detail::TypeOf(j);
        return false;
    }
    // Takes the first name with exactly this value. A flags combination such as 5 without a name
    // of its own is written as a number, which Read takes back through its bit test.
    static Json Write(const E& v) {
        for (const auto& [name, value] : EnumNames<E>::names)
            if (value == v) return name;
        return static_cast<int>(v);
    }
};

template <>
struct FieldCodec<Vector2> {
    // ReadFloats writes through &v.x, so y must follow x directly in memory; reordering the
    // members or adding one between them would break this. The same holds for the two vectors
    // below.
    static bool Read(const Json& j, Vector2& v, ReadContext&, std::string& e) { return field_detail::ReadFloats(j, &v.x, 2, e); }
    static Json Write(const Vector2& v) { return {v.x, v.y}; }
};
template <>
struct FieldCodec<Vector3> {
    static bool Read(const Json& j, Vector3& v, ReadContext&, std::string& e) { return field_detail::ReadFloats(j, &v.x, 3, e); }
    static Json Write(const Vector3& v) { return {v.x, v.y, v.z}; }
};
template <>
struct FieldCodec<Vector4> {
    static bool Read(const Json& j, Vector4& v, ReadContext&, std::string& e) { return field_detail::ReadFloats(j, &v.x, 4, e); }
    static Json Write(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
};
template <>
struct FieldCodec<Rect> {
    static bool Read(const Json& j, Rect& v, ReadContext&, std::string& e) {
        // Read into a local array so that v keeps its old value when an element is bad.
        float f[4];
        if (!field_detail::ReadFloats(j, f, 4, e)) return false;
        v = Rect{f[0], f[1], f[2], f[3]};
        return true;
    }
    static Json Write(const Rect& v) { return {v.x, v.y, v.width, v.height}; }
};

// [x, y, z, w] as stored, or [x, y, z] as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static bool Read(const Json& j, Quaternion& v, ReadContext&, std::string& e) {
        float f[4];
        // The length decides the meaning: three numbers are angles, anything else has to be four
        // quaternion parts.
        if (j.is_array() && j.size() == 3) {
            if (!field_detail::ReadFloats(j, f, 3, e)) return false;
            v = Quaternion::Euler(f[0], f[1], f[2]);
            return true;
        }
        // Replaces the message from ReadFloats, which would speak only of four numbers, with one
        // naming both forms.
        if (!field_detail::ReadFloats(j, f, 4, e)) return e = "expected Euler angles [x, y, z] or a quaternion [x, y, z, w]", false;
        // Scales the stored parts back to unit length, so [0, 0, 0, 2] reads as [0, 0, 0, 1].
        v = Quaternion(f[0], f[1], f[2], f[3]).normalized();
        return true;
    }
    // Writes the four parts even when the file gave Euler angles, so a saved file does not keep
    // the three-number form.
    static Json Write(const Quaternion& v) { return {v.x, v.y, v.z, v.w}; }
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& v, ReadContext&, std::string& e) {
        if (j.is_string()) {
            if (Color::TryParseHex(j.get<std::string>(), v)) return true;
            return e = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + j.get<std::string>() + "\"", false;
        }
        // Alpha starts at 1, so a colour given with three numbers is opaque.
        float f[4] = {0, 0, 0, 1};
        if (j.is_array() && j.size() == 3) {
            if (!field_detail::ReadFloats(j, f, 3, e)) return false;
        } else if (!field_detail::ReadFloats(j, f, 4, e)) {
            return e = "expected a colour [r, g, b(, a)] or \"#RRGGBB\"", false;
        }
        v = Color(f[0], f[1], f[2], f[3]);
        return true;
    }
    // Hex strings are an input form only; a colour is written back as four numbers.
    static Json Write(const Color& v) { return {v.r, v.g, v.b, v.a}; }
};

template <>
struct FieldCodec<Curve> {
    static bool Read(const Json& j, Curve& v, ReadContext&, std::string& e) { return Curve::FromJson(j, v, e); }
    static Json Write(const Curve& v) { return v.ToJson(); }
};

template <class T, class A>
struct FieldCodec<std::vector<T, A>> {
    static bool Read(const Json& j, std::vector<T, A>& v, ReadContext& ctx, std::string& error) {
        if (!j.is_array()) return error = "expected an array, got " + field_detail::TypeOf(j), false;
        // Clearing before resizing makes every element start from its default, with nothing left
        // from the old content where a codec fills in only part. After a failure the vector holds
        // the elements read so far and defaults for the rest.
        v.clear();
        // The full size is set before any element is read, because reference codecs may queue a
        // pointer to v[i]. Growing the vector one by one would move the elements and leave those
        // pointers dangling; resizing it before the queue is bound would do the same.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // std::vector<bool> packs its bits, so v[i] is a proxy that cannot bind to bool&; the
            // value goes through a local.
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                if (!FieldCodec<bool>::Read(j[i], b, ctx, error)) return error = "element " + std::to_string(i) + ": " + error, false;
                v[i] = b;
            } else {
                // Each level puts its index in front, so a bad number in a nested list reads
                // "element 2: element 0: expected ...".
                if (!FieldCodec<T>::Read(j[i], v[i], ctx, error)) return error = "element " + std::to_string(i) + ": " + error, false;
            }
        }
        return true;
    }
    static Json Write(const std::vector<T, A>& v) {
        Json out = Json::array();
        for (const auto& item : v) out.push_back(FieldCodec<T>::Write(item));
        return out;
    }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static bool Read(const Json& j, std::array<T, N>& v, ReadContext& ctx, std::string& error) {
        // The size is part of the type, so a shorter or longer list is refused, not padded or cut.
        if (!j.is_array() || j.size() != N) return error = "expected an array of " + std::to_string(N), false;
        for (size_t i = 0; i < N; ++i)
            if (!FieldCodec<T>::Read(j[i], v[i], ctx, error)) return error = "element " + std::to_string(i) + ": " + error, false;
        return true;
    }
    static Json Write(const std::array<T, N>& v) {
        Json out = Json::array();
        for (const auto& item : v) out.push_back(FieldCodec<T>::Write(item));
        return out;
    }
};

// References: a path in the file, or null.
template <>
struct FieldCodec<GameObject*> {
    static bool Read(const Json& j, GameObject*& v, ReadContext& ctx, std::string& error) {
        // null clears the field at once and never enters the queue.
        if (j.is_null()) return v = nullptr, true;
        if (!j.is_string()) return error = "expected an object path or null, got " + field_detail::TypeOf(j), false;
        // The lambda keeps the field's address, so the object that holds the field must stay in
        // place until bind runs. When queued, the field has its old value until then.
        GameObject** target = &v;
        return ctx.Reference(j.get<std::string>(), [target](GameObject* go, std::string&) { return *target = go, true; }, error);
    }
    // The pointer is tested before IsDestroyed is called on it. A destroyed object is written as
    // null, not as a path that would no longer resolve.
    static Json Write(GameObject* const& v) { return v && !v->IsDestroyed() ? Json(v->Path()) : Json(nullptr); }
};

template <>
struct FieldCodec<Transform*> {
    // The path names the object; its transform is looked up only when bind runs, so the object
    // need not exist while the file is being read.
    static bool Read(const Json& j, Transform*& v, ReadContext& ctx, std::string& error) {
        if (j.is_null()) return v = nullptr, true;
        if (!j.is_string()) return error = "expected an object path or null, got " + field_detail::TypeOf(j), false;
        Transform** target = &v;
        return ctx.Reference(j.get<std::string>(), [target](GameObject* go, std::string&) { return *target = go->transform(), true; }, error);
    }
    // Writes the owning object's path, the same form Read takes.
    static Json Write(Transform* const& v) { return v && !v->gameObject()->IsDestroyed() ? Json(v->gameObject()->Path()) : Json(nullptr); }
};

std::string ComponentTypeName(const std::type_info& type);

// is_base_of needs the full definition of C, so a component's header must be included wherever its
// field is read or written; a forward declaration is not enough.
template <class C>
struct FieldCodec<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static bool Read(const Json& j, C*& v, ReadContext& ctx, std::string& error) {
        if (j.is_null()) return v = nullptr, true;
        if (!j.is_string()) return error = "expected an object path or null, got " + field_detail::TypeOf(j), false;
        C** target = &v;
        std::string path = j.get<std::string>();
        // The path is copied into the lambda because bind may run long after this call and its
        // JSON value are gone; it is needed for the error message. When the object lacks the
        // component, the field is left null.
        return ctx.Reference(path, [target, path](GameObject* go, std::string& e) {
            *target = go->GetComponent<C>();
            if (!*target) return e = "object '" + path + "' has no " + ComponentTypeName(typeid(C)), false;
            return true;
        }, error);
    }
    // Only the object's path is stored. The component's type comes from the field, so a reference
    // to one of several components of the same type does not record which.
    static Json Write(C* const& v) { return v && !v->IsDestroyed() ? Json(v->gameObject()->Path()) : Json(nullptr); }
};

template <class T>
struct FieldCodec<Weak<T>> {
    static bool Read(const Json& j, Weak<T>& v, ReadContext& ctx, std::string& error) {
        if (j.is_null()) return v = Weak<T>(), true;
        if (!j.is_string()) return error = "expected an object path or null, got " + field_detail::TypeOf(j), false;
        Weak<T>* target = &v;
        std::string path = j.get<std::string>();
        return ctx.Reference(path, [target, path](GameObject* go, std::string& e) {
            // Decided at compile time: the object itself is the target here, so GetComponent must
            // not be instantiated for GameObject.
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = Weak<T>(go);
            } else {
                T* c = go->GetComponent<T>();
                // Tested before the field is assigned, so a missing component leaves the old
                // reference in place, unlike the plain pointer codec above.
                if (!c) return e = "object '" + path + "' has no " + ComponentTypeName(typeid(T)), false;
                *target = Weak<T>(c);
            }
            return true;
        }, error);
    }
    static Json Write(const Weak<T>& v) {
        T* t = v.get();
        // An empty reference is written as null, which Read turns back into an empty one.
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) return t->Path();
        else return t->gameObject()->Path();
    }
};

// Plain records described with a static Describe(Fields<S>&) read as JSON objects;
// declared here, defined with Fields in field_registry.h.
template <class S>
concept DescribedRecord = !std::is_base_of_v<Component, S> && requires { &S::Describe; };
