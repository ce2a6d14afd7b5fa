// The car controller's life and its per-frame and per-step work.
#include "vehicle/core/car_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "vehicle/core/game_links.hpp"
#include "vehicle/core/car_lamp.hpp"
#include "vehicle/core/sound_sources.hpp"
#include "vehicle/core/wheel_collider.hpp"

namespace ravik {

namespace {
constexpr float kEngineOffDrag = 6;    // the parked car's drag (engine-off hold)
constexpr float kResetAfter = 3;       // s upside down and slow before the car rights itself
constexpr float kResetBelowSpeed = 5;  // km/h
// Physics substeps a top speed needs so the body never passes through a wall.
int SubstepsFor(float maxKmh) { return maxKmh >= 300 ? 4 : (maxKmh >= 120 ? 2 : 1); }
}  // namespace

Zelto_CarControllerV3::Zelto_CarControllerV3() : drive_(std::make_unique<Drivetrain>(*this, *this)) {
  // Every write to the brake passes this filter: NaN or infinity becomes 0 and the rest is held to
  // 0..1.
  brakeInput.filter = [](float v) { return std::isfinite(v) ? Clamp01(v) : 0.f; };
  // Brake lamps that double as tail lights depend on the low beam but listen to the brake event,
  // so the unchanged brake value is announced again.
  lowBeamHeadLightsOn.after = [this](bool) { OnBrakeChanged(brakeInput.get()); };
  indicatorsOn.after = [this](IndicatorsOn v) {
    if (v != IndicatorsOn::Off) indicatorTimer = 0;
  };
}

Zelto_CarControllerV3::~Zelto_CarControllerV3() = default;

// Looked up at each call and null when the car has no body, so callers test the result.
Rigidbody* Zelto_CarControllerV3::rigid() const { return object().GetComponent<Rigidbody>(); }

// Front left, front right, rear left, rear right, then the extra wheels. Empty references are
// skipped, so a position in the list does not tell which wheel it is.
std::vector<Zelto_WheelCollider*> Zelto_CarControllerV3::AllWheelColliders() const {
  std::vector<Zelto_WheelCollider*> out;
  for (auto* r : {&FrontLeftWheelCollider, &FrontRightWheelCollider, &RearLeftWheelCollider, &RearRightWheelCollider})
    if (Zelto_WheelCollider* w = r->get()) out.push_back(w);
  for (auto& r : ExtraRearWheelsCollider)
    if (Zelto_WheelCollider* w = r.get()) out.push_back(w);
  return out;
}

std::vector<CarLamp*> Zelto_CarControllerV3::AllLights() {
  std::vector<CarLamp*> out;
  for (auto& r : lights_)
    if (CarLamp* l = r.get()) out.push_back(l);
  // The children are searched when no remembered lamp is alive; otherwise the remembered ones are
  // returned, without those destroyed since.
  if (out.empty()) {
    out = object().GetComponentsInChildren<CarLamp>(true);
    lights_.assign(out.begin(), out.end());
  }
  return out;
}

// Without a gate component Vehicle keeps its value. Awake and Start both ask, so an answer that
// changes in between is taken up.
void Zelto_CarControllerV3::TakeGate() {
  if (auto* gate = object().GetComponent<VehicleGateSource>()) {
    coloruygula = dynamic_cast<Component*>(gate);
    Vehicle = gate->IsVehicle();
  }
}

void Zelto_CarControllerV3::BuildDriveWheels() {
  // Built from scratch, so a second call does not list a wheel twice.
  driveWheels_.clear();
  auto add = [&](Zelto_WheelCollider* zw, Axle axle, int side, bool steered, bool handbraked) {
    if (!zw) return;
    WheelCollider* w = zw->wheelCollider();
    // Such a wheel is reported and left out, so the drivetrain gets no entry for it.
    if (!w) {
      Log::Warn(Cat("car ", object().name, ": wheel ", zw->object().name, " has no WheelCollider"));
      return;
    }
    w->groundMask = groundMask;
    driveWheels_.push_back({w, axle, side, steered, handbraked});
  };
  add(FrontLeftWheelCollider.get(), Axle::Front, -1, true, false);
  add(FrontRightWheelCollider.get(), Axle::Front, 1, true, false);
  add(RearLeftWheelCollider.get(), Axle::Rear, -1, false, true);
  add(RearRightWheelCollider.get(), Axle::Rear, 1, false, true);
  for (auto& r : ExtraRearWheelsCollider) {
    Zelto_WheelCollider* zw = r.get();
    if (!zw) continue;
    // An extra wheel has no named side, so its local x decides; exactly 0 counts as right.
    float x = transform().InverseTransformPoint(zw->transform().position()).x;
    add(zw, Axle::Rear, x < 0 ? -1 : 1, false, true);
  }
}

void Zelto_CarControllerV3::Awake() {
  // Comes first because the rest of Awake is skipped for an object that is no vehicle.
  TakeGate();
  if (!Vehicle) return;
  if (Rigidbody* rb = rigid()) {
    rb->SetCenterOfMass(centerOfMassOffset);
    rb->SetInterpolation(Interpolation::Interpolate);
    rb->SetMaxAngularVelocity(20);
  }
  fuelTank = fuelTankCapacity;
  MakeCabinSources();
  if (runEngineAtAwake) StartEngine(true);
}

void Zelto_CarControllerV3::OnEnable() {
  if (Vehicle) {
    // A fresh start: nothing carried over from before the car was switched off.
    throttleInput = steerInput = clutchInput = handbrakeInput = boostInput = 0;
    hornInput = false;
    inputs = Zelto_Inputs{};
    brakeInput = 0.f;
    changingGear = false;
    // The substeps belong to the whole physics world, so a car may raise them but not lower them:
    // a 320 km/h car asks for 4, and a 90 km/h car enabled later leaves that at 4.
    if (auto* pw = PhysicsWorld::Of(world())) pw->SetSubsteps(std::max(pw->substeps(), SubstepsFor(maxspeed)));
    OnControllerEnabled();
  }
  // Announced at the end of the frame; the registry keeps each car once.
  StartRoutine([](Zelto_CarControllerV3* self) -> Routine {
    // The pointer is passed as a parameter, not captured: a parameter is copied into the
    // coroutine's frame, whereas a capture would die with the temporary lambda at the first wait.
    co_await Wait::EndOfFrame();
    self->Announce();
  }(this));
}

void Zelto_CarControllerV3::Announce() {
  // A locally driven vehicle is announced a second time by the next line, so listeners must cope
  // with hearing of the same car twice.
  OnVehicleSpawned(this);
  if (Vehicle && !externalController) OnVehicleSpawned(this);
}

void Zelto_CarControllerV3::Start() {
  TakeGate();
  // The lamps and the camera reach the hub through carPlayer, and both cast it back to CarHubLink.
  if (auto* hub = object().GetComponent<CarHubLink>()) carPlayer = dynamic_cast<Component*>(hub);
  semiAutomaticGear = true;
  BuildDriveWheels();
  // Whatever the gate: the gear-shift click, once per car.
  if (Zelto_Settings* settings = Zelto_Settings::Instance(); settings && !gearShiftingSound)
    if (auto clip = Zelto_Settings::ResolveClip(settings->gearShiftingClips)) {
      SoundSpec spec{"Gear Shifting AudioSource", engineSoundPosition,
                     settings->audioMixer.empty() ? "Car" : settings->audioMixer, 1, 2};
      gearShiftingSound = NewSoundSource(object(), spec, clip);
    }
  // No real top speed equals -1, so the first physics step fits the gears.
  lastMaxSpeed_ = -1;
}

void Zelto_CarControllerV3::OnDisable() {
  if (Vehicle) OnControllerDisabled();
}

void Zelto_CarControllerV3::OnDestroy() { OnVehicleDestroyed(this); }

// Called every frame, so drag and constraints are compared before they are written. With the
// engine running all constraints are lifted, including any set elsewhere.
void Zelto_CarControllerV3::EngineOffHold() {
  Rigidbody* rb = rigid();
  if (!rb || rb->isKinematic()) return;
  if (engineRunning) {
    if (rb->drag() != 0) rb->SetDrag(0);
    if (rb->constraints() != kFreezeNone) rb->SetConstraints(kFreezeNone);
  } else {
    if (rb->drag() != kEngineOffDrag) rb->SetDrag(kEngineOffDrag);
    // Height and rotation stay free, so the parked car can still settle on its springs.
    unsigned hold = kFreezePositionX | kFreezePositionZ;
    if (rb->constraints() != hold) rb->SetConstraints(hold);
  }
}

void Zelto_CarControllerV3::ReadInputs() {
  // A remote copy takes the record as its stream wrote it; the player's car
  // only while it may be driven.
  bool driven = externalController || canControl;
  auto pedal = [&](float v) { return driven && std::isfinite(v) ? Clamp01(v) : 0.f; };
  throttleInput = pedal(inputs.throttleInput);
  brakeInput = driven ? inputs.brakeInput : 0.f;  // clamped by the property
  steerInput = driven && std::isfinite(inputs.steerInput) ? Clamp(inputs.steerInput, -1, 1) : 0.f;
  clutchInput = pedal(inputs.clutchInput);
  // Parking mode holds the handbrake fully on even when the car may not be driven.
  handbrakeInput = isParkingMode ? 1.f : pedal(inputs.handbrakeInput);
  boostInput = pedal(inputs.boostInput);
  hornInput = driven && inputs.hornInput;
  // Manual shifting for the local car alone, and not while a shift is under way.
  if (!externalController && driven && !AutomaticGear && inputs.gearInput != 0 && !changingGear) {
    if (inputs.gearInput > 0)
      GearShiftUp();
    else
      GearShiftDown();
  }
  // A gear request lasts one frame: one made during a shift is dropped, not queued. A remote car's
  // record is left as its stream wrote it.
  if (!externalController) inputs.gearInput = 0;
}

void Zelto_CarControllerV3::SteeringWheelVisual() {
  Object* sw = SteeringWheel.get();
  if (!sw) return;
  // With appliedSteer 0.5, steerAngle 40 and a multiplier of 3 the wheel turns 0.5 * 40 * 3 = 60
  // degrees.
  float angle = appliedSteer * std::max(steerAngle, 1.f) * steeringWheelAngleMultiplier;
  Vec3 axis = steeringWheelRotateAround == RotateAround::X   ? Vec3Right
              : steeringWheelRotateAround == RotateAround::Y ? Vec3Up
                                                             : Vec3Forward;
  // Turned from the original rotation each time, so the angle does not add up from frame to frame.
  sw->transform().SetLocalRotation(orgSteeringWheelRot * AngleAxis(angle, axis));
}

void Zelto_CarControllerV3::ResetCheck(float dt) {
  Rigidbody* rb = rigid();
  if (!rb || rb->isKinematic()) return;
  // A dot product below 0.1 means a tilt of more than about 84 degrees, so a car lying on its side
  // counts too.
  bool upsideDown = glm::dot(transform().up(), Vec3Up) < 0.1f;
  if (upsideDown && std::fabs(speed) < kResetBelowSpeed)
    upsideDownTimer_ += dt;
  else
    upsideDownTimer_ = 0;
  // The time must be unbroken: one frame upright or at speed sets the timer back to 0.
  if (upsideDownTimer_ > kResetAfter) ResetCar();
}

void Zelto_CarControllerV3::ResetCar() {
  upsideDownTimer_ = 0;
  Rigidbody* rb = rigid();
  if (!rb) return;
  // The heading is kept but levelled; a car standing on its nose has none, so the world's forward
  // is used.
  Vec3 fwd = transform().forward();
  fwd.y = 0;
  if (glm::length(fwd) < 1e-3f) fwd = Vec3Forward;
  // Lifted 1 m so the wheels have room to come down, then stopped below so the old spin does not
  // tip it over again.
  rb->SetPositionAndRotation(rb->position() + Vec3(0, 1, 0), LookRotation(glm::normalize(fwd)));
  rb->SetVelocity(Vec3(0));
  rb->SetAngularVelocity(Vec3(0));
}

void Zelto_CarControllerV3::ApplyBehavior(const Zelto_Settings::BehaviorType& b) {
  steeringHelper = b.steeringHelper;
  useCounterSteering = b.counterSteering;
  counterSteeringFactor = b.counterSteeringFactor;
  ABS = b.ABS;
  ESP = b.ESP;
  TCS = b.TCS;
  steerHelperLinearVelStrength = b.steerHelperLinearVelStrength;
  steerHelperAngularVelStrength = b.steerHelperAngularVelStrength;
  highspeedsteerAngle = b.highspeedsteerAngle;
  driftMode = b.driftMode;
  if (driveWheels_.empty()) BuildDriveWheels();
  // The wheels' own grip is recorded before any scaling, and again only when their number changes.
  // Behaviours therefore do not pile up: base 1.2 with factor 0.5 gives 0.6, and a later factor of
  // 1 gives 1.2 again, not 0.6.
  if (baseGrip_.size() != driveWheels_.size()) {
    baseGrip_.clear();
    for (auto& w : driveWheels_)
      baseGrip_.push_back(
          {w.wheel ? w.wheel->forwardFriction.stiffness : 1.f, w.wheel ? w.wheel->sidewaysFriction.stiffness : 1.f});
  }
  for (size_t i = 0; i < driveWheels_.size(); ++i) {
    WheelCollider* w = driveWheels_[i].wheel.get();
    if (!w) continue;
    w->forwardFriction.stiffness = baseGrip_[i].forward * b.forwardStiffness;
    // Extra wheels were added as rear ones and take the rear factor.
    float side = driveWheels_[i].axle == Axle::Front ? b.frontSidewaysStiffness : b.rearSidewaysStiffness;
    w->sidewaysFriction.stiffness = baseGrip_[i].sideways * side;
  }
}

void Zelto_CarControllerV3::Update() {
  if (!Vehicle) return;
  float dt = Time::deltaTime();
  EngineOffHold();  // 1
  // Comes before the voice, lamp and horn work, which then sees this frame's controls; FixedUpdate
  // passes the same values to the drivetrain.
  ReadInputs();     // 2
  if (auto* voice = dynamic_cast<EngineVoice*>(engineVoice.get()))
    voice->SetEngine(engineRPM, maxEngineRPM, engineLoad, engineRunning);
  AirBrake();
  OnCabinFrame();                   // 3
  IndicatorSelfCancel();            // 4
  isUzunFar = inputs.uzunFarInput;  // 5
  pressingEgzoz = inputs.pressingEgzozInput;
  OnHighBeamFrame();
  OnHornFrame();                      // 6
  // Follows the drive direction, so reverse lights need no switch of their own.
  reverseLightsOn = direction == -1;  // 7
  ResetCheck(dt);                     // 8
  SteeringWheelVisual();              // 9
  OnHandsFrame();
  indicatorTimer += dt;  // 10
  OnLeverFrame();        // 12
}

void Zelto_CarControllerV3::FixedUpdate() {
  if (!Vehicle) return;
  Rigidbody* rb = rigid();
  if (!rb || rb->isKinematic()) return;
  // Covers a step that comes before Start, or a car whose wheels had no colliders yet; while the
  // list is empty each step tries again.
  if (driveWheels_.empty()) BuildDriveWheels();
  // Runs before the top speed is compared and the gears are fitted, so both use the checked
  // values.
  SanitizeTuning(*this);
  if (maxspeed != lastMaxSpeed_) {
    // The last wheel in the list sets the gearing, a rear one on a car with rear wheels; 0.33 m
    // stands in when there is none.
    float radius = driveWheels_.empty() || !driveWheels_.back().wheel ? 0.33f : driveWheels_.back().wheel->radius;
    FitGearsToTopSpeed(*this, radius);
    // Remembered so that gears and substeps are worked out again just when the top speed changes.
    lastMaxSpeed_ = maxspeed;
    if (auto* pw = PhysicsWorld::Of(world())) pw->SetSubsteps(std::max(pw->substeps(), SubstepsFor(maxspeed)));
  }

  // A copy for this step, so the direction logic below works on it and the fields ReadInputs
  // filled stay as they are.
  DriveInputs in;
  in.throttle = throttleInput;
  in.brake = brakeInput;
  in.steer = steerInput;
  in.handbrake = handbrakeInput;
  in.clutch = clutchInput;
  in.boost = boostInput;
  // With the D/N/R/P lever in use the lever alone chooses the direction.
  if (autoReverse && !isParkingMode) drive_->AutoReverse(in);
  // Uses the fixed step and comes last, after wheels, gearing and direction have been settled.
  drive_->Step(*rb, driveWheels_, in, Time::fixedDeltaTime());
}

}  // namespace ravik
