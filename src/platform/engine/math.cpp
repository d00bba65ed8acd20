/*
 * Implements the arithmetic of vectors, colours, quaternions and 4x4 matrices, plus their
 * printing. Clamped interpolations limit t to 0..1 and forward to the unclamped forms, and 2D
 * damping runs through the 3D version. Rotations are converted between Euler angles, axis with
 * angle, and quaternions, with a 3x3 matrix of doubles as the step where axes must be read or
 * assembled. Matrices are stored by column and act on column vectors, so in a product the
 * right-hand factor applies first. Many degenerate inputs, such as a zero vector or a singular
 * matrix, get a fixed answer instead of a division by zero.
 */
#include "platform/engine/math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/engine/log.h"

namespace {

struct Matrix3 {
    double m[3][3];  // [row][col]
};

// Expects a unit quaternion and does not normalise it. The columns are the rotated X, Y and Z
// axes: for a quarter turn about Z, z = w = 0.7071, so m[0][0] = 1 - 2 * 0.5 = 0 and m[1][0] = 2 *
// 0.5 = 1, which sends X to Y.
Matrix3 RotationMatrix(Quaternion q) {
    double x = q.x, y = q.y, z = q.z, w = q.w;
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
             {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
             {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}}};
}

// Inverse of RotationMatrix for a pure rotation. The diagonal gives one component through a square
// root, and the others follow from sums or differences of mirrored entries divided by s, which is
// four times that component. The branches pick a component that is well away from zero, so the
// division stays accurate. For the identity, trace is 3, s is 4 and w is 1.
Quaternion QuaternionFromMatrix(const Matrix3& r) {
    const auto& m = r.m;
    double trace = m[0][0] + m[1][1] + m[2][2];
    double x, y, z, w;
    if (trace > 0) {
        double s = std::sqrt(trace + 1.0) * 2;
        w = 0.25 * s;
        x = (m[2][1] - m[1][2]) / s;
        y = (m[0][2] - m[2][0]) / s;
        z = (m[1][0] - m[0][1]) / s;
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        // Here w is at most one half, so the largest diagonal entry chooses the divisor. A half
        // turn about X has diagonal 1, -1, -1: s = 4, x = 1 and w = 0.
        double s = std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2;
        w = (m[2][1] - m[1][2]) / s;
        x = 0.25 * s;
        y = (m[0][1] + m[1][0]) / s;
        z = (m[0][2] + m[2][0]) / s;
    } else if (m[1][1] > m[2][2]) {
        double s = std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2;
        w = (m[0][2] - m[2][0]) / s;
        x = (m[0][1] + m[1][0]) / s;
        y = 0.25 * s;
        z = (m[1][2] + m[2][1]) / s;
    } else {
        double s = std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2;
        w = (m[1][0] - m[0][1]) / s;
        x = (m[0][2] + m[2][0]) / s;
        y = (m[1][2] + m[2][1]) / s;
        z = 0.25 * s;
    }
    return Quaternion::Normalize(
        Quaternion(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)));
}

// Any unit vector perpendicular to n (n of unit length).
Vector3 OrthoNormalVector(Vector3 n) {
    // Swaps two components, negates one and sets the third to 0, which makes the dot product with
    // n vanish. The threshold ensures that the two components used hold at least about half of the
    // squared length, so k never divides by nearly zero. For n = (0, 0, 1) the result is (0, -1,
    // 0).
    constexpr float kOneOverSqrt2 = 0.707106781f;
    if (std::fabs(n.z) > kOneOverSqrt2) {
        float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return {0, -n.z * k, n.y * k};
    }
    float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return {-n.y * k, n.x * k, 0};
}

// Named fields picked by index (the fields are not an array, so no pointer arithmetic on them).
template <typename F, size_t N>
F& Component(const std::array<F*, N>& fields, int i) {
    if (i < 0 || i >= static_cast<int>(N)) throw std::out_of_range("vector index " + std::to_string(i));
    return *fields[i];
}

float Degrees0To360(double radians) {
    double d = radians * (180.0 / 3.14159265358979323846);
    // One added turn is enough because the callers pass atan2 results, which lie within half a
    // turn either way; -90 becomes 270.
    if (d < 0) d += 360;
    // Rounding noise just below a full turn reads as 0, so the range stays [0, 360).
    if (d >= 360 - 1e-4) d = 0;
    return static_cast<float>(d);
}

}  // namespace

// ---- Vector2 -------------------------------------------------------------------------------

float& Vector2::operator[](int i) { return Component<float, 2>({&x, &y}, i); }
float Vector2::operator[](int i) const { return Component<const float, 2>({&x, &y}, i); }
float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }

// Vectors no longer than kEpsilon become zero, since dividing by so small a length would blow up
// rounding noise into a direction.
Vector2 Vector2::normalized() const {
    float mag = magnitude();
    return mag > kEpsilon ? *this / mag : zero;
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 to = target - current;
    float sqDist = to.sqrMagnitude();
    // Comparing squares avoids a square root, but hides the sign, hence the separate test for a
    // negative step, which moves away from the target. The zero-distance case also protects the
    // division below. From (0, 0) to (3, 4) with step 2, 25 exceeds 4, so the result is (1.2,
    // 1.6).
    if (sqDist == 0 || (maxDistanceDelta >= 0 && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + to / std::sqrt(sqDist) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0;
    // Rounding can push the quotient slightly past 1 for parallel vectors, where the arc cosine
    // has no value.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The 2D cross product gives the side: from (1, 0) to (0, 1) it is 1, so the angle is +90, and
    // swapping the arguments gives -90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vector2 Vector2::Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    // The velocity is the spring's state between calls, so it is widened for the 3D version and
    // copied back afterwards.
    Vector3 velocity(currentVelocity);
    Vector3 result = Vector3::SmoothDamp(Vector3(current), Vector3(target), velocity, smoothTime, maxSpeed, deltaTime);
    currentVelocity = Vector2(velocity);
    return Vector2(result);
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float deltaTime) {
    // An infinite speed makes the largest allowed change infinite too, so the distance is never
    // clamped.
    return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
}

// ---- Vector3 -------------------------------------------------------------------------------

float& Vector3::operator[](int i) { return Component<float, 3>({&x, &y, &z}, i); }
float Vector3::operator[](int i) const { return Component<const float, 3>({&x, &y, &z}, i); }
float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector3 Vector3::normalized() const {
    float mag = magnitude();
    return mag > kEpsilon ? *this / mag : zero;
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

// Turns a's direction towards b's and interpolates the length separately. From (2, 0, 0) to (0, 4,
// 0) at t = 0.5, the length is 3 and the turn is 45 degrees about Z, giving about (2.12, 2.12, 0).
Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    float aMag = a.magnitude();
    float bMag = b.magnitude();
    // A vector of nearly zero length has no direction to turn, so the plain lerp takes over.
    if (aMag < kEpsilon || bMag < kEpsilon) return LerpUnclamped(a, b, t);
    float length = Mathf::LerpUnclamped(aMag, bMag, t);
    float dot = Dot(a, b) / (aMag * bMag);
    // For almost parallel vectors the cross product is too small to give a reliable axis, and the
    // straight path is nearly the same as the arc.
    if (dot > 1.0f - kEpsilon) return LerpUnclamped(a, b, t);
    Vector3 aDir = a / aMag;
    if (dot < -1.0f + kEpsilon) {
        // Opposite directions: any perpendicular axis is as good as another.
        return Quaternion::AngleAxis(180.0f * t, OrthoNormalVector(aDir)) * aDir * length;
    }
    // The arc cosine is in radians and AngleAxis takes degrees. The fraction t scales the angle,
    // so a t outside 0..1 turns beyond either end.
    float angle = static_cast<float>(std::acos(static_cast<double>(dot))) * t * Mathf::Rad2Deg;
    return Quaternion::AngleAxis(angle, Cross(a, b).normalized()) * aDir * length;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 to = target - current;
    float sqDist = to.sqrMagnitude();
    // Same rule as in 2D: land exactly on the target when it is within reach, while a negative
    // step skips this test and backs away.
    if (sqDist == 0 || (maxDistanceDelta >= 0 && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + to / std::sqrt(sqDist) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A zero vector has no angle, so the answer is 0 instead of a division by zero.
    if (denominator < 1e-15f) return 0;
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The axis decides which side counts as positive. From X to Y the cross product is +Z, so axis
    // (0, 0, 1) gives +90 and (0, 0, -1) gives -90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqrMag = onNormal.sqrMagnitude();
    if (sqrMag < Mathf::Epsilon) return zero;
    // Dividing by the squared length means onNormal need not be a unit vector. For v = (3, 4, 0)
    // onto (2, 0, 0), 6 / 4 = 1.5 and the result is (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    float sqrMag = planeNormal.sqrMagnitude();
    // Without a usable normal nothing is removed. Project returns zero for the same input, so the
    // two results still add up to v.
    if (sqrMag < Mathf::Epsilon) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sqrMag);
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Vector3::Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    // A critically damped spring, integrated with the engine's rational approximation of exp.
    smoothTime = std::max(0.0001f, smoothTime);
    // The spring's stiffness: a shorter smoothTime reacts faster. The minimum applied above keeps
    // this division finite when smoothTime is zero or negative.
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Stands in for e to the power -x. With smoothTime 1 and deltaTime 0.1, x is 0.2 and this
    // gives about 0.819.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sqrMag = change.sqrMagnitude();
    // Limits speed by shortening the distance the spring sees. The line after it moves the working
    // target to match, while originalTo keeps the real one for the overshoot test.
    if (sqrMag > maxChange * maxChange) change = change / std::sqrt(sqrMag) * maxChange;
    target = current - change;
    // The exact spring solution is target + (change + temp) * exp, and the velocity is its
    // derivative. In one dimension, going from 0 to 10 at rest with x = 0.2, change is -10 and
    // temp is -2, so the output is 10 - 12 * 0.819, about 0.17, and the new velocity is about 3.3.
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    // Never overshoot the target.
    if (Dot(originalTo - current, output - originalTo) > 0) {
        output = originalTo;
        // Dropping the speed with the snap keeps the next call from carrying past the target.
        currentVelocity = zero;
    }
    return output;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
}

// ---- Vector4, Color ------------------------------------------------------------------------

float& Vector4::operator[](int i) { return Component<float, 4>({&x, &y, &z, &w}, i); }
float Vector4::operator[](int i) const { return Component<const float, 4>({&x, &y, &z, &w}, i); }
float Vector4::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector4 Vector4::normalized() const {
    float mag = magnitude();
    return mag > kEpsilon ? *this / mag : zero;
}

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

float& Color::operator[](int i) { return Component<float, 4>({&r, &g, &b, &a}, i); }
float Color::operator[](int i) const { return Component<const float, 4>({&r, &g, &b, &a}, i); }

Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

void Color::ToBytes(uint8_t out[4]) const {
    const float channels[4] = {r, g, b, a};
    // Clamping before the conversion keeps the result within a byte: 0.2 becomes 51, and 1.5
    // becomes 255 instead of wrapping round.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channels[i]) * 255.0f));
}

// Accepts a # followed by 3, 4, 6 or 8 hex digits in either case. The digits are checked before
// anything is stored, so out keeps its old value on failure.
bool Color::TryParseHex(std::string_view text, Color& out) {
    if (text.empty() || text[0] != '#') return false;
    text.remove_prefix(1);
    size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    int digits[8] = {};
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9')
            digits[i] = c - '0';
        else if (c >= 'a' && c <= 'f')
            digits[i] = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digits[i] = c - 'A' + 10;
        else
            return false;
    }
    // Alpha starts at 255, so the forms with three or six digits come out opaque.
    uint8_t channel[4] = {255, 255, 255, 255};
    bool shortForm = n <= 4;
    size_t count = shortForm ? n : n / 2;
    // Multiplying by 17 repeats a digit: 8 becomes 136, the same as 88 in the long form. In the
    // long form, 80 gives 8 * 16 + 0 = 128.
    for (size_t i = 0; i < count; ++i)
        channel[i] = static_cast<uint8_t>(shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1]);
    out = FromBytes(channel[0], channel[1], channel[2], channel[3]);
    return true;
}

float Color::maxColorComponent() const { return std::max({r, g, b}); }

// ---- Quaternion ----------------------------------------------------------------------------

Vector3 operator*(Quaternion rotation, Vector3 point) {
    // The rotation matrix written out with shared products, so it needs a unit quaternion. For a
    // quarter turn about Z, zz and wz are both 1, and the point (1, 0, 0) lands on (0, 1, 0).
    float x = rotation.x * 2, y = rotation.y * 2, z = rotation.z * 2;
    float xx = rotation.x * x, yy = rotation.y * y, zz = rotation.z * z;
    float xy = rotation.x * y, xz = rotation.x * z, yz = rotation.y * z;
    float wx = rotation.w * x, wy = rotation.w * y, wz = rotation.w * z;
    return {(1 - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
            (xy + wz) * point.x + (1 - (xx + zz)) * point.y + (yz - wx) * point.z,
            (xz - wy) * point.x + (yz + wx) * point.y + (1 - (xx + yy)) * point.z};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    auto axisHalf = [](float degrees, double& s, double& c) {
        // Quaternions hold half angles, hence pi / 360 instead of pi / 180: 90 degrees becomes
        // 0.785 radians.
        double half = static_cast<double>(degrees) * (3.14159265358979323846 / 360.0);
        s = std::sin(half);
        c = std::cos(half);
    };
    double sx, cx, sy, cy, sz, cz;
    axisHalf(x, sx, cx);
    axisHalf(y, sy, cy);
    axisHalf(z, sz, cz);
    // qY * qX * qZ, expanded.
    double qx = cy * sx * cz + sy * cx * sz;
    // With this product order a point is turned about Z first, then X, then Y; eulerAngles must
    // undo the same order.
    double qy = sy * cx * cz - cy * sx * sz;
    double qz = cy * cx * sz - sy * sx * cz;
    double qw = cy * cx * cz + sy * sx * sz;
    return {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)};
}

Quaternion Quaternion::Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }

Vector3 Quaternion::eulerAngles() const {
    // R = Ry * Rx * Rz, so m12 = -sin(x), m02 / m22 give y and m10 / m11 give z.
    Matrix3 r = RotationMatrix(Normalize(*this));
    const auto& m = r.m;
    // cos(x) from the row that keeps it best conditioned near the poles.
    double cosX = std::hypot(m[1][0], m[1][1]);
    // cosX is never negative, so X comes out within 90 degrees of level, and other inputs return
    // as an equal rotation with different angles. Euler(100, 0, 0) reads back as about (80, 180,
    // 180).
    double ex = std::atan2(-m[1][2], cosX);
    double ey, ez;
    // Below this limit, about 0.06 degrees from straight up or down, the entries that give Y and Z
    // separately are nearly zero and their ratios are mostly noise.
    if (cosX > 1e-3) {
        ey = std::atan2(m[0][2], m[2][2]);
        ez = std::atan2(m[1][0], m[1][1]);
    } else {
        // Looking straight up or down: Y and Z turn about the same axis, so Z takes none of it.
        ey = std::atan2(-m[2][0], m[0][0]);
        ez = 0;
    }
    return {Degrees0To360(ex), Degrees0To360(ey), Degrees0To360(ez)};
}

Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
    float mag = axis.magnitude();
    if (mag < Vector3::kEpsilon) return identity;
    double half = static_cast<double>(angleDegrees) * (3.14159265358979323846 / 360.0);
    // Dividing by the axis length here accepts an axis of any usable length. For 90 degrees about
    // (0, 2, 0), s is 0.3536 and y becomes 0.7071.
    float s = static_cast<float>(std::sin(half)) / mag;
    return {axis.x * s, axis.y * s, axis.z * s, static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    // Rounding may leave w just past 1, which would make the arc cosine NaN.
    double w = std::clamp(static_cast<double>(q.w), -1.0, 1.0);
    angleDegrees = static_cast<float>(2.0 * std::acos(w) * (180.0 / 3.14159265358979323846));
    double s = std::sqrt(1.0 - w * w);
    // s is the sine of the half angle. Near zero there is in effect no rotation, so no axis can be
    // recovered and X is given as a fixed choice.
    if (s < 1e-6) {
        axis = Vector3::right;
    } else {
        axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
    }
}

// Builds three perpendicular unit axes with Z along forward. The up vector is only a hint: it
// fixes the plane that Y lies in, but Y itself is recomputed and may lean away from up.
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    float mag = forward.magnitude();
    if (mag < Vector3::kEpsilon) {
        Log::Info("Look rotation viewing vector is zero");
        return identity;
    }
    Vector3 z = forward / mag;
    Vector3 x = Vector3::Cross(up, z);
    float xMag = x.magnitude();
    // Up parallel to forward: turn +Z onto forward by the shortest arc instead.
    if (xMag < Vector3::kEpsilon) return FromToRotation(Vector3::forward, z);
    x = x / xMag;
    // Already of unit length, since z and x are unit vectors at right angles.
    Vector3 y = Vector3::Cross(z, x);
    // The axes go in as columns, the layout QuaternionFromMatrix expects. With forward +Z and up
    // +Y, x is (1, 0, 0) and the matrix is the identity.
    Matrix3 r{{{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}}};
    return QuaternionFromMatrix(r);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 f = from.normalized();
    Vector3 t = to.normalized();
    // normalized() returns zero for a vector that is too short, and such a vector gives no
    // direction to turn from or to.
    if (f == Vector3::zero || t == Vector3::zero) return identity;
    float dot = Vector3::Dot(f, t);
    if (dot > 1.0f - 1e-6f) return identity;
    if (dot < -1.0f + 1e-6f) {
        // Half a turn about an axis perpendicular to `from`, built from the world axis least
        // aligned with it.
        Vector3 a = std::fabs(f.x) < std::fabs(f.y)
                        ? (std::fabs(f.x) < std::fabs(f.z) ? Vector3::right : Vector3::forward)
                        : (std::fabs(f.y) < std::fabs(f.z) ? Vector3::up : Vector3::forward);
        Vector3 axis = Vector3::Cross(f, a).normalized();
        return {axis.x, axis.y, axis.z, 0};
    }
    Vector3 c = Vector3::Cross(f, t);
    // The cross product has length sin(angle) and the last term is 1 + cos(angle), which stand in
    // the same ratio as the sine and cosine of the half angle, so normalising finishes the job
    // without trigonometry. For a right angle both are 1 and become 0.7071. Near a half turn both
    // vanish, which is why that case is handled above.
    return Normalize(Quaternion(c.x, c.y, c.z, 1.0f + dot));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as the same rotation, so the result lies in 0..180. The
    // upper limit keeps rounding from taking the arc cosine out of its domain.
    float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    if (dot > 1.0f - kEpsilon) return 0;
    return static_cast<float>(std::acos(static_cast<double>(dot))) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // The shorter way round: q and -q are the same rotation.
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    // A component-wise blend falls inside the unit sphere, so it is scaled back to unit length.
    // The turning speed therefore varies slightly with t.
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double dot = Dot(a, b);
    // Flipping b takes the shorter way round, and dot has to change sign with it because the angle
    // below comes from it.
    if (dot < 0) {
        dot = -dot;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    // Nearly parallel: the lerp is as good and avoids dividing by a tiny sine.
    if (dot >= 0.95) return LerpUnclamped(a, b, t);
    double angle = std::acos(dot);
    // The dot product is below 0.95 here, so the sine is above 0.31. For rotations 90 degrees
    // apart, angle is 45 degrees, and at t = 0.5 both weights are 0.3827 / 0.7071 = 0.541.
    double inv = 1.0 / std::sin(angle);
    float wa = static_cast<float>(std::sin(angle * (1.0 - t)) * inv);
    float wb = static_cast<float>(std::sin(angle * t) * inv);
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Prevents a division by zero below. Angle also reports 0 for tiny differences, so the
    // rotation settles exactly on the target.
    if (angle == 0) return to;
    // The step becomes a fraction of the whole angle: 30 degrees out of 90 gives t = 1/3. The
    // limit of 1 stops at the target, while a negative step turns away from it.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float mag = std::sqrt(Dot(q, q));
    // A quaternion of nearly zero length holds no rotation, so the identity takes its place.
    if (mag < Mathf::Epsilon) return identity;
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

// ---- Matrix4x4 -----------------------------------------------------------------------------

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            // Each entry is a row of a times a column of b. The result is built in a separate
            // matrix, so the inputs stay intact while they are read.
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, col);
            r(row, col) = sum;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    // Compares exactly, element by element, so matrices that differ only by rounding are unequal.
    return std::equal(std::begin(a.m), std::end(a.m), std::begin(b.m));
}

Vector4 Matrix4x4::GetColumn(int col) const {
    if (col < 0 || col > 3) throw std::out_of_range("matrix column " + std::to_string(col));
    // A column sits in four neighbouring elements; column 3, the translation, is elements 12 to
    // 15.
    return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
}

Vector4 Matrix4x4::GetRow(int row) const {
    if (row < 0 || row > 3) throw std::out_of_range("matrix row " + std::to_string(row));
    // A row is spread out in steps of four: row 1 reads elements 1, 5, 9 and 13.
    return {m[row], m[4 + row], m[8 + row], m[12 + row]};
}

void Matrix4x4::SetColumn(int col, Vector4 v) {
    if (col < 0 || col > 3) throw std::out_of_range("matrix column " + std::to_string(col));
    m[col * 4] = v.x;
    m[col * 4 + 1] = v.y;
    m[col * 4 + 2] = v.z;
    m[col * 4 + 3] = v.w;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p, 1);
    // The divide that a projection needs. The matrix and point must give a w other than 0.
    float inv = 1.0f / r.w;
    return {r.x * inv, r.y * inv, r.z * inv};
}

// Leaves out the bottom row and the divide, so it agrees with MultiplyPoint only where the bottom
// row is 0, 0, 0, 1, as in the matrices TRS builds.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaves out the translation column as well, so directions turn and scale but do not move.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

namespace {

// Cofactor expansion in double; `inv` receives the adjugate, the return value the determinant.
double Adjugate(const float* f, double* inv) {
    double a[16];
    for (int i = 0; i < 16; ++i) a[i] = f[i];
    // Each entry is a signed 3x3 determinant, already placed in transposed position. The same
    // index pattern holds for storage by row or by column, because inverting and transposing can
    // be swapped. The signs and indices depend on each other, so a change to one term breaks both
    // the inverse and the determinant.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // Expands along the first four elements, reusing the cofactors already worked out above.
    return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}

}  // namespace

Matrix4x4 Matrix4x4::inverse() const {
    double inv[16];
    double det = Adjugate(m, inv);
    // A singular matrix, or one whose determinant overflows or is NaN, gives the zero matrix. The
    // test is for exactly 0, so nearly singular matrices are still inverted and can hold very
    // large values.
    if (det == 0 || !std::isfinite(det)) return zero;
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
    return r;
}

float Matrix4x4::determinant() const {
    double inv[16];
    return static_cast<float>(Adjugate(m, inv));
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
}

// Scales first, then rotates, then moves. Multiplying each rotation column by one scale factor
// equals a product with a scale matrix on the right. With no rotation, scale 2 and position (5, 0,
// 0), the point (1, 0, 0) goes to (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r = Rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 r = identity;
    r(0, 3) = v.x;
    r(1, 3) = v.y;
    r(2, 3) = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 r = identity;
    r(0, 0) = v.x;
    r(1, 1) = v.y;
    r(2, 2) = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // The quaternion is used as given, so one that is not of unit length yields a matrix that is
    // not a pure rotation.
    Matrix3 rot = RotationMatrix(q);
    Matrix4x4 r = identity;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) r(row, col) = static_cast<float>(rot.m[row][col]);
    return r;
}

// The angle is the vertical field of view; the horizontal scale is divided by aspect. The view
// looks along -Z and depth maps to -1..1. With near 1 and far 3, the depth terms are -2 and -3: z
// = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    double cotangent = 1.0 / std::tan(static_cast<double>(fovDegrees) * (3.14159265358979323846 / 360.0));
    double deltaZ = static_cast<double>(zNear) - zFar;
    Matrix4x4 r;
    r(0, 0) = static_cast<float>(cotangent / aspect);
    r(1, 1) = static_cast<float>(cotangent);
    r(2, 2) = static_cast<float>((static_cast<double>(zFar) + zNear) / deltaZ);
    r(2, 3) = static_cast<float>(2.0 * zNear * zFar / deltaZ);
    // Puts -z into w, so the later divide shrinks things with distance.
    r(3, 2) = -1;
    return r;
}

// Maps the given box to -1..1 on each axis, with no change by distance. For left 0 and right 10,
// the scale is 0.2 and the offset -1, so x = 10 gives 1. Each pair of limits must differ, since
// their difference is a divisor.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

// ---- printing ------------------------------------------------------------------------------

std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << '(' << v.x << ", " << v.y << ')'; }
std::ostream& operator<<(std::ostream& os, Vector3 v) { return os << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }
std::ostream& operator<<(std::ostream& os, Vector4 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}
std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}
std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}
std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
    // Prints by row although storage is by column; the line break comes before each row but the
    // first, so none trails.
    for (int row = 0; row < 4; ++row)
        os << (row ? "\n" : "") << m(row, 0) << '\t' << m(row, 1) << '\t' << m(row, 2) << '\t' << m(row, 3);
    return os;
}
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ')';
}
