/*
 * Poses a car's visible wheel from the engine wheel's physics and heats its brake disc. Start
 * hangs the model from a new pivot; after that Update poses the model each frame, while
 * FixedUpdate steps the heat at the physics rate, and both stand still while the car's controller
 * is disabled. UpdateWheelPose also writes wheelSize into the engine wheel's radius, so the drawn
 * wheel and the rolling one keep the same size.
 */
#include "vehicle/core/wheel_collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "vehicle/core/car_controller.hpp"

namespace ravik {

namespace {
constexpr float kRpmToRadPerSec = 0.10472f;
// Heat may sink below zero, so a disc cooled to -1 has to gain a full unit before DiscEmission
// shows a glow.
constexpr float kHeatMin = -1, kHeatMax = 5;
constexpr float kGlowScale = 8;
constexpr float kMinBrakeTorque = 10, kMinBrakeInput = 0.1f, kMinSpin = 1;
constexpr float kPi = 3.14159265f;
constexpr float kRotationFold = 360.f * 1000;
}  // namespace

WheelCollider* Zelto_WheelCollider::wheelCollider() {
  if (!wheel_) wheel_ = object().GetComponent<WheelCollider>();
  return wheel_.get();
}

Zelto_CarControllerV3* Zelto_WheelCollider::carController() {
  if (!car_) car_ = object().GetComponentInParent<Zelto_CarControllerV3>(true);
  return car_.get();
}

// Clamped heat sets the tint and unclamped heat the strength: at 0.5 each channel is 0.5 * 4 = 2,
// at 5 it is 1 * 40 = 40. Negative heat leaves the channels at zero.
Color Zelto_WheelCollider::DiscEmission() const {
  float t = Clamp01(brakeHeat);
  float k = brakeHeat * kGlowScale;
  return {t * k, t * k, t * k, k};
}

void Zelto_WheelCollider::UpdateBrakeHeat(float dt) {
  Zelto_CarControllerV3* car = carController();
  WheelCollider* w = wheelCollider();
  if (!car || !w) return;
  HeatStep(w->rpm(), car->brakeTorque, car->brakeInput, dt);
  if (MeshRenderer* disc = diksMesh.get()) {
    // The slot comes from the rim's data: an index past the disc's materials is refused.
    if (diskIndex < 0 || diskIndex >= int(disc->sharedMaterials.size())) {
      if (!warnedDisc_)
        Log::Warn(Cat("wheel ", object().name, ": brake disc material ", diskIndex, " is not on its renderer"));
      warnedDisc_ = true;
      return;
    }
    disc->SetOverride(size_t(diskIndex)).colors["_EmissionColor"] = DiscEmission();
  }
}

// Heating and cooling exclude each other, so a braked, turning wheel does not cool. At the default
// rate, 600 rpm (62.8 rad/s) with a torque of 1000 adds about 0.63 a second.
void Zelto_WheelCollider::HeatStep(float rpm, float brakeTorque, float brakeInput, float dt) {
  float spin = std::fabs(rpm * kRpmToRadPerSec);
  if (brakeTorque > kMinBrakeTorque && brakeInput > kMinBrakeInput && spin > kMinSpin)
    brakeHeat += spin * brakeTorque * heatGainRate * 0.01f * dt;
  else
    brakeHeat -= heatCoolRate * dt;
  brakeHeat = std::clamp(brakeHeat, kHeatMin, kHeatMax);
}

void Zelto_WheelCollider::Start() {
  Object* model = wheelModel.get();
  if (!model || pivotMade_) return;
  // The model turns about its own centre under a pivot at its pose.
  Transform& mt = model->transform();
  Object* pivot = world().Create("Pivot_" + model->name, mt.parent());
  Vec3 centre = mt.position();
  Bounds drawn;
  bool any = false;
  for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true)) {
    Bounds b = r->worldBounds();
    if (b.Empty()) continue;
    if (!any)
      drawn = b;
    else {
      drawn.Encapsulate(b.min);
      drawn.Encapsulate(b.max);
    }
    any = true;
  }
  if (any) centre = drawn.center();
  // The pivot takes its pose before the model goes under it, so that posing it cannot drag the
  // model along.
  pivot->transform().SetPositionAndRotation(centre, mt.rotation());
  mt.SetParent(&pivot->transform(), true);
  newPivot_transform = pivot;
  pivotMade_ = true;
  lastPositionForRotation = transform().position();
}

void Zelto_WheelCollider::UpdateWheelPose(float dt) {
  Object* model = wheelModel.get();
  WheelCollider* w = wheelCollider();
  if (!model || !w) return;
  Rigidbody* body = w->attachedRigidbody();
  Transform& wt = transform();
  Vec3 up = wt.up(), fwd = wt.forward();
  Vec3 pos;
  if (body && body->isKinematic()) {
    pos = wt.position() - up * (w->suspensionDistance * 0.5f);
    Vec3 moved = pos - lastPositionForRotation;
    float d = glm::length(moved);
    if (glm::dot(moved, fwd) < 0) d = -d;
    // Distance over circumference gives the turn: at size 0.5 the circumference is 3.14 m, so 1.57
    // m is 180 degrees. The floor of 0.01 guards the division, because wheelSize is not clamped
    // until further down.
    RotationValue += d / (2 * kPi * std::max(wheelSize, 0.01f)) * 360.f;
  } else {
    Quat ignored;
    w->GetWorldPose(pos, ignored);
    RotationValue += w->rpm() * 6.f * dt;
  }
  // Kept unwrapped (a remote copy's turn is read as a total), folded back
  // only when it grows large enough to lose precision.
  if (std::fabs(RotationValue) > kRotationFold) RotationValue = std::fmod(RotationValue, 360.f);
  Quat steer = AngleAxis(w->steerAngle, Vec3Up);
  Quat base = wt.rotation() * steer;
  Transform& mt = model->transform();
  mt.SetPositionAndRotation(pos, base * AngleAxis(RotationValue, Vec3Right));
  if (Object* caliper = NonRotating.get()) caliper->transform().SetPositionAndRotation(pos, base);

  lastPositionForRotation = pos;
  // Finiteness is tested first because clamp would let a NaN through to the physics radius and the
  // model's scale.
  wheelSize = std::clamp(Finite(wheelSize) ? wheelSize : defaultWheelSize, minWheelSize, maxWheelSize);
  w->radius = wheelSize;
  mt.SetLocalScale(Vec3(wheelSize));

  // Camber, offset and caster, mirrored on the left side.
  Zelto_CarControllerV3* car = carController();
  float localX = car ? car->transform().InverseTransformPoint(wt.position()).x : wt.localPosition().x;
  float mirror = localX < 0 ? -1.f : 1.f;
  mt.SetLocalRotation(mt.localRotation() * AngleAxis(camber * mirror, Vec3Forward));
  // The offset does not build up over frames, since the world pose set above replaces last frame's
  // position before it is added.
  Vec3 lp = mt.localPosition();
  lp.x += localX < 0 ? Frontoffset : -Frontoffset;
  mt.SetLocalPosition(lp);
  mt.SetLocalRotation(mt.localRotation() * AngleAxis(caster * mirror, Vec3Right));
}

// A wheel without a car is still posed, unlike in FixedUpdate, where the heat needs the car's
// brake values.
void Zelto_WheelCollider::Update() {
  Zelto_CarControllerV3* car = carController();
  if (car && !car->isActiveAndEnabled()) return;
  UpdateWheelPose(Time::deltaTime());
}

void Zelto_WheelCollider::FixedUpdate() {
  Zelto_CarControllerV3* car = carController();
  if (!car || !car->isActiveAndEnabled()) return;
  UpdateBrakeHeat(Time::fixedDeltaTime());
}

}  // namespace ravik
