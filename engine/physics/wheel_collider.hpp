// A raycast wheel: suspension spring and damper, and a slip-curve tyre
// driven by motor and brake torque. It knows nothing of cars.
//
//   Object* fl = world.Create("WheelFL", body);        // child of the body
//   fl->transform().SetLocalPosition({-0.8f, 0, 1.3f});
//   auto* w = fl->AddComponent<WheelCollider>();
//   w->radius = 0.34f;
//   w->suspensionDistance = 0.2f;
//   // each FixedUpdate:
//   w->motorTorque = 400;  w->brakeTorque = 0;  w->steerAngle = 20;
//   Vec3 p; Quat q; w->GetWorldPose(p, q);           // for the visual wheel
//
// The wheel belongs to the nearest Rigidbody above it. Its suspension runs
// from the object's origin (plus `center`) down its body's -up axis: at full
// compression the wheel centre is at the origin, fully extended it is
// `suspensionDistance` lower. The spring rests at `targetPosition` (0 fully
// extended, 1 fully compressed) under the wheel's share of the body's mass.
//
// Each physics substep casts one ray; the wheel's spin is then integrated in
// `substeps` semi-implicit steps for each fixed step, so it spins up under
// torque and locks under a strong brake. Slips: forward is the slip ratio
// (wheel surface speed minus ground speed over the larger of the two), -1
// when locked; sideways is the slip angle in radians. Near standstill the
// contact holds like static friction (sideways always, forwards while
// braked), so a parked car on a slope does not creep.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/physics_world.hpp"

namespace ravik {

class Collider;
class Rigidbody;

// Tyre force coefficient against slip: rises to the extremum, falls to the
// asymptote and stays there. Force = value x stiffness x load.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.f;
  // Coefficient for a slip of either sign (the sign follows the slip).
  float Evaluate(float slip) const;
};

struct SuspensionSpring {
  float spring = 35000;         // N/m
  float damper = 4500;          // N s/m
  float targetPosition = 0.5f;  // 0 fully extended .. 1 fully compressed
};

struct WheelHit {
  Vec3 point{0};                       // world contact point
  Vec3 normal{0};                      // ground normal
  Vec3 forwardDir{0}, sidewaysDir{0};  // along the ground
  float force = 0;                     // suspension load, N
  float forwardSlip = 0, sidewaysSlip = 0;
  Collider* collider = nullptr;  // good until the end of the frame
};

class WheelCollider : public Cloneable<WheelCollider> {
 public:
  float radius = 0.35f;             // m
  float suspensionDistance = 0.3f;  // m of travel
  SuspensionSpring suspensionSpring;
  float mass = 20;                 // kg, of the wheel (its spin inertia is m r^2 / 2)
  float wheelDampingRate = 0.25f;  // N m s of spin damping
  Vec3 center{0};                  // local offset of the suspension top
  // Height above the contact point where suspension and tyre forces act (m);
  // raising it toward the centre of mass makes a car roll less.
  float forceAppPointDistance = 0;
  WheelFrictionCurve forwardFriction{0.4f, 1.f, 0.8f, 0.5f, 1.f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.f, 0.5f, 0.75f, 1.f};
  float motorTorque = 0;  // N m, positive drives forward
  float brakeTorque = 0;  // N m, >= 0
  float steerAngle = 0;   // degrees about the body's up, positive to the right
  int substeps = 8;       // spin integration steps per fixed step
  // Layers the ray sees; the body's own colliders and triggers never.
  LayerMask groundMask = kAllLayers;

  WheelCollider() = default;
  WheelCollider(const WheelCollider& o);
  ~WheelCollider() override;

  bool isGrounded() const { return grounded_; }
  // False when the wheel is in the air.
  bool GetGroundHit(WheelHit& hit) const;
  // Centre and rotation of the visual wheel: suspension, steer and spin.
  void GetWorldPose(Vec3& position, Quat& rotation) const;
  float rpm() const;
  float angularVelocity() const { return omega_; }  // rad/s
  // The mass the suspension carries: the body's mass over its wheels.
  float sprungMass() const { return sprungMass_; }
  // Travel from full extension, 0..suspensionDistance (m).
  float compression() const { return compression_; }
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  // Called by the physics world.
  Rigidbody* PrepareStep();
  Rigidbody* body() const { return body_; }
  void SetWheelCount(int n) { wheelCount_ = n; }
  void Substep(float h, int index, int count);
  void DetachFromWorld();

 private:
  Vec3 SuspensionTop() const;
  void ReleaseHold() { holding_ = false; }

  physics_detail::WorldImpl* world_ = nullptr;
  Rigidbody* body_ = nullptr;  // for this fixed step
  int wheelCount_ = 1;
  bool grounded_ = false;
  WheelHit hit_;
  float omega_ = 0;      // spin, rad/s
  float spinAngle_ = 0;  // degrees, for the visual
  float compression_ = 0;
  float sprungMass_ = 0;
  bool holding_ = false;  // static friction anchor in use
  Vec3 anchor_{0};
  float lastBrake_ = 0, lastSteer_ = 0;
  bool warned_ = false;
};

}  // namespace ravik
