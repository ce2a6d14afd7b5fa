/*
 * Converts between quaternions, directions and Euler angles, and moves values smoothly toward a
 * target. Angles are taken and returned in degrees, with radians used only inside. Directions too
 * short to normalise get a fixed answer.
 */
#include "engine/core/math.hpp"

namespace ravik {

Vec3 EulerAngles(const Quat& qIn) {
  // Inverse of Ry * Rx * Rz. With m the rotation matrix (column vectors):
  // m[2][1] (row 1 of column z) = -sin(x).
  Quat q = glm::normalize(qIn);
  Mat3 m = glm::mat3_cast(q);
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  // At 0.9999 the pitch is about 89.2 degrees. Beyond that cos(x) nears 0 and both atan2 calls
  // below would work on rounding noise.
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: fold roll into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Repeat360(x * kRad2Deg), Repeat360(y * kRad2Deg), Repeat360(z * kRad2Deg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  float len = glm::length(forward);
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // When `up` is parallel to `forward` the cross product vanishes, so another axis stands in:
  // world up, or world forward if the direction is itself nearly vertical.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.y) < 0.9f ? Vec3Up : Vec3Forward, f);
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  Mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, hence the absolute value. Rotations less than about 0.16
  // degrees apart count as equal, which makes RotateTowards land exactly on its target.
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  return d > 0.999999f ? 0.f : std::acos(d) * 2.f * kRad2Deg;
}

float Angle(Vec3 a, Vec3 b) {
  float den = glm::length(a) * glm::length(b);
  if (den < 1e-12f) return 0;
  return std::acos(std::clamp(glm::dot(a, b) / den, -1.f, 1.f)) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDeg) {
  float ang = Angle(from, to);
  if (ang <= 0.f) return to;
  // With 90 degrees to go and a limit of 30, the factor is 1/3.
  return glm::slerp(from, to, std::min(1.f, maxDeg / ang));
}

float SmoothDamp(float cur, float target, float& vel, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = cur - target;
  float temp = (vel + omega * change) * dt;
  vel = (vel - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step passed the target: from 0 toward 10, an `out` of 10.2 becomes 10 and the
  // velocity 0.
  if ((target - cur > 0.f) == (out > target)) {
    out = target;
    vel = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

Vec3 SmoothDamp(Vec3 cur, Vec3 target, Vec3& vel, float smoothTime, float dt) {
  return {SmoothDamp(cur.x, target.x, vel.x, smoothTime, dt), SmoothDamp(cur.y, target.y, vel.y, smoothTime, dt),
          SmoothDamp(cur.z, target.z, vel.z, smoothTime, dt)};
}

}  // namespace ravik
