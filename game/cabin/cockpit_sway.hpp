// CockpitSway: a part hanging in the cockpit (a charm on a cord) swings
// on its hinge as the car moves, more at speed, with a faint tremble.
//
//   auto* body = charm->AddComponent<Rigidbody>();
//   auto* hinge = charm->AddComponent<HingeJoint>();   // axis across the car
//   charm->AddComponent<CockpitSway>();                // finds both, and the car's body
//
// The body stays kinematic for the first seconds, while the car settles onto
// its wheels, then hangs free on the hinge's spring and limits.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class HingeJoint;
class Rigidbody;

class CockpitSway : public Component {
 public:
  static constexpr float kLoadDelay = 3;       // s from start to hanging free
  static constexpr float kFullSwaySpeed = 30;  // m/s where the sway stops growing
  static constexpr float kNoiseRate = 10;      // noise steps a second
  static constexpr float kBounciness = 0.1f;   // at the limits

  float minSwayAngle = -15, maxSwayAngle = 15;  // degrees
  float springStrength = 50, damperStrength = 5;
  float positionSpring = 20;      // N m of tremble at full sway
  float speedSensitivity = 1.2f;  // sway factor at full speed
  float microVibrationAmount = 0.3f;
  float recoverySpeed = 8;  // a second, the spring's target back to rest
  Ref<HingeJoint> hinge;
  Ref<Rigidbody> rb;
  Ref<Rigidbody> vehicleRb;  // the car's, on the object's root
  Vec3 lastVehicleVelocity{0};
  float noiseOffset = 0;

  // min(|velocity| / 30, 1) times the sensitivity.
  static float SwayFactor(float speed, float sensitivity);

  void LoadRB();
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace ravik
