// Maths types and the game's conventions for space and angles.
//
//   Vec3 p = rot * Vec3Forward;           // rotate the forward axis
//   Quat q = Euler(10, 90, 0);            // pitch 10 down, then yaw 90 right
//   Vec3 e = EulerAngles(q);              // back in [0, 360)
//
// Space is left-handed: x right, y up, z forward, in metres. Euler angles are
// degrees and apply z, then x, then y; positive pitch (x) is nose down.
// Interpolation factors clamp to [0, 1].
#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace ravik {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr Vec3 Vec3Right{1, 0, 0};
inline constexpr Vec3 Vec3Up{0, 1, 0};
inline constexpr Vec3 Vec3Forward{0, 0, 1};
inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;
inline constexpr float kKmhPerMs = 3.6f;  // km/h in one metre a second

// An RGBA colour in linear 0..1 floats (alpha 1 is opaque).
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  Vec4 vec() const { return {r, g, b, a}; }
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // From 0..255 sRGB-style bytes, kept as given (no gamma conversion).
  static constexpr Color Bytes(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
};

inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
inline Color Lerp(Color a, Color b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float cur, float target, float maxDelta) {
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
inline Vec3 MoveTowards(Vec3 cur, Vec3 target, float maxDelta) {
  Vec3 d = target - cur;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0.f) return target;
  return cur + d / len * maxDelta;
}
// Wraps an angle in degrees into [0, 360).
inline float Repeat360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0) r += 360.f;
  return r >= 360.f ? 0.f : r;
}
// Signed shortest difference b - a in degrees, in (-180, 180].
inline float DeltaAngle(float a, float b) {
  float d = Repeat360(b - a);
  return d > 180.f ? d - 360.f : d;
}
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline bool Finite(float v) { return std::isfinite(v); }
inline bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline Quat AngleAxis(float deg, Vec3 axis) { return glm::angleAxis(deg * kDeg2Rad, glm::normalize(axis)); }
// Degrees applied z, then x, then y.
inline Quat Euler(float x, float y, float z) {
  return AngleAxis(y, Vec3Up) * AngleAxis(x, Vec3Right) * AngleAxis(z, Vec3Forward);
}
inline Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
Vec3 EulerAngles(const Quat& q);  // each in [0, 360)
// Rotation whose forward is `forward` and whose up leans toward `up`.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3Up);
float Angle(const Quat& a, const Quat& b);  // degrees
float Angle(Vec3 a, Vec3 b);                // degrees
Quat RotateTowards(const Quat& from, const Quat& to, float maxDeg);
inline Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

// Critically damped approach of `target`, as cameras use.
float SmoothDamp(float cur, float target, float& velocity, float smoothTime, float dt);
Vec3 SmoothDamp(Vec3 cur, Vec3 target, Vec3& velocity, float smoothTime, float dt);

}  // namespace ravik
