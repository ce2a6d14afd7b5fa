// Pardo::VehiclePhysics2: the heavier vehicle physics of the lorry and the
// coaches. It drives on the same Drivetrain and engine wheels as the car
// kind; what differs is how it is set up and named: a powertrain with a
// named transmission, a steering with up to three cabin wheels, a lights
// manager and a sound start.
//
//   auto* vc = lorry->AddComponent<Pardo::VehiclePhysics2::VehicleController>();
//   vc->wheels.push_back({frontLeft, Axle::Front, -1, true, false});  // engine WheelColliders
//   vc->input.Throttle = 1;                 // the input manager fills it for the player
//   std::string g = vc->powertrain.transmission.GearName();   // "D2", "R", "N", "P"
//   vc->lightsManager.leftBlinkers.On = true;
//
// Such a vehicle also carries the car controller with its gate off (the
// registry and the camera find every vehicle through that one), and the
// second model drives it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "vehicle/core/drivetrain.hpp"

namespace ravik {
class Animator;
}

namespace ravik::Pardo::VehiclePhysics2 {

struct VehicleInputs {
  float Throttle = 0, Brake = 0, Steering = 0, Handbrake = 0, Clutch = 0;
  bool ShiftUp = false, ShiftDown = false;  // this frame
  bool Horn = false;
};

class VehicleController;

class Transmission {
 public:
  enum class TransmissionType { Manual, Automatic };
  TransmissionType transmissionType = TransmissionType::Automatic;
  // -1 reverse, 0 neutral, 1.. forward gears.
  int Gear() const;
  // "R", "N", "P", "1".."n" (manual) or "D1".."Dn" (automatic).
  std::string GearName() const;
  void ShiftUp();
  void ShiftDown();
  void ShiftInto(int gear);

 private:
  friend class VehicleController;
  VehicleController* vc_ = nullptr;
};

class Steering {
 public:
  Ref<Component> yeniModifiye;                      // the slot model of the cabin
  bool X_Rot = false, Y_Rot = false, Z_Rot = true;  // the cabin wheels' axis
  Ref<Object> steeringWheel, steeringWheel1, steeringWheel2;
  float steeringWheelTurnRatio = 9, steeringWheelTurnRatio1 = 9, steeringWheelTurnRatio2 = 9;
  Ref<Animator> animator[2];
  float Angle() const { return angle_; }  // degrees at the road wheels, + right

 private:
  friend class VehicleController;
  void UpdateWheels();
  float angle_ = 0;
  Quat rest_[3] = {Quat(1, 0, 0, 0), Quat(1, 0, 0, 0), Quat(1, 0, 0, 0)};
  bool restTaken_ = false;
};

struct Powertrain {
  enum class ClutchType { Automatic, Manual };
  DriveTuning tuning;
  DriveState state;
  Transmission transmission;
  ClutchType clutchType = ClutchType::Automatic;
  float rpm() const { return state.engineRPM; }
};

// One lamp group of the lights manager.
struct LightSource {
  bool On = false;
};

class LightsManager {
 public:
  LightSource leftBlinkers, rightBlinkers, lowBeamLights, highBeamLights, brakeLights, reverseLights, tailLights,
      extraLights;
  bool hazardLightsOn = false;
  float blinkerInterval = 0.5f;  // s on and s off
  // The blinker lamps' state now (they flash while on).
  bool LeftBlinkerLit() const;
  bool RightBlinkerLit() const;
  void ToggleLeftBlinkers();
  void ToggleRightBlinkers();
  void ToggleHazard();
  void ToggleLowBeam();

 private:
  friend class VehicleController;
  float blinkTimer_ = 0;
};

class SoundManager {
 public:
  std::string engineStartClip = "engine_start_heavy";
  std::string engineRunningClip = "engine_diesel";
  std::string airBrakeClip = "air_brake";
  // Raised when the engine starts: the audio layer plays the start.
  Event<> OnEngineStart;
};

class VehicleController : public Component {
 public:
  VehicleController();
  VehicleController(const VehicleController&) = delete;

  std::vector<DriveWheel> wheels;  // engine WheelColliders of this vehicle
  VehicleInputs input;
  Powertrain powertrain;
  Steering steering;
  LightsManager lightsManager;
  SoundManager soundManager;
  Vec3 centerOfMassOffset{0, -0.1f, 0};

  float Speed() const { return powertrain.state.speed / kKmhPerMs; }  // m/s along the vehicle
  float SpeedKPH() const { return powertrain.state.speed; }
  bool engineRunning() const { return powertrain.state.engineRunning; }
  void StartEngine();
  void StopEngine();
  Drivetrain& drivetrain() { return drive_; }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  friend class Transmission;
  Drivetrain drive_;
  float thr_ = 0, brk_ = 0;
};

}  // namespace ravik::Pardo::VehiclePhysics2
