// NEW_RAVIK_MotorTitreme: the car body shaking while the starter cranks.
//
//   car->AddComponent<NEW_RAVIK_MotorTitreme>();     // on the car root, beside the controller
//   shake->TriggerEngineVibration(2.4f, 0.25f);      // 2.4 s, fading out, then settling back
//   shake->StopEngineVibration();                    // the key let go: still, where it stands
//
// The shake moves the car's transform itself (the body follows at its next
// step): a noise jitter whose strength falls linearly to nothing over the
// duration, then a 0.3 s blend back to where the car stood.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "vehicle/core/game_links.hpp"

namespace ravik {

class Rigidbody;
class Zelto_CarControllerV3;

class NEW_RAVIK_MotorTitreme : public Component, public EngineShake {
 public:
  static constexpr float kSettleTime = 0.3f;  // s back to the remembered pose

  Ref<Zelto_CarControllerV3> carController;
  Ref<Rigidbody> carRigidbody;
  Vec3 originalPosition{0};  // where the running shake began
  RoutineId vibrationCoroutine = 0;
  float vibrationDuration = 1.5f;  // s
  float vibrationIntensity = 0.1f;
  float vibrationFrequency = 10;  // noise cycles a second

  void TriggerEngineVibration(float customDuration, float customIntensity) override;
  void StartEngineVibration();
  void StopEngineVibration() override;
  bool shaking() const { return vibrationCoroutine != 0; }

  void Start() override;
  void OnDestroy() override;

 private:
  Routine Vibrate();
};

// Two-dimensional gradient noise with values in [0, 1], smooth and repeatable.
float PerlinNoise(float x, float y);

}  // namespace ravik
