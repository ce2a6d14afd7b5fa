/*
 * Stores a body's settings and passes velocity, force and pose calls on to a Bullet body while it
 * is in a physics world. The settings are plain members, so they exist with or without a Bullet
 * body; the live side sits in BodyState. Many setters store a value and then mark the body with
 * the world. Velocities given outside a world wait in pending fields. OnEnable joins the world,
 * while OnDisable, OnDestroy and the destructor each leave it if still joined.
 */
#include "engine/physics/rigidbody.hpp"

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/physics/internal.hpp"

namespace ravik {

using namespace physics_detail;

Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>()) {}

// Copies settings only. The clone gets a fresh BodyState, so it shares no Bullet body, velocity,
// queued force or move target with the original, and joins a world through its own OnEnable.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Cloneable(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      kinematic_(o.kinematic_),
      comSet_(o.comSet_),
      com_(o.com_),
      inertiaSet_(o.inertiaSet_),
      inertia_(o.inertia_),
      sleepThreshold_(o.sleepThreshold_),
      constraints_(o.constraints_),
      interpolation_(o.interpolation_),
      ccd_(o.ccd_),
      maxAngularVelocity_(o.maxAngularVelocity_),
      state_(std::make_unique<BodyState>()) {}

Rigidbody::~Rigidbody() {
  // AddBody was given this raw pointer, so the body has to leave the world before the component's
  // memory goes.
  if (state_->world) state_->world->RemoveBody(this);
}

void Rigidbody::OnEnable() {
  PhysicsWorld* pw = PhysicsWorld::Of(world());
  if (!pw) {
    // One flag for all bodies, so a scene full of them logs a single line. The component stays
    // usable, with state_->world unset.
    static bool warned = false;
    if (!warned) Log::Error(Cat("physics: rigidbody on '", name(), "' enabled in a world without physics"));
    warned = true;
    return;
  }
  pw->impl().AddBody(this);
}

void Rigidbody::OnDisable() {
  if (state_->world) state_->world->RemoveBody(this);
}

void Rigidbody::OnDestroy() {
  if (state_->world) state_->world->RemoveBody(this);
}

namespace {
// Does nothing outside a world; the new value simply stays in its member.
void Mark(Rigidbody* r, BodyState& s) {
  if (s.world) s.world->MarkBody(r);
}
}  // namespace

void Rigidbody::SetMass(float kg) {
  // The flag is static, so all bodies share one warning for this setter. The other setters follow
  // the same pattern.
  static bool warned = false;
  if (!FiniteOrWarn(kg, "Rigidbody::SetMass", warned)) return;
  // The floor keeps the divisions by mass_ in AddForce finite.
  mass_ = std::max(kg, 1e-4f);
  Mark(this, *state_);
}

void Rigidbody::SetDrag(float d) {
  static bool warned = false;
  // Negative drag becomes 0, since it would feed speed into the body.
  if (FiniteOrWarn(d, "Rigidbody::SetDrag", warned)) drag_ = std::max(d, 0.f);
}

void Rigidbody::SetAngularDrag(float d) {
  static bool warned = false;
  if (FiniteOrWarn(d, "Rigidbody::SetAngularDrag", warned)) angularDrag_ = std::max(d, 0.f);
}

void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  Mark(this, *state_);
}

void Rigidbody::SetKinematic(bool on) {
  if (kinematic_ == on) return;
  kinematic_ = on;
  Mark(this, *state_);
}

// With a Bullet body this is the centre in use, which may come from the shapes; without one it is
// the stored value.
Vec3 Rigidbody::centerOfMass() const { return state_->body ? state_->com : com_; }

void Rigidbody::SetCenterOfMass(Vec3 local) {
  static bool warned = false;
  if (!FiniteOrWarn(local, "Rigidbody::SetCenterOfMass", warned)) return;
  com_ = local;
  // A separate flag is needed because (0, 0, 0) is a valid centre to ask for.
  comSet_ = true;
  Mark(this, *state_);
}

void Rigidbody::ResetCenterOfMass() {
  comSet_ = false;
  Mark(this, *state_);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (state_->body) return Gl(state_->body->getCenterOfMassPosition());
  return transform().position() + transform().rotation() * com_;
}

Vec3 Rigidbody::inertiaTensor() const {
  if (state_->body) {
    btVector3 inv = state_->body->getInvInertiaDiagLocal();
    // Bullet stores inverse moments, with 0 for an axis that cannot turn. That axis is returned as
    // 0 instead of dividing by zero; an inverse of 0.25 gives 4.
    auto f = [](btScalar v) { return v > 0 ? 1.f / v : 0.f; };
    return {f(inv.x()), f(inv.y()), f(inv.z())};
  }
  return inertia_;
}

void Rigidbody::SetInertiaTensor(Vec3 moments) {
  static bool warned = false;
  if (!FiniteOrWarn(moments, "Rigidbody::SetInertiaTensor", warned)) return;
  inertia_ = glm::max(moments, Vec3(1e-6f));
  inertiaSet_ = true;
  Mark(this, *state_);
}

void Rigidbody::ResetInertiaTensor() {
  inertiaSet_ = false;
  Mark(this, *state_);
}

Vec3 Rigidbody::velocity() const {
  return state_->body && state_->inWorld ? Gl(state_->body->getLinearVelocity()) : state_->pendingVelocity;
}

void Rigidbody::SetVelocity(Vec3 v) {
  static bool warned = false;
  if (!FiniteOrWarn(v, "Rigidbody::SetVelocity", warned)) return;
  if (state_->body && state_->inWorld) {
    state_->body->setLinearVelocity(Bt(v));
    // Setting a velocity does not wake a sleeping Bullet body, so it is woken here or it would
    // stay put.
    state_->body->activate(true);
  } else {
    state_->pendingVelocity = v;
  }
}

Vec3 Rigidbody::angularVelocity() const {
  return state_->body && state_->inWorld ? Gl(state_->body->getAngularVelocity()) : state_->pendingAngular;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  static bool warned = false;
  if (!FiniteOrWarn(w, "Rigidbody::SetAngularVelocity", warned)) return;
  if (state_->body && state_->inWorld) {
    state_->body->setAngularVelocity(Bt(w));
    state_->body->activate(true);
  } else {
    state_->pendingAngular = w;
  }
}

Vec3 Rigidbody::GetPointVelocity(Vec3 p) const {
  if (!state_->body || !state_->inWorld) return state_->pendingVelocity;
  // Bullet wants the offset from the centre of mass in world axes and adds spin cross offset to
  // the linear velocity. Spinning at 2 rad/s about y, a point 3 m along x gains 6 m/s along -z.
  btVector3 rel = Bt(p) - state_->body->getCenterOfMassPosition();
  return Gl(state_->body->getVelocityInLocalPoint(rel));
}

Vec3 Rigidbody::GetRelativePointVelocity(Vec3 local) const { return GetPointVelocity(position() + rotation() * local); }

Vec3 Rigidbody::position() const { return state_->body && state_->inWorld ? state_->curPos : transform().position(); }
Quat Rigidbody::rotation() const { return state_->body && state_->inWorld ? state_->curRot : transform().rotation(); }

void Rigidbody::SetPositionAndRotation(Vec3 p, Quat q) {
  static bool warned = false;
  if (!FiniteOrWarn(p, "Rigidbody::SetPositionAndRotation", warned) ||
      !FiniteOrWarn(q, "Rigidbody::SetPositionAndRotation", warned))
    return;
  // The transform's new version makes the next step teleport the body.
  transform().SetPositionAndRotation(p, q);
  // Drops a queued MovePosition or MoveRotation, which would otherwise still be waiting to move
  // the body off its new pose.
  state_->hasTarget = false;
  if (state_->world) {
    state_->world->SyncDirty();
    state_->world->Teleport(this);
  }
}

void Rigidbody::MovePosition(Vec3 p) {
  static bool warned = false;
  if (!FiniteOrWarn(p, "Rigidbody::MovePosition", warned)) return;
  if (!kinematic_ || !state_->inWorld) {
    SetPositionAndRotation(p, rotation());
    return;
  }
  // The first of the two move calls fills in the other half from the current pose. A later call
  // leaves that half alone, so MovePosition followed by MoveRotation reaches both targets.
  if (!state_->hasTarget) state_->targetRot = rotation();
  state_->hasTarget = true;
  state_->targetPos = p;
}

void Rigidbody::MoveRotation(Quat q) {
  static bool warned = false;
  if (!FiniteOrWarn(q, "Rigidbody::MoveRotation", warned)) return;
  q = glm::normalize(q);
  if (!kinematic_ || !state_->inWorld) {
    SetPositionAndRotation(position(), q);
    return;
  }
  if (!state_->hasTarget) state_->targetPos = position();
  state_->hasTarget = true;
  state_->targetRot = q;
}

// Force and Acceleration add to a running sum; the other modes change velocity at once, or the
// pending velocity outside a world. For a 2 kg body and f of 10, Acceleration queues a force of
// 20, Impulse adds 5 m/s and VelocityChange adds 10 m/s. Kinematic bodies ignore the call.
void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
  static bool warned = false;
  if (!FiniteOrWarn(f, "Rigidbody::AddForce", warned) || kinematic_) return;
  BodyState& s = *state_;
  switch (mode) {
    case ForceMode::Force:
      s.force += f;
      break;
    case ForceMode::Acceleration:
      s.force += f * mass_;
      break;
    case ForceMode::Impulse:
      if (s.body && s.inWorld)
        s.body->applyCentralImpulse(Bt(f));
      else
        s.pendingVelocity += f / mass_;
      break;
    case ForceMode::VelocityChange:
      if (s.body && s.inWorld)
        s.body->setLinearVelocity(s.body->getLinearVelocity() + Bt(f));
      else
        s.pendingVelocity += f;
      break;
  }
  if (s.body) s.body->activate(true);
}

void Rigidbody::AddRelativeForce(Vec3 f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddForceAtPosition(Vec3 f, Vec3 p, ForceMode mode) {
  static bool warned = false;
  if (!FiniteOrWarn(f, "Rigidbody::AddForceAtPosition", warned) ||
      !FiniteOrWarn(p, "Rigidbody::AddForceAtPosition", warned))
    return;
  AddForce(f, mode);
  // An off-centre push equals the same push through the centre of mass plus a torque of arm cross
  // force. A force of 10 along z applied 2 m along x from the centre gives a torque of -20 about
  // y.
  AddTorque(glm::cross(p - worldCenterOfMass(), f), mode);
}

void Rigidbody::AddTorque(Vec3 t, ForceMode mode) {
  static bool warned = false;
  if (!FiniteOrWarn(t, "Rigidbody::AddTorque", warned) || kinematic_) return;
  BodyState& s = *state_;
  // Null outside a world, where no inertia is at hand for the conversion: Acceleration and Impulse
  // then do nothing, while VelocityChange goes to the pending spin and Force still adds to the
  // sum.
  btRigidBody* b = s.inWorld ? s.body.get() : nullptr;
  switch (mode) {
    case ForceMode::Force:
      s.torque += t;
      break;
    case ForceMode::Acceleration:
      // An angular acceleration: scale by the inertia about the axis.
      if (b) s.torque += Gl(b->getInvInertiaTensorWorld().inverse() * Bt(t));
      break;
    case ForceMode::Impulse:
      if (b) b->applyTorqueImpulse(Bt(t));
      break;
    case ForceMode::VelocityChange:
      if (b)
        b->setAngularVelocity(b->getAngularVelocity() + Bt(t));
      else
        s.pendingAngular += t;
      break;
  }
  if (s.body) s.body->activate(true);
}

void Rigidbody::AddRelativeTorque(Vec3 t, ForceMode mode) { AddTorque(rotation() * t, mode); }

bool Rigidbody::IsSleeping() const {
  return state_->body && state_->inWorld && state_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  if (!state_->body || !state_->inWorld || kinematic_) return;
  // Both velocities are cleared first, so the body does not resume its old motion when woken.
  state_->body->setLinearVelocity({0, 0, 0});
  state_->body->setAngularVelocity({0, 0, 0});
  state_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (state_->body) state_->body->activate(true);
}

void Rigidbody::SetSleepThreshold(float v) {
  static bool warned = false;
  if (!FiniteOrWarn(v, "Rigidbody::SetSleepThreshold", warned)) return;
  sleepThreshold_ = std::max(v, 0.f);
  Mark(this, *state_);
}

void Rigidbody::SetConstraints(unsigned c) {
  // Keeps bits 1 to 6, the ones the enum defines: 255 is stored as 126.
  constraints_ = c & kFreezeAll;
  Mark(this, *state_);
}

void Rigidbody::SetInterpolation(Interpolation i) { interpolation_ = i; }

void Rigidbody::SetCollisionDetection(CollisionDetection c) {
  ccd_ = c;
  Mark(this, *state_);
}

void Rigidbody::SetMaxAngularVelocity(float w) {
  static bool warned = false;
  if (FiniteOrWarn(w, "Rigidbody::SetMaxAngularVelocity", warned)) maxAngularVelocity_ = std::max(w, 0.f);
}

}  // namespace ravik
