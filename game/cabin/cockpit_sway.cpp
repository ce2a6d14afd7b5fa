/*
 * Holds a hinged part still after start, then frees it and shakes it with noise torque that grows
 * with the car's speed. LoadRB sets up the hinge and takes the car's body from the topmost parent.
 * FixedUpdate does nothing until that body is known and the part is no longer kinematic.
 */
#include "game/cabin/cockpit_sway.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/cabin/engine_shake.hpp"

namespace ravik {

// At sensitivity 1.2, 15 m/s gives 0.5 * 1.2 = 0.6. A speed that is not finite gives 0, hence no
// tremble.
float CockpitSway::SwayFactor(float speed, float sensitivity) {
  if (!Finite(speed)) return 0;
  return std::min(std::fabs(speed) / kFullSwaySpeed, 1.f) * sensitivity;
}

void CockpitSway::Start() {
  if (!hinge.get()) hinge = object().GetComponent<HingeJoint>();
  if (!rb.get()) rb = object().GetComponent<Rigidbody>();
  if (Rigidbody* b = rb.get()) b->SetKinematic(true);
  Invoke("LoadRB", kLoadDelay, [this] { LoadRB(); });
}

void CockpitSway::LoadRB() {
  Rigidbody* b = rb.get();
  HingeJoint* h = hinge.get();
  if (!b || !h) return;
  b->SetKinematic(false);
  h->useSpring = true;
  h->useLimits = true;
  h->limits = {minSwayAngle, maxSwayAngle, kBounciness};
  h->spring = {springStrength, damperStrength, 0};
  b->SetInterpolation(Interpolation::Interpolate);
  // A random offset keeps several parts from trembling in step.
  noiseOffset = world().random().Range(0.f, 100.f);
  Object* root = &object();
  while (root->parent()) root = root->parent();
  vehicleRb = root->GetComponent<Rigidbody>();
  if (!h->connectedBody.get()) h->connectedBody = vehicleRb;
  h->Changed();
}

void CockpitSway::FixedUpdate() {
  Rigidbody* car = vehicleRb.get();
  Rigidbody* b = rb.get();
  HingeJoint* h = hinge.get();
  if (!car || !b || b->isKinematic()) return;
  const Vec3 v = car->velocity();
  const float m = SwayFactor(glm::length(v), speedSensitivity);
  const float n = (2 * PerlinNoise(float(Time::time()) * kNoiseRate, noiseOffset) - 1) * microVibrationAmount;
  // The factor counts squared: with m = 0.6 and n = 0.3 the torque is 20 * 0.36 * 0.3 = 2.16 N m.
  b->AddRelativeTorque(Vec3(-positionSpring * m * m * n, 0, 0));
  if (h) {
    JointSpring s = h->spring;
    // The clamp keeps a long step from overshooting rest.
    s.targetPosition += (0 - s.targetPosition) * std::clamp(Time::fixedDeltaTime() * recoverySpeed, 0.f, 1.f);
    h->spring = s;
  }
  lastVehicleVelocity = v;
}

}  // namespace ravik
