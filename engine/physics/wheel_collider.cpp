#include "engine/physics/wheel_collider.hpp"

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/physics/internal.hpp"

namespace ravik {

using namespace physics_detail;

namespace {
// Below this contact speed (m/s) the tyre holds like static friction; it lets
// go again above twice as much.
constexpr float kHoldSpeed = 0.25f;
// Natural frequency of the static hold (rad/s) for the wheel's sprung mass:
// stiff enough that a 15% slope moves it millimetres, soft enough to stay
// stable at one substep of 0.02 s.
constexpr float kHoldOmega = 20.f;
// Slips are measured against at least this speed (m/s), so they stay finite
// at standstill.
constexpr float kMinSlipSpeed = 0.5f;
// A bottomed-out suspension pushes back this many times harder.
constexpr float kBumpStopFactor = 10.f;

struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
  LayerMask mask;
  const Rigidbody* self;
  WheelRay(const btVector3& a, const btVector3& b, LayerMask m, const Rigidbody* s)
      : ClosestRayResultCallback(a, b), mask(m), self(s) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    return QueryAccepts(static_cast<btCollisionObject*>(p->m_clientObject), mask, QueryTriggers::Ignore, nullptr, self);
  }
  int part = -1;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
};

float Sign(float v) { return v > 0 ? 1.f : v < 0 ? -1.f : 0.f; }

// Keeps a force that drives a speed toward zero from overshooting it.
float ClampToStop(float force, float stopForce) {
  if (force * stopForce > 0 && std::fabs(force) > std::fabs(stopForce)) return stopForce;
  return force;
}
}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
  float s = std::fabs(slip);
  float ex = std::max(extremumSlip, 1e-4f);
  float as = std::max(asymptoteSlip, ex + 1e-4f);
  float v;
  if (s <= ex) {
    v = extremumValue * s / ex;
  } else if (s < as) {
    float t = (s - ex) / (as - ex);
    t = t * t * (3 - 2 * t);
    v = extremumValue + (asymptoteValue - extremumValue) * t;
  } else {
    v = asymptoteValue;
  }
  return v * std::max(stiffness, 0.f);
}

WheelCollider::WheelCollider(const WheelCollider& o)
    : Cloneable(o),
      radius(o.radius),
      suspensionDistance(o.suspensionDistance),
      suspensionSpring(o.suspensionSpring),
      mass(o.mass),
      wheelDampingRate(o.wheelDampingRate),
      center(o.center),
      forceAppPointDistance(o.forceAppPointDistance),
      forwardFriction(o.forwardFriction),
      sidewaysFriction(o.sidewaysFriction),
      motorTorque(o.motorTorque),
      brakeTorque(o.brakeTorque),
      steerAngle(o.steerAngle),
      substeps(o.substeps),
      groundMask(o.groundMask) {}

WheelCollider::~WheelCollider() {
  if (world_) world_->RemoveWheel(this);
}

void WheelCollider::OnEnable() {
  PhysicsWorld* pw = PhysicsWorld::Of(world());
  if (!pw) {
    Log::Error(Cat("physics: wheel on '", name(), "' enabled in a world without physics"));
    return;
  }
  world_ = &pw->impl();
  world_->AddWheel(this);
}

void WheelCollider::OnDisable() {
  if (world_) world_->RemoveWheel(this);
  world_ = nullptr;
  body_ = nullptr;
  grounded_ = false;
  holding_ = false;
}

void WheelCollider::DetachFromWorld() {
  if (world_) world_->RemoveWheel(this);
  world_ = nullptr;
}

Rigidbody* WheelCollider::attachedRigidbody() const { return world_ ? world_->FindBody(object()) : nullptr; }

float WheelCollider::rpm() const { return omega_ * 60.f / (2.f * 3.14159265f); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

Vec3 WheelCollider::SuspensionTop() const { return transform().TransformPoint(center); }

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  Rigidbody* rb = attachedRigidbody();
  Quat base = rb ? rb->transform().rotation() : transform().rotation();
  Vec3 up = base * Vec3Up;
  position = SuspensionTop() - up * (suspensionDistance - compression_);
  rotation = base * AngleAxis(steerAngle, Vec3Up) * AngleAxis(spinAngle_, Vec3Right);
}

Rigidbody* WheelCollider::PrepareStep() {
  body_ = world_ && isActiveAndEnabled() ? world_->FindBody(object()) : nullptr;
  return body_;
}

void WheelCollider::Substep(float h, int /*index*/, int count) {
  if (!isActiveAndEnabled() || !world_) return;
  Rigidbody* rb = body_;
  if (!rb || !rb->alive()) {
    grounded_ = false;
    return;
  }
  BodyState& bs = Access::S(*rb);
  if (!bs.inWorld || rb->isKinematic()) {
    grounded_ = false;
    return;
  }
  // Inputs come from game code every step: a bad one must not reach Bullet.
  bool ok = Finite(motorTorque) && Finite(brakeTorque) && Finite(steerAngle) && Finite(radius) &&
            Finite(suspensionDistance) && Finite(mass) && Finite(suspensionSpring.spring) &&
            Finite(suspensionSpring.damper) && Finite(suspensionSpring.targetPosition) && Finite(center) &&
            Finite(forceAppPointDistance) && Finite(omega_);
  if (!ok) {
    if (!warned_) Log::Warn(Cat("physics: wheel '", name(), "' has a value that is not finite; it is ignored"));
    warned_ = true;
    if (!Finite(omega_)) omega_ = 0;
    return;
  }
  btRigidBody* b = bs.body.get();
  float motor = motorTorque;
  float brake = std::max(brakeTorque, 0.f);
  float r = std::max(radius, 0.01f);
  float travel = std::max(suspensionDistance, 0.f);
  float inertia = std::max(0.5f * std::max(mass, 0.1f) * r * r, 1e-3f);

  sprungMass_ = rb->mass() / static_cast<float>(std::max(wheelCount_, 1));
  // A sleeping car wakes when it is driven, released or steered.
  bool changed = brake < lastBrake_ || steerAngle != lastSteer_;
  lastBrake_ = brake;
  lastSteer_ = steerAngle;
  if (b->getActivationState() == ISLAND_SLEEPING) {
    if (motor == 0 && !changed) return;
    b->activate(true);
  }

  // The body's pose in Bullet now, and where the suspension top sits on it.
  const btTransform& bt = b->getWorldTransform();
  Quat q = glm::normalize(Gl(bt.getRotation()));
  Vec3 bodyPos = Gl(bt.getOrigin()) - q * bs.com;
  const Transform& bodyT = rb->transform();
  Vec3 rel = glm::inverse(bodyT.rotation()) * (SuspensionTop() - bodyT.position());
  Vec3 top = bodyPos + q * rel;
  Vec3 up = q * Vec3Up;
  float length = travel + r;

  btVector3 from = Bt(top), to = Bt(top - up * length);
  WheelRay ray(from, to, groundMask, rb);
  world_->dyn.rayTest(from, to, ray);
  float wheelSteps = static_cast<float>(std::max(1, (std::max(substeps, 1) + count - 1) / count));
  float dt = h / wheelSteps;

  if (!ray.hasHit()) {
    grounded_ = false;
    holding_ = false;
    compression_ = 0;
    for (int k = 0; k < static_cast<int>(wheelSteps); ++k) {
      omega_ += dt * (motor - wheelDampingRate * omega_) / inertia;
      float stop = brake * dt / inertia;
      omega_ = std::fabs(omega_) <= stop ? 0.f : omega_ - Sign(omega_) * stop;
    }
    spinAngle_ = Repeat360(spinAngle_ + omega_ * h * kRad2Deg);
    return;
  }

  Vec3 point = Gl(ray.m_hitPointWorld);
  Vec3 n = glm::normalize(Gl(ray.m_hitNormalWorld));
  Owner* groundOwner = OwnerOf(ray.m_collisionObject);
  Collider* groundCollider = groundOwner ? groundOwner->ColliderFor(ray.part) : nullptr;
  Rigidbody* groundBody =
      groundOwner && groundOwner->body && !groundOwner->body->isKinematic() ? groundOwner->body : nullptr;
  float dist = ray.m_closestHitFraction * length;
  float rawCompression = length - dist;
  float c = std::min(rawCompression, travel);

  Vec3 v = Gl(b->getVelocityInLocalPoint(Bt(point) - b->getCenterOfMassPosition()));
  if (groundOwner && groundOwner->body) v -= groundOwner->body->GetPointVelocity(point);
  float compressSpeed = -glm::dot(v, up);

  // Suspension: rests at the target position under the sprung mass.
  float msp = std::max(sprungMass_, 0.1f);
  float gUp = std::max(0.f, -glm::dot(Gl(b->getGravity()), up));
  float rest = Clamp01(suspensionSpring.targetPosition) * travel;
  float load = msp * gUp + suspensionSpring.spring * (c - rest) + suspensionSpring.damper * compressSpeed;
  if (rawCompression > travel) load += kBumpStopFactor * suspensionSpring.spring * (rawCompression - travel);
  load = std::max(load, 0.f);

  // Tyre directions on the ground.
  Vec3 steerFwd = q * (AngleAxis(steerAngle, Vec3Up) * Vec3Forward);
  Vec3 fwd = steerFwd - n * glm::dot(steerFwd, n);
  if (glm::dot(fwd, fwd) < 1e-8f) fwd = q * Vec3Forward;
  fwd = glm::normalize(fwd);
  Vec3 side = glm::normalize(glm::cross(n, fwd));
  float vLong = glm::dot(v, fwd);
  float vLat = glm::dot(v, side);
  float speed = std::sqrt(vLong * vLong + vLat * vLat);

  float peakF = forwardFriction.extremumValue * std::max(forwardFriction.stiffness, 0.f) * load;
  float peakS = sidewaysFriction.extremumValue * std::max(sidewaysFriction.stiffness, 0.f) * load;

  // Static hold near standstill.
  bool braked = brake > 0 && brake >= std::fabs(motor);
  if (!holding_ && speed < kHoldSpeed) {
    holding_ = true;
    anchor_ = point;
  } else if (holding_ && speed > 2 * kHoldSpeed) {
    holding_ = false;
  }
  bool holdLong = holding_ && braked;
  float holdL = 0, holdS = 0;
  if (holding_) {
    Vec3 e = point - anchor_;
    float eL = glm::dot(e, fwd);
    if (!holdLong) {
      anchor_ += fwd * eL;  // free to roll: only the sideways slip is held
      eL = 0;
    }
    float eS = glm::dot(e, side);
    float k = msp * kHoldOmega * kHoldOmega, cd = 2 * msp * kHoldOmega;
    holdL = -k * eL - cd * vLong;
    holdS = -k * eS - cd * vLat;
    // Too steep, or pushed harder than tyre or brake can take: it slides.
    if (holdLong && std::fabs(holdL) > std::min(peakF, brake / r)) {
      holdLong = false;
      anchor_ += fwd * eL;
    }
    if (std::fabs(holdS) > peakS) {
      holding_ = false;
      holdLong = false;
    }
  }

  // Spin and slip, integrated semi-implicitly in small steps.
  float sumL = 0, sumS = 0, slipL = 0, slipS = 0;
  float vl = vLong, vs = vLat;
  for (int k = 0; k < static_cast<int>(wheelSteps); ++k) {
    // Each direction reads its own curve; the grip ellipse below then
    // keeps the pair within what the tyre can give.
    float u = omega_ * r - vl;
    if (!holdLong) {
      float den = std::max({std::fabs(vl), std::fabs(omega_ * r), kMinSlipSpeed});
      slipL = u / den;
    } else {
      omega_ = 0;
      slipL = 0;
    }
    slipS = holding_ ? 0.f : std::atan2(vs, std::max(std::fabs(vl), kMinSlipSpeed));
    float fl = Sign(slipL) * forwardFriction.Evaluate(slipL) * load;
    float fs = -Sign(slipS) * sidewaysFriction.Evaluate(slipS) * load;
    if (holdLong) {
      fl = holdL;
    } else {
      float stop = (u + dt * motor * r / inertia) / (dt * (r * r / inertia + 1.f / msp));
      fl = ClampToStop(fl, stop);
    }
    if (holding_)
      fs = holdS;
    else
      fs = ClampToStop(fs, -vs * msp / dt);
    // The two share one grip: keep the pair inside the friction ellipse.
    if (peakF > 0 && peakS > 0) {
      float e = (fl / peakF) * (fl / peakF) + (fs / peakS) * (fs / peakS);
      if (e > 1) {
        float sc = 1 / std::sqrt(e);
        fl *= sc;
        fs *= sc;
      }
    }
    if (!holdLong) {
      omega_ += dt * (motor - fl * r - wheelDampingRate * omega_) / inertia;
      float stop = brake * dt / inertia;
      omega_ = std::fabs(omega_) <= stop ? 0.f : omega_ - Sign(omega_) * stop;
    }
    vl += fl * dt / msp;
    vs += fs * dt / msp;
    sumL += fl;
    sumS += fs;
  }
  float fl = sumL / wheelSteps, fs = sumS / wheelSteps;
  Vec3 force = up * load + fwd * fl + side * fs;
  if (Finite(force)) {
    Vec3 at = point + up * Clamp(forceAppPointDistance, 0, length);
    btVector3 relPos = Bt(at) - b->getCenterOfMassPosition();
    b->applyForce(Bt(force), relPos);
    // What the tyre pushes on moves too (a car on a ferry, a loose plank).
    if (groundBody && Access::S(*groundBody).inWorld) {
      btRigidBody* g = Access::S(*groundBody).body.get();
      g->applyForce(Bt(-force), Bt(at) - g->getCenterOfMassPosition());
      g->activate(true);
    }
  }
  spinAngle_ = Repeat360(spinAngle_ + omega_ * h * kRad2Deg);
  grounded_ = true;
  compression_ = c;
  hit_.point = point;
  hit_.normal = n;
  hit_.forwardDir = fwd;
  hit_.sidewaysDir = side;
  hit_.force = load;
  hit_.forwardSlip = slipL;
  hit_.sidewaysSlip = slipS;
  hit_.collider = groundCollider;
}

}  // namespace ravik
