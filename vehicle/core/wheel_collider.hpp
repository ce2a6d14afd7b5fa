// Zelto_WheelCollider: a car's wheel as the car kind sees it, beside the
// engine's WheelCollider on the same object: its model's pose (spin, steer,
// camber, caster, offset), its size, the brake caliper and the brake disc's
// glow.
//
//   auto* zw = wheelObj->AddComponent<Zelto_WheelCollider>();
//   zw->wheelModel = modelObj;   // the visible wheel, modelled at radius 1
//   zw->wheelSize = 0.33f;       // radius and model scale, clamped to [0.3, 0.8]
//   WheelCollider* w = zw->wheelCollider();
//
// When it starts, the model is put under a new object "Pivot_" + its name
// at the centre of the model's drawn bounds, with the model's rotation,
// under the model's former parent; the car state
// stream shows that pivot on remote copies. On a kinematic car (a remote
// copy) the wheel turns by the distance its car moved.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace ravik {

class WheelCollider;
class MeshRenderer;
class Zelto_CarControllerV3;

class Zelto_WheelCollider : public Cloneable<Zelto_WheelCollider> {
 public:
  Ref<Object> wheelModel;   // the visible wheel
  float camber = 0;         // degrees, top outwards
  float caster = 0;         // degrees
  float Frontoffset = 0;    // m towards the car's centre line
  Ref<Object> NonRotating;  // brake caliper: follows the wheel, never spins
  float RotationValue = 0;  // degrees of spin shown
  float defaultWheelSize = 0.5f;
  float minWheelSize = 0.3f, maxWheelSize = 0.8f;
  float wheelSize = 0.5f;  // m: the physics radius and the model's scale
  Ref<Object> newPivot_transform;
  float brakeHeat = 0;
  float heatGainRate = 0.001f;
  float heatCoolRate = 1.0f;   // a second
  Ref<MeshRenderer> diksMesh;  // the brake disc's renderer
  int diskIndex = 0;           // its material slot
  Vec3 lastPositionForRotation{0};
  float deflateRadiusMultiplier = 0.8f;
  float deflatedStiffnessMultiplier = 0.5f;
  float defRadius = -1;

  // The engine wheel of this object, taken on first use.
  WheelCollider* wheelCollider();
  Zelto_CarControllerV3* carController();
  // The disc's glow for the current heat.
  Color DiscEmission() const;
  // One physics step of brake heat (the controller's brake and this wheel's spin).
  void UpdateBrakeHeat(float dt);
  // The same for given values: wheel rpm, the car's brake torque and pedal.
  void HeatStep(float rpm, float brakeTorque, float brakeInput, float dt);
  // The model's pose for this frame.
  void UpdateWheelPose(float dt);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  Ref<WheelCollider> wheel_;
  Ref<Zelto_CarControllerV3> car_;
  bool pivotMade_ = false;
  bool warnedDisc_ = false;
};

}  // namespace ravik
