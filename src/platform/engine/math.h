// The engine's value types: vectors, colour, quaternion, 4x4 matrix, rect and the Mathf helpers.
// Plain values with the engine's semantics (clamped lerps, approximate vector equality, Euler order
// Z then X then Y, half-to-even rounding); no state, used by every layer of the game and platform.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <limits>
#include <string_view>

// Defines small value structs with public float members. Simple arithmetic is inline and constexpr
// here, while larger operations are only declared. Nothing is kept between calls: results come
// back by value, through the object itself or through reference parameters, as SmoothDamp does
// with its velocity. Rotations and matrices work on the vector types, and Color borrows Vector4's
// comparison, so declaration order matters. Vector3 is announced first because Vector2 has a
// constructor taking one. The named constants are declared inside each struct and defined after it
// closes.
struct Vector3;

struct Vector2 {
    float x = 0, y = 0;

    // Below this length a vector normalises to zero; also the tolerance of ==.
    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    // Drops z. It is explicit so that depth is not lost by an unnoticed conversion, and its body
    // has to wait until Vector3 is complete and its members can be read.
    explicit constexpr Vector2(const Vector3& v);

    // Vector2 is still incomplete at this point, so a member of its own type can only be declared
    // here. The constexpr definition follows the struct; the same pattern serves the constants of
    // the other types.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    // This form returns a reference, so a component can be assigned by index. The const form
    // returns a copy and only reads.
    float& operator[](int i);
    float operator[](int i) const;

    float magnitude() const;
    // Needs no square root, so it suits comparing lengths: test it against the square of the
    // limit. For (3, 4) it gives 25, and a limit of 5 becomes 25 as well.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const;
    // Overwrites the vector. One too short to normalise becomes zero, so its old direction cannot
    // be recovered afterwards.
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    // t is used as given, so values outside 0..1 extrapolate: from (0, 0) to (10, 0) with t = 1.5
    // gives (15, 0). At t = 1 rounding can leave the result slightly off b, because it is computed
    // as a plus the difference.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    static float Angle(Vector2 from, Vector2 to);
    // Positive when `to` lies counter-clockwise of `from`.
    static float SignedAngle(Vector2 from, Vector2 to);
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b);
    static Vector2 Max(Vector2 a, Vector2 b);
    // Expects a unit normal, since f is not divided by the normal's squared length. Direction (1,
    // -1) on normal (0, 1) has dot -1, so f = 2 and the result is (1, 1). With normal (0, 2) the
    // same direction would give (1, 7).
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }
    // Quarter turn counter-clockwise with the length kept: right (1, 0) becomes up (0, 1).
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // currentVelocity is both read from and written to the caller's variable. Keep one per damped
    // value and pass the same one at each step, or the motion loses its continuity.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float deltaTime);
};

// inline lets every source file that includes this header share one definition, and constexpr
// fixes the value at compile time, so the constants can be used during static initialisation
// elsewhere.
inline constexpr Vector2 Vector2::zero{0, 0};
inline constexpr Vector2 Vector2::one{1, 1};
inline constexpr Vector2 Vector2::up{0, 1};
inline constexpr Vector2 Vector2::down{0, -1};
inline constexpr Vector2 Vector2::left{-1, 0};
inline constexpr Vector2 Vector2::right{1, 0};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
// Multiplies component by component and is not a dot product. Vector3 and Vector4 have no such
// operator, so there the same operation is spelled Scale.
constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
// A zero divisor is not checked: under the usual floating-point rules the components become
// infinity or NaN.
constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
constexpr Vector2& operator+=(Vector2& a, Vector2 b) { return a = a + b; }
constexpr Vector2& operator-=(Vector2& a, Vector2 b) { return a = a - b; }
constexpr Vector2& operator*=(Vector2& a, float d) { return a = a * d; }
constexpr Vector2& operator/=(Vector2& a, float d) { return a = a / d; }
// Compares the squared distance with the squared tolerance, 1e-10, which avoids a root. Equality
// is therefore not transitive: x values 0, 0.8e-5 and 1.6e-5 match as neighbours, but the first
// and last do not. Don't use it where a true equivalence is needed, such as for hash keys.
constexpr bool operator==(Vector2 a, Vector2 b) {
    return (a - b).sqrMagnitude() < Vector2::kEpsilon * Vector2::kEpsilon;
}
// As the plain negation of ==, this is true for a vector holding NaN even when it is compared with
// itself.
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

struct Vector3 {
    float x = 0, y = 0, z = 0;

    // Below this length a vector normalises to zero; also the tolerance of ==.
    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    // Puts a 2D vector on the plane at the given z. It is explicit so that 2D and 3D values mix
    // only where the code says so.
    explicit constexpr Vector3(Vector2 v, float z = 0) : x(v.x), y(v.y), z(z) {}

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;

    float& operator[](int i);
    float operator[](int i) const;

    float magnitude() const;
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const;
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments flips the sign: right x up = (0, 0, 1), which is
    // forward. Parallel or zero inputs give the zero vector, so check the length before using the
    // result as an axis.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Spherical interpolation of direction, linear of length.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static float Angle(Vector3 from, Vector3 to);
    // Angle signed by which side of `axis` the turn from `from` to `to` lies on.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Scales in place. The argument count tells the two overloads apart: the inner call has two
    // arguments and so reaches the static form, not this one again.
    void Scale(Vector3 s) { *this = Scale(*this, s); }
    // As with the 2D version, the normal must have unit length; a longer one exaggerates the
    // component along it.
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y, f * normal.z + direction.z};
    }
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // Unlimited speed; deltaTime is always explicit here (there is no global frame time).
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float deltaTime);
};

inline constexpr Vector3 Vector3::zero{0, 0, 0};
inline constexpr Vector3 Vector3::one{1, 1, 1};
inline constexpr Vector3 Vector3::up{0, 1, 0};
inline constexpr Vector3 Vector3::down{0, -1, 0};
inline constexpr Vector3 Vector3::left{-1, 0, 0};
inline constexpr Vector3 Vector3::right{1, 0, 0};
// Forward is +Z here, whereas Matrix4x4::Perspective has its camera looking down -Z. Code that
// builds a view matrix has to account for that change of sign.
inline constexpr Vector3 Vector3::forward{0, 0, 1};
inline constexpr Vector3 Vector3::back{0, 0, -1};

constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
constexpr Vector3& operator+=(Vector3& a, Vector3 b) { return a = a + b; }
constexpr Vector3& operator-=(Vector3& a, Vector3 b) { return a = a - b; }
constexpr Vector3& operator*=(Vector3& a, float d) { return a = a * d; }
constexpr Vector3& operator/=(Vector3& a, float d) { return a = a / d; }
// The tolerance is absolute and does not grow with the coordinates. Around 1000 neighbouring
// floats are about 6e-5 apart, so there the test accepts only identical components.
constexpr bool operator==(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon;
}
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    // Tolerance of the Vector4 comparison, which squares it. Color equality goes through that
    // comparison and so depends on this value too.
    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // With the default w of 0 a matrix product ignores the translation column, which is right for
    // directions. Pass 1 to transform a point.
    explicit constexpr Vector4(Vector3 v, float w = 0) : x(v.x), y(v.y), z(v.z), w(w) {}

    static const Vector4 zero;
    static const Vector4 one;

    float& operator[](int i);
    float operator[](int i) const;

    float magnitude() const;
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    Vector4 normalized() const;

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t);
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
};

inline constexpr Vector4 Vector4::zero{0, 0, 0, 0};
inline constexpr Vector4 Vector4::one{1, 1, 1, 1};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator*(float d, Vector4 a) { return a * d; }
constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
constexpr bool operator==(Vector4 a, Vector4 b) {
    return (a - b).sqrMagnitude() < Vector4::kEpsilon * Vector4::kEpsilon;
}
constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

struct Color {
    // Starts as opaque black, not all zero: alpha defaults to 1. Use Color::clear for a fully
    // transparent value.
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b) : r(r), g(g), b(b), a(1) {}
    constexpr Color(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}

    static const Color white;
    static const Color black;
    static const Color clear;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;

    float& operator[](int i);
    float operator[](int i) const;

    static Color Lerp(Color a, Color b, float t);
    // Alpha is blended like the other channels, and nothing is clamped, so a t outside 0..1 can
    // push channels out of range.
    static constexpr Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // 8-bit channels as the engine's 32-bit colour holds them.
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // Dividing by 255 and not 256 makes the top byte exactly 1: 255 gives 1.0 and 51 gives
        // 0.2.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Channels clamped to 0..1 and rounded to the nearest byte; out[0..3] = r, g, b, a.
    void ToBytes(uint8_t out[4]) const;
    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; leaves `out` untouched and returns false otherwise.
    static bool TryParseHex(std::string_view text, Color& out);
    // The weights add up to 1, so white gives 1 and any equal r, g and b keep their value. Pure
    // green gives 0.587. Alpha plays no part.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const;
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
// The engine's yellow is not pure: (1, 0.92, 0.016).
inline constexpr Color Color::yellow{1, 0.921568632f, 0.0156862754f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};

// Colour arithmetic includes alpha and does not clamp. Adding two opaque colours gives alpha 2,
// and multiplying by 0.5 halves the opacity along with the brightness.
constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator*(float d, Color x) { return x * d; }
constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
// One tolerance covers the four channels together, alpha included. Neighbouring byte values differ
// by about 0.0039, far above 1e-5, so colours built from different bytes stay unequal.
constexpr bool operator==(Color x, Color y) { return Vector4(x.r, x.g, x.b, x.a) == Vector4(y.r, y.g, y.b, y.a); }
constexpr bool operator!=(Color x, Color y) { return !(x == y); }

struct Quaternion {
    // The default is the identity rotation, hence w = 1. All zeros would not be a rotation.
    float x = 0, y = 0, z = 0, w = 1;

    // Dot products above 1 - kEpsilon count as the same rotation.
    static constexpr float kEpsilon = 1e-6f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    // Degrees, applied about Z, then X, then Y: q = qY * qX * qZ.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler);
    // Degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;
    // The default for up refers to a compile-time constant, so this can be called during static
    // initialisation without up still being unset.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Only negates the vector part, which is the inverse for unit quaternions alone. For (0, 0, 0,
    // 2) it returns the same value, and their product has w = 4 instead of 1, so normalise first
    // if the length may have drifted.
    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    // For unit quaternions this is the cosine of half the angle between the rotations, and
    // negative when the two lie in opposite hemispheres.
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Degrees between two rotations, 0..180.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static Quaternion Normalize(Quaternion q);
    Quaternion normalized() const { return Normalize(*this); }
    // Replaces the value in place. The call inside passes an argument, so it selects the static
    // overload and does not recurse.
    void Normalize() { *this = Normalize(*this); }
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

// The right operand is applied first, then the left, which is why Euler's qY * qX * qZ turns about
// Z first. Order matters: (1, 0, 0, 0) * (0, 1, 0, 0) gives (0, 0, 1, 0), and swapping them gives
// (0, 0, -1, 0). The result is not renormalised, so long chains of products gather rounding error.
constexpr Quaternion operator*(Quaternion l, Quaternion r) {
    return {l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y, l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
            l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x, l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z};
}
Vector3 operator*(Quaternion rotation, Vector3 point);
// Same rotation, the engine's way: q and -q are not equal.
constexpr bool operator==(Quaternion a, Quaternion b) { return Quaternion::Dot(a, b) > 1.0f - Quaternion::kEpsilon; }
// The dot product test assumes unit length: an all-zero quaternion differs even from itself. For
// unit values the tolerance amounts to about 0.16 degrees, so a 0.1 degree turn still counts as
// equal to identity.
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

struct Matrix4x4 {
    // Column-major: m[col * 4 + row], the layout GL takes as is.
    float m[16] = {};

    // A default-constructed matrix is all zeros, unlike a default Quaternion, so start from this
    // constant when only a few elements are to be set.
    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    // Arguments are row first although storage runs by column: (0, 3) reads m[12], the x
    // translation. Both must be 0..3; a row of 4 in column 0 would land on m[4], which is element
    // (0, 1).
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    Vector4 GetColumn(int col) const;
    Vector4 GetRow(int row) const;
    void SetColumn(int col, Vector4 v);
    // Reads the first three rows of the last column, where an affine transform holds its
    // translation.
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // Projective: divides by the resulting w.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine only, the fast path for transforms.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // The zero matrix when singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Scale(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    // GL clip space (z in -1..1), camera looking down -Z.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
};

// The outer braces fill the struct and the inner ones its array, which works because Matrix4x4
// declares no constructors. The ones sit at indices 0, 5, 10 and 15.
inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    // Stores sizes, not the far edges: (2, 3, 10, 8) becomes width 8 and height 5. Edges given in
    // the wrong order produce a negative size, and Contains is then false for every point.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Min edges inside, max edges outside, as the engine tests hits.
    constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // The comparisons are strict, so rects that only share an edge do not overlap: x ranges 0..1
    // and 1..2 fail on 1 < 1. A zero-width rect strictly inside another does overlap it, although
    // it contains no point itself.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
};

// Compares fields exactly, without the tolerance the vector types use, so two rects that differ
// only by rounding are unequal.
constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

struct Mathf {
    static constexpr float PI = 3.14159274f;
    // Factor from degrees to radians, about 0.0174533; 180 times it gives PI. Rad2Deg is derived
    // as its reciprocal, so the two stay in step.
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive float, as the engine defines it; useless as a tolerance.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    // Approximately: relative tolerance, with an absolute floor for values near zero.
    static constexpr float ApproximatelyRelative = 1e-6f;
    // The floor is only about 1.1e-44. It helps values at the very bottom of the float range and
    // will not by itself make 1e-20 match 0.
    static constexpr float ApproximatelyAbsolute = Epsilon * 8;

    static float Lerp(float a, float b, float t);
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float value);
    // As in the engine's language: all-integer arguments take the int overload, any float
    // argument the float one (so Clamp(x, 0, 1) with a float x is the float Clamp).
    static float Clamp(float value, float min, float max);
    // The constraints remove this overload once any argument is a float, which avoids the
    // ambiguity a plain int version would cause. Separate parameter types allow mixes such as
    // short and int. Everything is converted to int before comparing, so the inputs must fit in
    // one. The lower bound is tested first: with bounds 10 and 0, a value of 5 gives 10 and 12
    // gives 0.
    template <std::integral A, std::integral B, std::integral C>
    static constexpr int Clamp(A value, B min, C max) {
        int v = static_cast<int>(value), lo = static_cast<int>(min), hi = static_cast<int>(max);
        return v < lo ? lo : v > hi ? hi : v;
    }
    static float Clamp01(float value);
    static float Round(float f);
    static int RoundToInt(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    static float Floor(float f);
    static float Ceil(float f);
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static float MoveTowards(float current, float target, float maxDelta);
    // Never returns 0: both zero and negative zero give 1. NaN fails the comparison and gives -1.
    static constexpr float Sign(float f) { return f >= 0 ? 1.0f : -1.0f; }
    static float Abs(float f);
    // Keeps the argument's own type, so integers don't pass through float and lose precision. The
    // most negative int has no positive counterpart and must not be passed.
    template <std::integral I>
    static constexpr I Abs(I v) {
        return v < 0 ? -v : v;
    }
    // When the comparison is false the second argument wins, which decides the NaN cases: Min(NaN,
    // 1) is 1, but Min(1, NaN) is NaN. Max behaves the same way.
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    // Chosen only when both arguments are integral; Min(1, 2.5f) falls back to the float version.
    // The result is int whatever the argument types, so values beyond the int range do not belong
    // here.
    template <std::integral A, std::integral B>
    static constexpr int Min(A a, B b) {
        return static_cast<int>(a) < static_cast<int>(b) ? static_cast<int>(a) : static_cast<int>(b);
    }
    template <std::integral A, std::integral B>
    static constexpr int Max(A a, B b) {
        return static_cast<int>(a) > static_cast<int>(b) ? static_cast<int>(a) : static_cast<int>(b);
    }
    // An empty list gives 0.
    static float Min(std::initializer_list<float> values);
    static float Max(std::initializer_list<float> values);
    // Braced int literals match this overload exactly, so Min({3, 1, 2}) stays in int and is not
    // converted to float.
    static int Min(std::initializer_list<int> values);
    static int Max(std::initializer_list<int> values);
    static bool Approximately(float a, float b);
    static float SmoothStep(float from, float to, float t);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    // Unlimited speed; deltaTime is always explicit here (there is no global frame time).
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime);
    // Shortest signed difference, -180..180.
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    static float Sin(float f);
    static float Cos(float f);
    static float Tan(float f);
    static float Asin(float f);
    static float Acos(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);
    static float Sqrt(float f);
    static float Pow(float f, float p);
    static float Exp(float f);
    static float Log(float f);
    static float Log(float f, float base);
    static float Log10(float f);

    static bool IsPowerOfTwo(int value);
    static int NextPowerOfTwo(int value);
    static int ClosestPowerOfTwo(int value);
    // Smooth gradient noise in 0..1, period 256 on both axes.
    static float PerlinNoise(float x, float y);
};

// For test failure messages and logs.
std::ostream& operator<<(std::ostream& os, Vector2 v);
// Only iosfwd is included above, which keeps the stream headers out of files that never print.
// Code that uses these operators has to include ostream itself.
std::ostream& operator<<(std::ostream& os, Vector3 v);
std::ostream& operator<<(std::ostream& os, Vector4 v);
std::ostream& operator<<(std::ostream& os, Color c);
std::ostream& operator<<(std::ostream& os, Quaternion q);
std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);
std::ostream& operator<<(std::ostream& os, const Rect& r);
