#include "engine/Math.h"

#include <glm/gtx/quaternion.hpp>

namespace engine {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis));
}

namespace {

/// glm::angleAxis for a unit axis. A turn of zero (a wheel's roll or steer, a car's bank) needs no
/// trigonometry: sin(+-0) is +-0 and cos(+-0) is 1 exactly, so the quaternion has the same bits.
[[gnu::always_inline]] inline Quaternion UnitAxisTurn(float radians, const Vector3& axis) {
    if (radians == 0.0f) return Quaternion(1.0f, axis * (radians * 0.5f));
    return glm::angleAxis(radians, axis);
}

}  // namespace

Quaternion Euler(float x, float y, float z) {
    // The axes are unit vectors already: normalising them again would change no bit.
    return UnitAxisTurn(y * kDeg2Rad, kVecUp) * UnitAxisTurn(x * kDeg2Rad, kVecRight) *
           UnitAxisTurn(z * kDeg2Rad, kVecForward);
}

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of Euler(): R = Ry * Rx * Rz. Read x from the forward's height, then y and z.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin returns NaN.
    sx = mathf::Clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // Maps -90 to 270. A tiny negative angle can round up to exactly 360, which becomes 0.
    auto wrap = [](float deg) {
        float r = mathf::Repeat(deg, 360.0f);
        return r >= 360.0f ? 0.0f : r;
    };
    return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (glm::dot(f, f) < 1e-10f) return Quaternion(1, 0, 0, 0);
    Vector3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-10f) {
        // forward parallel to up: pick any right
        r = glm::cross(std::fabs(f.x) < 0.9f ? kVecRight : kVecForward, f);
        // Looking straight up with the default up, this yields right = +x.
        r = glm::cross(f, r);
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, mathf::Clamp01(t));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    return glm::rotation(Normalized(from), Normalized(to));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = std::min(d, 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // For rotations 90 degrees apart and a limit of 30, the slerp goes one third of the way.
    if (angle <= maxDegrees || angle == 0.0f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace engine
