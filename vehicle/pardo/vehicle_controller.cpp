/*
 * Runs the heavier vehicle on the shared drivetrain. Update cleans the pedals, sets the lamps,
 * applies manual shifts and turns the cabin wheels once per frame; FixedUpdate passes the stored
 * pedals and the remaining inputs to the drivetrain on the physics step. The powertrain's state is
 * the common ground: the transmission, lamps, engine voice and gear names all read it.
 */
#include "vehicle/pardo/vehicle_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "vehicle/core/game_links.hpp"

namespace ravik::Pardo::VehiclePhysics2 {

namespace {
constexpr float kEngineOffDrag = 2;
// The finite test comes first because comparisons with NaN are false and a clamp may let it
// through. Infinity also becomes 0, not a full pedal.
float Pedal(float v) { return std::isfinite(v) ? Clamp01(v) : 0.f; }
}  // namespace

int Transmission::Gear() const {
  if (!vc_) return 0;
  const DriveState& s = vc_->powertrain.state;
  // Neutral hides currentGear, which may still hold a gear. That index counts from 0, so index 1
  // in forward drive reads as gear 2.
  if (s.NGear || s.direction == 0) return 0;
  return s.direction < 0 ? -1 : s.currentGear + 1;
}

std::string Transmission::GearName() const {
  if (!vc_) return "N";
  // Must come before the plain neutral case below, or P would read as N.
  if (vc_->powertrain.state.NGear && vc_->input.Handbrake > 0.5f && vc_->SpeedKPH() < 1) return "P";
  int g = Gear();
  if (g < 0) return "R";
  if (g == 0) return "N";
  return transmissionType == TransmissionType::Automatic ? Cat("D", g) : Cat(g);
}

void Transmission::ShiftInto(int gear) {
  if (!vc_) return;
  DriveState& s = vc_->powertrain.state;
  // Neutral is written straight into the state; reverse and forward gears go through the
  // drivetrain, with gear 3 passed as index 2 and reverse as -1.
  if (gear == 0) {
    s.NGear = true;
    s.direction = 0;
    return;
  }
  s.NGear = false;
  vc_->drive_.SelectGear(gear < 0 ? -1 : gear - 1, true);
}

void Transmission::ShiftUp() {
  int g = Gear();
  // Shifting passes through neutral, from -1 to 0 to 1, and stops at the last gear: with six gears
  // in the tuning, gear 6 stays put.
  if (g < int(vc_ ? vc_->powertrain.tuning.gears.size() : 0)) ShiftInto(g + 1);
}

void Transmission::ShiftDown() {
  int g = Gear();
  if (g > -1) ShiftInto(g - 1);
}

void Steering::UpdateWheels() {
  Ref<Object>* wheels[3] = {&steeringWheel, &steeringWheel1, &steeringWheel2};
  float ratios[3] = {steeringWheelTurnRatio, steeringWheelTurnRatio1, steeringWheelTurnRatio2};
  // X_Rot wins over Y_Rot; with neither set the wheels turn about their forward axis.
  Vec3 axis = X_Rot ? Vec3Right : (Y_Rot ? Vec3Up : Vec3Forward);
  for (int i = 0; i < 3; ++i) {
    Object* w = wheels[i]->get();
    if (!w) continue;
    // The rest pose is taken on the first pass only, and each turn starts from it, so rotations do
    // not pile up over frames. At 30 degrees of steer and a ratio of 9 the wheel stands at -270
    // degrees from rest.
    if (!restTaken_) rest_[i] = w->transform().localRotation();
    w->transform().SetLocalRotation(rest_[i] * AngleAxis(-angle_ * ratios[i], axis));
  }
  restTaken_ = true;
  for (auto& a : animator)
    if (Animator* an = a.get()) an->SetFloat("Steer", angle_);
}

bool LightsManager::LeftBlinkerLit() const {
  // Lit for the first half of each cycle. With an interval of 0.5 s, a timer at 1.2 leaves 0.2, so
  // lit; at 1.7 it leaves 0.7, so dark. Both sides share the timer, which keeps the hazard lamps
  // in step.
  return (leftBlinkers.On || hazardLightsOn) && std::fmod(blinkTimer_, 2 * blinkerInterval) < blinkerInterval;
}
bool LightsManager::RightBlinkerLit() const {
  return (rightBlinkers.On || hazardLightsOn) && std::fmod(blinkTimer_, 2 * blinkerInterval) < blinkerInterval;
}
void LightsManager::ToggleLeftBlinkers() {
  leftBlinkers.On = !leftBlinkers.On;
  if (leftBlinkers.On) {
    // One side cancels the other, and the timer restarts so the lamp lights at once instead of
    // midway through a dark phase.
    rightBlinkers.On = false;
    blinkTimer_ = 0;
  }
}
void LightsManager::ToggleRightBlinkers() {
  rightBlinkers.On = !rightBlinkers.On;
  if (rightBlinkers.On) {
    leftBlinkers.On = false;
    blinkTimer_ = 0;
  }
}
void LightsManager::ToggleHazard() {
  hazardLightsOn = !hazardLightsOn;
  blinkTimer_ = 0;
}
void LightsManager::ToggleLowBeam() { lowBeamLights.On = !lowBeamLights.On; }

VehicleController::VehicleController() : drive_(powertrain.tuning, powertrain.state) {
  // The transmission reaches the state and drivetrain through this pointer, so it must name the
  // controller that owns it; a copied one would still point at the old controller.
  powertrain.transmission.vc_ = this;
}

void VehicleController::Awake() {
  if (Rigidbody* rb = object().GetComponent<Rigidbody>()) {
    rb->SetCenterOfMass(centerOfMassOffset);
    rb->SetInterpolation(Interpolation::Interpolate);
  }
  powertrain.state.fuelTank = powertrain.tuning.fuelTankCapacity;
}

void VehicleController::StartEngine() {
  // Leaving early keeps a second call from resetting the revs of a running engine or raising the
  // start event again.
  if (powertrain.state.engineRunning) return;
  powertrain.state.engineRunning = true;
  powertrain.state.fuelInput = 1;
  powertrain.state.engineRPM = powertrain.tuning.minEngineRPM;
  soundManager.OnEngineStart();
}

void VehicleController::StopEngine() {
  powertrain.state.engineRunning = false;
  powertrain.state.fuelInput = 0;
}

void VehicleController::Update() {
  float dt = Time::deltaTime();
  lightsManager.blinkTimer_ += dt;
  thr_ = Pedal(input.Throttle);
  brk_ = Pedal(input.Brake);
  lightsManager.brakeLights.On = brk_ > 0.05f;
  lightsManager.reverseLights.On = powertrain.state.direction < 0;
  if (powertrain.transmission.transmissionType == Transmission::TransmissionType::Manual) {
    if (input.ShiftUp) powertrain.transmission.ShiftUp();
    if (input.ShiftDown) powertrain.transmission.ShiftDown();
  }
  // Cleared in automatic too, so a press made there does not take effect later on a change to
  // manual.
  input.ShiftUp = input.ShiftDown = false;
  steering.angle_ = powertrain.state.appliedSteer * powertrain.tuning.steerAngle;
  if (auto* voice = object().GetComponent<EngineVoice>())
    voice->SetEngine(powertrain.state.engineRPM, powertrain.tuning.maxEngineRPM, powertrain.state.engineLoad,
                     powertrain.state.engineRunning);
  steering.UpdateWheels();
}

void VehicleController::FixedUpdate() {
  Rigidbody* rb = object().GetComponent<Rigidbody>();
  if (!rb || rb->isKinematic()) return;
  DriveTuning& t = powertrain.tuning;
  DriveState& s = powertrain.state;
  // Rewritten from transmissionType on each step that gets this far, so change the gearbox kind
  // there, not in the tuning.
  t.AutomaticGear = powertrain.transmission.transmissionType == Transmission::TransmissionType::Automatic;
  // A parked heavy vehicle rests on its brakes and drag.
  rb->SetDrag(s.engineRunning ? 0.f : kEngineOffDrag);
  DriveInputs in;
  in.throttle = thr_;
  in.brake = brk_;
  in.steer = std::isfinite(input.Steering) ? Clamp(input.Steering, -1, 1) : 0.f;
  in.handbrake = Pedal(input.Handbrake);
  // An automatic clutch passes 0 whatever input.Clutch holds.
  in.clutch = powertrain.clutchType == Powertrain::ClutchType::Manual ? Pedal(input.Clutch) : 0.f;
  if (t.AutomaticGear) drive_.AutoReverse(in);
  drive_.Step(*rb, wheels, in, Time::fixedDeltaTime());
}

}  // namespace ravik::Pardo::VehiclePhysics2
