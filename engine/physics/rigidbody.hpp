// A rigid body: mass, velocity and forces for an object and its colliders.
//
//   auto* rb = car->AddComponent<Rigidbody>();
//   rb->SetMass(1200);
//   rb->SetCenterOfMass({0, -0.3f, 0});
//   rb->SetInterpolation(Interpolation::Interpolate);
//   rb->AddForce(car->transform().forward() * 5000);       // this fixed step
//   rb->AddForce(Vec3(0, 3, 0), ForceMode::VelocityChange);  // at once
//
// The body's colliders are those on its object and on children that have no
// body of their own. Forces of mode Force and Acceleration last one fixed
// step (add them each FixedUpdate); Impulse and VelocityChange act at once.
// Moving the transform by hand teleports the body at the next step. With
// interpolation, the transform shows a pose between the last two steps, so
// rendering stays smooth when frames and fixed steps do not line up.
// Angular velocities are radians a second; inputs that are not finite are
// refused and logged once.
#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace ravik {

namespace physics_detail {
struct BodyState;
struct Access;
}  // namespace physics_detail

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class Interpolation { None, Interpolate };
enum class CollisionDetection { Discrete, Continuous };

// Axes a body may not move or turn along (world axes).
enum RigidbodyConstraints : unsigned {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Cloneable<Rigidbody> {
 public:
  Rigidbody();
  Rigidbody(const Rigidbody& o);
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float kg);
  // Linear and angular drag: speed falls by 1 / (1 + drag dt) each step.
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  // Kinematic bodies are moved, not pushed: by MovePosition/MoveRotation or
  // their transform; they push dynamic bodies aside.
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool on);

  // Local to the object. Unless set, the centre of the colliders' volume.
  Vec3 centerOfMass() const;
  void SetCenterOfMass(Vec3 local);
  void ResetCenterOfMass();
  Vec3 worldCenterOfMass() const;
  // Principal moments, kg m^2, about the centre of mass. Unless set, from
  // the shapes.
  Vec3 inertiaTensor() const;
  void SetInertiaTensor(Vec3 moments);
  void ResetInertiaTensor();

  Vec3 velocity() const;  // m/s, world
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // rad/s, world
  void SetAngularVelocity(Vec3 w);
  // Velocity of a world point carried by the body.
  Vec3 GetPointVelocity(Vec3 worldPoint) const;
  Vec3 GetRelativePointVelocity(Vec3 localPoint) const;

  // The body's pose now (the transform may show an interpolated one).
  Vec3 position() const;
  Quat rotation() const;
  // Teleports the body and its transform.
  void SetPositionAndRotation(Vec3 p, Quat q);
  // Kinematic bodies glide there over the next step; dynamic ones teleport.
  void MovePosition(Vec3 p);
  void MoveRotation(Quat q);

  void AddForce(Vec3 f, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vec3 localF, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 f, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 t, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vec3 localT, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();
  // Below this speed (m/s) for a while, a body sleeps.
  float sleepThreshold() const { return sleepThreshold_; }
  void SetSleepThreshold(float v);

  unsigned constraints() const { return constraints_; }
  void SetConstraints(unsigned c);
  Interpolation interpolation() const { return interpolation_; }
  void SetInterpolation(Interpolation i);
  // Continuous sweeps stop a fast single-shape body passing through thin
  // walls; compound bodies get none (use the world's substeps).
  CollisionDetection collisionDetection() const { return ccd_; }
  void SetCollisionDetection(CollisionDetection c);
  // Fastest spin allowed, rad/s.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float w);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend struct physics_detail::Access;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  bool comSet_ = false;
  Vec3 com_{0};
  bool inertiaSet_ = false;
  Vec3 inertia_{1};
  float sleepThreshold_ = 0.005f;
  unsigned constraints_ = kFreezeNone;
  Interpolation interpolation_ = Interpolation::None;
  CollisionDetection ccd_ = CollisionDetection::Discrete;
  float maxAngularVelocity_ = 50;
  std::unique_ptr<physics_detail::BodyState> state_;
};

}  // namespace ravik
