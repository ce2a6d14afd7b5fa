/*
 * Merges keyboard, pad and on-screen controls into one record each frame and hands it to the
 * active player vehicle. OnEnable registers an Input phase system that calls Read, which ramps the
 * keys, adds the pad, lets the mobile controls replace the driving fields when they are on, and
 * then gathers camera orbit. KeyActions handles single presses and writes the gear request
 * straight into record_, so it has to run after record_ is assigned and before the record is
 * copied to the car.
 */
#include "vehicle/input/input_manager.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "vehicle/core/camera.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"
#include "vehicle/core/settings.hpp"
#include "vehicle/core/trailer.hpp"
#include "vehicle/pardo/vehicle_controller.hpp"

namespace ravik {

namespace {
constexpr int kAfterEngineInput = 50;  // Input phase order: after the engine's (-100) and the interface's
constexpr float kPadDeadZone = 0.12f;
constexpr float kPadOrbitRate = 120;  // degrees a second at full stick

// Small readings are cut without rescaling the rest: 0.11 becomes 0, while 0.13 stays 0.13.
float DeadZone(float v) { return std::fabs(v) < kPadDeadZone ? 0.f : v; }
}  // namespace

void Zelto_InputManager::OnEnable() {
  system_ = world().AddSystem(
      Phase::Input,
      [this] {
        if (Input* in = Input::Current()) Read(*in, world().time().deltaTime);
      },
      kAfterEngineInput);
}

// The registered callback holds `this`, so it has to go when the component is disabled. Zeroing
// the id makes a repeated call do nothing.
void Zelto_InputManager::OnDisable() {
  if (system_) world().RemoveSystem(system_);
  system_ = 0;
}

void Zelto_InputManager::KeyActions(Input& in, Zelto_CarControllerV3& car) {
  using IO = Zelto_CarControllerV3::IndicatorsOn;
  // With the on-screen controls, these keys press the dashboard's buttons.
  if (!Zelto_Settings::InstanceOrDefaults().mobileControllerEnabled) {
    if (in.GetKeyDown("l")) car.ToggleLowBeam();
    if (in.GetKeyDown("q")) car.IndicatorAction(IO::Left);
    if (in.GetKeyDown("e")) car.IndicatorAction(IO::Right);
    if (in.GetKeyDown("x")) car.IndicatorAction(IO::All);
    if (in.GetKeyDown("i")) car.KillOrStartEngine();
  }
  if (in.GetKeyDown("n")) car.SetNeutral(!car.NGear);
  if (in.GetKeyDown("r") && std::fabs(car.speed) < 10) car.ResetCar();
  if (in.GetKeyDown("left shift") || in.GetPadButtonDown("rightshoulder")) record_.gearInput = 1;
  // Tested after the upshift, so when both are pressed in one frame the downshift wins.
  if (in.GetKeyDown("left ctrl") || in.GetPadButtonDown("leftshoulder")) record_.gearInput = -1;
  // One press either unhitches or hitches, never both. When hitching, the trailers are tried in
  // turn until one accepts the car.
  if (in.GetKeyDown("t")) {
    if (Zelto_TruckTrailer* tr = car.attachedTrailer.get())
      tr->DetachTrailer();
    else
      for (Zelto_TruckTrailer* tr : world().FindObjectsOfType<Zelto_TruckTrailer>())
        if (tr->TryAttach(&car)) break;
  }
  if (in.GetKeyDown("c") || in.GetPadButtonDown("y"))
    if (auto* sm = Zelto_SceneManager::Instance.get())
      if (Zelto_Camera* cam = sm->activePlayerCamera.get()) cam->ChangeCamera();
}

void Zelto_InputManager::Read(Input& in, float dt) {
  auto* sm = Zelto_SceneManager::Instance.get();
  Zelto_CarControllerV3* car = sm ? sm->activePlayerVehicle.get() : nullptr;
  const Zelto_Settings& settings = Zelto_Settings::InstanceOrDefaults();
  Zelto_Inputs next;

  // Keys and pad, as ramps so a tap is a nudge.
  float steerKeys = (in.AnyKey({"d", "right"}) ? 1.f : 0.f) - (in.AnyKey({"a", "left"}) ? 1.f : 0.f);
  // At the default rates full lock takes 0.25 s from the centre and the way back about 0.17 s.
  // Opposite keys held together cancel to 0 and so use the return rate.
  keySteer_ = steerKeys != 0 ? MoveTowards(keySteer_, steerKeys, keySteerRate * dt)
                             : MoveTowards(keySteer_, 0, keyReturnRate * dt);
  keyGas_ = MoveTowards(keyGas_, in.AnyKey({"w", "up"}) ? 1.f : 0.f, keyPedalRate * dt);
  keyBrake_ = MoveTowards(keyBrake_, in.AnyKey({"s", "down"}) ? 1.f : 0.f, keyPedalRate * dt);
  float padSteer = DeadZone(in.GetPadAxis("leftx"));
  next.steerInput = Clamp(keySteer_ + padSteer, -1, 1);  // the sum is bounded
  // The stronger of key and trigger counts, so a half-ramped key does not add to a half-pulled
  // trigger.
  next.throttleInput = Clamp01(std::max(keyGas_, in.GetPadAxis("righttrigger")));
  next.brakeInput = Clamp01(std::max(keyBrake_, in.GetPadAxis("lefttrigger")));
  next.handbrakeInput = in.GetKey("space") || in.GetPadButton("a") ? 1.f : 0.f;
  next.boostInput = in.GetKey("f") || in.GetPadButton("x") ? 1.f : 0.f;
  next.hornInput = in.GetKey("h") || in.GetPadButton("b");
  next.scroll = Vec2(0, in.wheel());
  // Starts at 0 every frame, and KeyActions sets it just in the frame of a press, so holding the
  // key does not shift again.
  next.gearInput = 0;

  if (settings.mobileControllerEnabled) {
    Zelto_Inputs mob;
    if (mobileSource)
      mob = *mobileSource;
    else
      steering_.Step(mobile, settings.mobileController, settings, in.tilt(), dt, mob);
    next.throttleInput = mob.throttleInput;
    next.pressingEgzozInput = mob.pressingEgzozInput;
    next.uzunFarInput = mob.uzunFarInput;
    next.brakeInput = mob.brakeInput;
    // The source may add up several steering controls and pass 1, so the value is bounded here. A
    // non-finite one becomes 0, as clamping would not catch a NaN.
    next.steerInput = std::isfinite(mob.steerInput) ? Clamp(mob.steerInput, -1, 1) : 0.f;
    next.handbrakeInput = mob.handbrakeInput;
    next.boostInput = mob.boostInput;
    next.hornInput = mob.hornInput;
  }

  // Camera orbit: drags that are not on the interface, and the right stick.
  for (const Finger& f : in.fingers())
    if (f.down && !f.pressed && !f.onUi) {
      next.orbitX += f.delta.x * orbitPerPixel;
      next.orbitY -= f.delta.y * orbitPerPixel;
    }
  // The stick is a rate and needs dt, unlike a drag, which is already a distance: full stick over
  // 0.02 s gives 2.4 degrees.
  next.orbitX += DeadZone(in.GetPadAxis("rightx")) * kPadOrbitRate * dt;
  next.orbitY += DeadZone(in.GetPadAxis("righty")) * kPadOrbitRate * dt;
  // Stored before the early return, so current() is up to date even without a player vehicle.
  record_ = next;
  if (!car) return;
  // While a text field has the focus, typing an "r" must not reset the car.
  if (!in.textFocus()) KeyActions(in, *car);
  if (Zelto_Camera* cam = sm->activePlayerCamera.get(); cam && (record_.orbitX != 0 || record_.orbitY != 0))
    cam->Orbit(record_.orbitX, record_.orbitY);
  // A car under external control keeps the inputs its other driver wrote, though the key actions
  // above still reach it.
  if (!car->externalController) {
    int gear = record_.gearInput;
    car->inputs = record_;
    car->inputs.gearInput = gear;
  }
  // A vehicle of the second model drives from the same controls.
  if (auto* heavy = car->object().GetComponent<Pardo::VehiclePhysics2::VehicleController>()) {
    auto& hi = heavy->input;
    hi.Throttle = record_.throttleInput;
    hi.Brake = record_.brakeInput;
    hi.Steering = record_.steerInput;
    hi.Handbrake = record_.handbrakeInput;
    hi.Clutch = record_.clutchInput;
    hi.Horn = record_.hornInput;
    // The signed gear request becomes two flags: 1 sets ShiftUp, -1 sets ShiftDown and 0 clears
    // both.
    hi.ShiftUp = record_.gearInput > 0;
    hi.ShiftDown = record_.gearInput < 0;
    // With the on-screen controls these keys press the dashboard's buttons.
    if (!settings.mobileControllerEnabled && !in.textFocus()) {
      if (in.GetKeyDown("i")) {
        if (heavy->engineRunning())
          heavy->StopEngine();
        else
          heavy->StartEngine();
      }
      if (in.GetKeyDown("q")) heavy->lightsManager.ToggleLeftBlinkers();
      if (in.GetKeyDown("e")) heavy->lightsManager.ToggleRightBlinkers();
      if (in.GetKeyDown("x")) heavy->lightsManager.ToggleHazard();
      if (in.GetKeyDown("l")) heavy->lightsManager.ToggleLowBeam();
    }
  }
}

}  // namespace ravik
