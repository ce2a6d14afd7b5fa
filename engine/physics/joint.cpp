/*
 * Keeps a Bullet constraint matched to the bodies it links. Enabling only registers the joint;
 * Substep builds the constraint once the bodies are in the world, then calls Drive. A rebuilt
 * body, a changed connection or BodyLeaving sets `rebuild_`, which makes the next Substep start
 * over. Make fills the constraint from the bodies that Build has just stored in the state.
 */
#include "engine/physics/joint.hpp"

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/physics/internal.hpp"

namespace ravik {

using namespace physics_detail;

Joint::Joint() : state_(std::make_unique<JointState>()) {}

Joint::Joint(const Joint& o)
    : Component(o),
      connectedBody(o.connectedBody),
      anchor(o.anchor),
      enableCollision(o.enableCollision),
      state_(std::make_unique<JointState>()) {}

Joint::~Joint() { DetachFromWorld(); }

void Joint::OnEnable() {
  PhysicsWorld* pw = PhysicsWorld::Of(world());
  if (!pw) {
    Log::Error(Cat("physics: joint on '", name(), "' enabled in a world without physics"));
    return;
  }
  world_ = &pw->impl();
  world_->AddJoint(this);
  rebuild_ = true;
}

void Joint::OnDisable() { DetachFromWorld(); }

void Joint::DetachFromWorld() {
  // Must come before `world_` is cleared: Destroy needs it to take the constraint out of Bullet's
  // world before freeing it.
  Destroy();
  if (world_) world_->RemoveJoint(this);
  world_ = nullptr;
}

void Joint::Destroy() {
  if (state_->constraint && world_) world_->dyn.removeConstraint(state_->constraint.get());
  state_->constraint.reset();
  state_->a = state_->b = nullptr;
}

void Joint::BodyLeaving(Rigidbody* b) {
  if (state_->a == b || state_->b == b) {
    Destroy();
    rebuild_ = true;
  }
}

bool Joint::Build() {
  Destroy();
  // Cleared first, so a joint to its own body or a failed Make is not retried, and warned about,
  // at each substep; only bodies that are not there yet set it again.
  rebuild_ = false;
  Rigidbody* a = GetComponent<Rigidbody>();
  Rigidbody* b = connectedBody.get();
  // Try again at a later step once the bodies are there.
  if (!a || !Access::S(*a).inWorld || (b && !Access::S(*b).inWorld)) {
    rebuild_ = true;
    return false;
  }
  if (b == a) {
    Log::Warn(Cat("physics: joint on '", name(), "' is connected to its own body"));
    return false;
  }
  state_->a = a;
  state_->b = b;
  if (!Make()) {
    state_->a = state_->b = nullptr;
    state_->constraint.reset();
    return false;
  }
  state_->genA = Access::S(*a).generation;
  state_->genB = b ? Access::S(*b).generation : 0;
  // Bullet's flag asks whether to disable collisions between the linked bodies, hence the
  // negation.
  world_->dyn.addConstraint(state_->constraint.get(), !enableCollision);
  return true;
}

void Joint::Substep(float h) {
  if (!world_ || !isActiveAndEnabled()) return;
  if (state_->constraint) {
    // The constraint refers to the bodies' Bullet objects, so one made at generation 3 is stale
    // once its body reaches 4.
    bool stale = (state_->a && Access::S(*state_->a).generation != state_->genA) ||
                 (state_->b && Access::S(*state_->b).generation != state_->genB) || connectedBody.get() != state_->b;
    if (stale) rebuild_ = true;
  }
  if (rebuild_ && !Build()) return;
  if (state_->constraint) Drive(h);
}

bool BallJoint::Make() {
  JointState& s = state();
  if (!Finite(anchor)) {
    Log::Warn(Cat("physics: ball joint on '", name(), "' has an anchor that is not finite"));
    return false;
  }
  BodyState& sa = Access::S(*s.a);
  btVector3 pivotA = Bt(anchor - sa.com);
  if (s.b) {
    BodyState& sb = Access::S(*s.b);
    btVector3 world = sa.body->getWorldTransform() * pivotA;
    // Both pivots name the same world point at creation, so the new joint does not pull the bodies
    // together.
    btVector3 pivotB = sb.body->getWorldTransform().inverse() * world;
    s.constraint = std::make_unique<btPoint2PointConstraint>(*sa.body, *sb.body, pivotA, pivotB);
  } else {
    s.constraint = std::make_unique<btPoint2PointConstraint>(*sa.body, pivotA);
  }
  return true;
}

}  // namespace ravik
