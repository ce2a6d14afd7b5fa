// Zelto_TruckTrailer: a trailer that a car can hitch and tow.
//
//   auto* tr = trailerRoot->AddComponent<Zelto_TruckTrailer>();  // root has a Rigidbody and wheels
//   tr->hitch = {0, 0.1f, 2.6f};        // the trailer's coupling, local
//   car->hitch = {0, 0.1f, -2.4f};      // the car's tow ball, local
//   tr->AttachTrailer(car);             // couples them where they stand
//   tr->DetachTrailer();                // parks it on its brakes
//
// Coupled, the trailer turns about a vertical hinge at the car's tow ball
// and brakes with the car; uncoupled, its wheels hold it still.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/hinge_joint.hpp"

namespace ravik {

class Zelto_CarControllerV3;
class HingeJoint;

class Zelto_TruckTrailer : public Component {
 public:
  Vec3 hitch{0, 0, 2.5f};    // the coupling, local to the trailer
  float maxYaw = 80;         // degrees either way about the tow ball
  float brakeTorque = 1500;  // N m a wheel with the car's full brake
  float parkTorque = 3000;   // N m a wheel while uncoupled
  float attachRange = 1.5f;  // m between coupling and tow ball for TryAttach

  bool attached() const { return bool(joint_) && bool(vehicle_); }
  Zelto_CarControllerV3* attachedVehicle() const { return vehicle_.get(); }
  // Couples to `car`; false when it has no body or is already towing.
  bool AttachTrailer(Zelto_CarControllerV3* car);
  void DetachTrailer();
  // Couples to `car` when its tow ball is within `attachRange` of the coupling.
  bool TryAttach(Zelto_CarControllerV3* car);
  Vec3 hitchWorld() const;

  void FixedUpdate() override;
  void OnDisable() override;

 private:
  Ref<Zelto_CarControllerV3> vehicle_;
  Ref<HingeJoint> joint_;
};

}  // namespace ravik
