#include "engine/physics/hinge_joint.hpp"

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/physics/internal.hpp"

namespace ravik {

using namespace physics_detail;

namespace physics_detail {
struct HingeState {
  std::unique_ptr<btHingeConstraint> constraint;
  Rigidbody* a = nullptr;
  Rigidbody* b = nullptr;
  int genA = 0, genB = 0;
};
}  // namespace physics_detail

namespace {
// Bullet's limit softness and error correction: firm stops.
constexpr float kLimitSoftness = 0.9f;
constexpr float kLimitBias = 0.3f;

float Sign(float v) { return v > 0 ? 1.f : v < 0 ? -1.f : 0.f; }

// A frame whose z axis is `axis`, at `origin`.
btTransform AxisFrame(Vec3 origin, Vec3 axis) {
  Vec3 z = glm::normalize(axis);
  Vec3 helper = std::fabs(z.y) < 0.9f ? Vec3Up : Vec3Right;
  Vec3 x = glm::normalize(glm::cross(helper, z));
  Vec3 y = glm::cross(z, x);
  btMatrix3x3 m(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  return btTransform(m, Bt(origin));
}
}  // namespace

HingeJoint::HingeJoint() : state_(std::make_unique<HingeState>()) {}

HingeJoint::HingeJoint(const HingeJoint& o)
    : Cloneable(o), connectedBody(o.connectedBody), anchor(o.anchor), axis(o.axis), useSpring(o.useSpring),
      spring(o.spring), useLimits(o.useLimits), limits(o.limits), useMotor(o.useMotor), motor(o.motor),
      enableCollision(o.enableCollision), state_(std::make_unique<HingeState>()) {}

HingeJoint::~HingeJoint() { DetachFromWorld(); }

void HingeJoint::OnEnable() {
  PhysicsWorld* pw = PhysicsWorld::Of(world());
  if (!pw) {
    Log::Error(Cat("physics: hinge on '", name(), "' enabled in a world without physics"));
    return;
  }
  world_ = &pw->impl();
  world_->AddJoint(this);
  rebuild_ = true;
}

void HingeJoint::OnDisable() { DetachFromWorld(); }

void HingeJoint::DetachFromWorld() {
  Destroy();
  if (world_) world_->RemoveJoint(this);
  world_ = nullptr;
}

void HingeJoint::Destroy() {
  if (state_->constraint && world_) world_->dyn.removeConstraint(state_->constraint.get());
  state_->constraint.reset();
  state_->a = state_->b = nullptr;
}

void HingeJoint::BodyLeaving(Rigidbody* b) {
  if (state_->a == b || state_->b == b) {
    Destroy();
    rebuild_ = true;
  }
}

bool HingeJoint::Build() {
  Destroy();
  rebuild_ = false;
  Rigidbody* a = GetComponent<Rigidbody>();
  if (!a || !Access::S(*a).inWorld) {
    rebuild_ = true;  // try again once the body is there
    return false;
  }
  Rigidbody* b = connectedBody.get();
  if (b && !Access::S(*b).inWorld) {
    rebuild_ = true;
    return false;
  }
  if (!Finite(anchor) || !Finite(axis) || glm::dot(axis, axis) < 1e-12f) {
    Log::Warn(Cat("physics: hinge on '", name(), "' has no usable anchor or axis"));
    return false;
  }
  BodyState& sa = Access::S(*a);
  btTransform frameA = AxisFrame(anchor - sa.com, axis);
  btTransform worldA = sa.body->getWorldTransform() * frameA;
  if (b) {
    BodyState& sb = Access::S(*b);
    btTransform frameB = sb.body->getWorldTransform().inverse() * worldA;
    state_->constraint = std::make_unique<btHingeConstraint>(*sa.body, *sb.body, frameA, frameB, false);
    state_->genB = sb.generation;
  } else {
    state_->constraint = std::make_unique<btHingeConstraint>(*sa.body, frameA, false);
  }
  state_->a = a;
  state_->b = b;
  state_->genA = sa.generation;
  world_->dyn.addConstraint(state_->constraint.get(), !enableCollision);
  return true;
}

float HingeJoint::angle() const {
  return state_->constraint ? state_->constraint->getHingeAngle() * kRad2Deg : 0.f;
}

float HingeJoint::velocity() const {
  if (!state_->constraint) return 0;
  btHingeConstraint& c = *state_->constraint;
  btVector3 ax = c.getRigidBodyA().getWorldTransform().getBasis() * c.getAFrame().getBasis().getColumn(2);
  btVector3 w = c.getRigidBodyA().getAngularVelocity() - c.getRigidBodyB().getAngularVelocity();
  return w.dot(ax) * kRad2Deg;
}

void HingeJoint::Substep(float h) {
  if (!world_ || !isActiveAndEnabled()) return;
  if (state_->constraint) {
    bool stale = (state_->a && Access::S(*state_->a).generation != state_->genA) ||
                 (state_->b && Access::S(*state_->b).generation != state_->genB) || connectedBody.get() != state_->b;
    if (stale) rebuild_ = true;
  }
  if (rebuild_ && !Build()) return;
  btHingeConstraint& c = *state_->constraint;
  if (useLimits && Finite(limits.min) && Finite(limits.max) && limits.min <= limits.max) {
    c.setLimit(limits.min * kDeg2Rad, limits.max * kDeg2Rad, kLimitSoftness, kLimitBias,
               1.f - 0.5f * Clamp01(limits.bounciness));
  } else {
    c.setLimit(1, -1);  // lower above upper: free
  }
  bool motorOk = useMotor && Finite(motor.targetVelocity) && Finite(motor.force);
  if (motorOk && motor.freeSpin && velocity() * Sign(motor.targetVelocity) >= std::fabs(motor.targetVelocity))
    motorOk = false;
  c.enableAngularMotor(motorOk, motor.targetVelocity * kDeg2Rad, std::max(motor.force, 0.f) * h);
  if (motorOk) c.getRigidBodyA().activate(true);
  if (useSpring && Finite(spring.spring) && Finite(spring.damper) && Finite(spring.targetPosition)) {
    float err = (c.getHingeAngle() - spring.targetPosition * kDeg2Rad);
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
