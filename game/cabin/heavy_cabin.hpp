// The cabin of a vehicle on the second driving model (the lorry and the
// coaches): its cluster lamps follow that model's lights manager five times
// a second (Pardo_Dahs_UI), its body's lamps follow the manager's lamp
// groups (Vehicle_Pardo_Light), and a coach hisses its air brake once at the
// start of each release of the brake (Zelto_AirBrake).
//
//   car->AddComponent<Pardo_Dahs_UI>();    // beside the second model's controller
//   car->AddComponent<Vehicle_Pardo_Light>();
//   car->AddComponent<Zelto_AirBrake>();   // coaches only
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/cabin/dash_lights.hpp"

namespace ravik {

class AudioSource;
namespace Pardo::VehiclePhysics2 {
class VehicleController;
}

class Pardo_Dahs_UI : public Component {
 public:
  static constexpr float kFirstPoll = 5, kPollEvery = 0.2f;  // s
  std::vector<DashLamp> leftBlinkerDashLight, lowBeamDashLight, rightBlinkerDashLight, extraLight;
  Ref<Pardo::VehiclePhysics2::VehicleController> vehicleController;

  void Start() override;
  void OnDisable() override;
  void InvokeUpdate();
};

// Hands the second model's lamp groups to the body's lamps: they follow the
// car controller's light states, which this keeps in step with the manager.
class Vehicle_Pardo_Light : public Component {
 public:
  Ref<Pardo::VehiclePhysics2::VehicleController> carController;
  void Awake() override;
  void Start() override;
  void Update() override;
};

class Zelto_AirBrake : public Component {
 public:
  std::vector<std::string> airbrakeClip;  // a hiss picked at random each release
  Ref<AudioSource> airbrakeSound;
  float wasBrake = 0;
  bool airbrakePlayed = false;

  void Start() override;
  void Update() override;
};

}  // namespace ravik
