/*
 * Couples a trailer to a car with a hinge joint and sets its wheel brakes at each physics step.
 * The joint, the car handle here and the car's attachedTrailer are set together and undone
 * together by DetachTrailer. FixedUpdate also notices when the towing car has vanished and cleans
 * up.
 */
#include "vehicle/core/trailer.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "vehicle/core/car_controller.hpp"

namespace ravik {

Vec3 Zelto_TruckTrailer::hitchWorld() const { return transform().TransformPoint(hitch); }

bool Zelto_TruckTrailer::AttachTrailer(Zelto_CarControllerV3* car) {
  if (!car || attached()) return false;
  Rigidbody* carBody = car->rigid();
  if (!carBody || !object().GetComponent<Rigidbody>()) {
    Log::Warn(Cat("trailer ", object().name, ": the car or the trailer has no body"));
    return false;
  }
  // A car tows one trailer at a time; a leftover link to this same trailer does not block coupling
  // again.
  if (car->attachedTrailer && car->attachedTrailer.get() != this) return false;
  auto* joint = object().AddComponent<HingeJoint>();
  joint->connectedBody = carBody;
  joint->anchor = hitch;
  joint->axis = {0, 1, 0};
  joint->useLimits = true;
  joint->limits = {-maxYaw, maxYaw, 0};
  joint_ = joint;
  vehicle_ = car;
  car->attachedTrailer = this;
  return true;
}

void Zelto_TruckTrailer::DetachTrailer() {
  if (HingeJoint* j = joint_.get()) Destroy(j);
  joint_ = nullptr;
  // The car's link is cleared only if it names this trailer.
  if (Zelto_CarControllerV3* car = vehicle_.get(); car && car->attachedTrailer.get() == this)
    car->attachedTrailer = nullptr;
  vehicle_ = nullptr;
}

bool Zelto_TruckTrailer::TryAttach(Zelto_CarControllerV3* car) {
  if (!car) return false;
  float d = glm::length(car->transform().TransformPoint(car->hitch) - hitchWorld());
  return d <= attachRange && AttachTrailer(car);
}

void Zelto_TruckTrailer::FixedUpdate() {
  Zelto_CarControllerV3* car = vehicle_.get();
  if (!car && joint_) DetachTrailer();  // the car went
  float brake = car ? brakeTorque * Clamp01(car->brakeInput) : parkTorque;
  // In automatic reverse the pedals swap roles, so the throttle input is what slows the car: at
  // 0.5 each wheel gets 750 of the default 1500 N m.
  if (car && car->direction == -1 && car->autoReverse) brake = brakeTorque * Clamp01(car->throttleInput);
  for (WheelCollider* w : object().GetComponentsInChildren<WheelCollider>()) {
    w->motorTorque = 0;
    w->brakeTorque = brake;
  }
}

void Zelto_TruckTrailer::OnDisable() { DetachTrailer(); }

}  // namespace ravik
