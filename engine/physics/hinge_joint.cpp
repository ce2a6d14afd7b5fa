/*
 * Lets a body turn about one axis against another body or the world, through a Bullet hinge
 * constraint. Make builds it from a frame whose z axis is the hinge axis, and the velocity and
 * spring code rely on that choice. Drive reads limits, motor and spring again each substep, so
 * changing them needs no rebuild, while a new anchor or axis counts only when the joint is next
 * made.
 */
#include "engine/physics/hinge_joint.hpp"

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/physics/internal.hpp"

namespace ravik {

using namespace physics_detail;

namespace {
// Bullet's limit softness and error correction: firm stops.
constexpr float kLimitSoftness = 0.9f;
constexpr float kLimitBias = 0.3f;

float Sign(float v) { return v > 0 ? 1.f : v < 0 ? -1.f : 0.f; }

// A frame whose z axis is `axis`, at `origin`.
btTransform AxisFrame(Vec3 origin, Vec3 axis) {
  Vec3 z = glm::normalize(axis);
  // The reference must not be nearly parallel to z, or the cross product would shrink toward zero;
  // an axis of (0, 1, 0) therefore takes Vec3Right.
  Vec3 ref = std::fabs(z.y) < 0.9f ? Vec3Up : Vec3Right;
  Vec3 x = glm::normalize(glm::cross(ref, z));
  Vec3 y = glm::cross(z, x);
  btMatrix3x3 m(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  return btTransform(m, Bt(origin));
}

btHingeConstraint* Hinge(const JointState& s) { return static_cast<btHingeConstraint*>(s.constraint.get()); }
}  // namespace

bool HingeJoint::Make() {
  JointState& s = state();
  if (!Finite(anchor) || !Finite(axis) || glm::dot(axis, axis) < 1e-12f) {
    Log::Warn(Cat("physics: hinge on '", name(), "' has no usable anchor or axis"));
    return false;
  }
  BodyState& sa = Access::S(*s.a);
  // Bullet puts a body's origin at its centre of mass, so the anchor is shifted: z -0.5 with a
  // centre of mass at z 0.1 gives -0.6.
  btTransform frameA = AxisFrame(anchor - sa.com, axis);
  btTransform worldA = sa.body->getWorldTransform() * frameA;
  if (s.b) {
    BodyState& sb = Access::S(*s.b);
    // Taken from A's current world frame, so both frames coincide and the angle starts at 0; a
    // rebuild takes a new zero.
    btTransform frameB = sb.body->getWorldTransform().inverse() * worldA;
    s.constraint = std::make_unique<btHingeConstraint>(*sa.body, *sb.body, frameA, frameB, false);
  } else {
    s.constraint = std::make_unique<btHingeConstraint>(*sa.body, frameA, false);
  }
  return true;
}

float HingeJoint::angle() const {
  btHingeConstraint* c = Hinge(state());
  return c ? c->getHingeAngle() * kRad2Deg : 0.f;
}

float HingeJoint::velocity() const {
  btHingeConstraint* hc = Hinge(state());
  if (!hc) return 0;
  btHingeConstraint& c = *hc;
  btVector3 ax = c.getRigidBodyA().getWorldTransform().getBasis() * c.getAFrame().getBasis().getColumn(2);
  btVector3 w = c.getRigidBodyA().getAngularVelocity() - c.getRigidBodyB().getAngularVelocity();
  return w.dot(ax) * kRad2Deg;
}

void HingeJoint::Drive(float h) {
  btHingeConstraint& c = *Hinge(state());
  if (useLimits && Finite(limits.min) && Finite(limits.max) && limits.min <= limits.max) {
    c.setLimit(limits.min * kDeg2Rad, limits.max * kDeg2Rad, kLimitSoftness, kLimitBias,
               1.f - 0.5f * Clamp01(limits.bounciness));
  } else {
    c.setLimit(1, -1);  // lower above upper: free
  }
  bool motorOk = useMotor && Finite(motor.targetVelocity) && Finite(motor.force);
  // A free-spinning motor lets go once the hinge is fast enough: target -90 at velocity -120 gives
  // 120 >= 90, so it is off and does not brake. A target of 0 also turns it off.
  if (motorOk && motor.freeSpin && velocity() * Sign(motor.targetVelocity) >= std::fabs(motor.targetVelocity))
    motorOk = false;
  // Bullet wants the largest impulse per step, hence torque times `h`: 10 N m over 0.01 s is 0.1.
  c.enableAngularMotor(motorOk, motor.targetVelocity * kDeg2Rad, std::max(motor.force, 0.f) * h);
  if (motorOk) c.getRigidBodyA().activate(true);
  if (useSpring && Finite(spring.spring) && Finite(spring.damper) && Finite(spring.targetPosition)) {
    float err = (c.getHingeAngle() - spring.targetPosition * kDeg2Rad);
    // The spring works in radians: at rest, 10 degrees past the target with spring 50, this is -50
    // * 0.1745, about -8.7 N m.
    float torque = -spring.spring * err - spring.damper * velocity() * kDeg2Rad;
    btVector3 ax = c.getRigidBodyA().getWorldTransform().getBasis() * c.getAFrame().getBasis().getColumn(2);
    if (std::isfinite(torque) && torque != 0) {
      c.getRigidBodyA().applyTorque(ax * torque);
      c.getRigidBodyB().applyTorque(-ax * torque);
      c.getRigidBodyA().activate(true);
    }
  }
}

}  // namespace ravik
