#pragma once
// Vector and rotation helpers in the game's frame: x right, y up, z forward, angles in degrees.
// Rotations compose like the editor-based engines the game was designed with: Euler angles apply
// z, then x, then y; a positive yaw turns forward (+z) towards right (+x).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// From 0xRRGGBB.
    static constexpr Color Hex(unsigned rgb, float a = 1.0f) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
    }
    bool operator==(const Color&) const = default;
};

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

inline constexpr Vector3 kVecUp{0, 1, 0};
inline constexpr Vector3 kVecForward{0, 0, 1};
inline constexpr Vector3 kVecRight{1, 0, 0};

namespace mathf {
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
/// Wraps t into [0, length).
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
/// Shortest signed difference between two angles in degrees.
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
}  // namespace mathf

inline float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}
inline Vector3 Normalized(const Vector3& v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector3(0.0f);
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * mathf::Clamp01(t);
}
inline Vector3 MoveTowards(const Vector3& cur, const Vector3& target, float maxDelta) {
    Vector3 d = target - cur;
    float len = glm::length(d);
    if (len <= maxDelta || len == 0.0f) return target;
    return cur + d / len * maxDelta;
}

/// Rotation by Euler angles in degrees (z first, then x, then y).
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) {
    return Euler(e.x, e.y, e.z);
}
/// Euler angles in degrees, each in [0, 360), of a rotation built as above.
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kVecUp);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
/// Rotation that turns direction `from` onto direction `to`.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
/// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

}  // namespace engine
