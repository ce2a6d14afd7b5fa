// Zelto_CarControllerV3: the car controller on the root of every car of the
// car kind, with the game's additions (gate, light states, cabin hooks).
//
//   Object* car = ...;                       // body, colliders, Rigidbody
//   auto* cc = car->AddComponent<Zelto_CarControllerV3>();
//   cc->FrontLeftWheelCollider = fl; ...     // Zelto_WheelCollider of each wheel
//   cc->inputs.throttleInput = 1;            // or let Zelto_InputManager fill it
//   cc->OnLowBeamChanged.Connect([](bool on) { ... });
//   cc->lowBeamHeadLightsOn = true;          // raises the event once
//
// Driving: each fixed step the controller turns `inputs` into pedals through
// the gear logic and hands them to the shared Drivetrain (engine, clutch,
// gearbox, differential, brakes, steering and aids), whose tuning and state
// are this class's own fields (DriveTuning, DriveState). The physics world
// then simulates the wheels in its substeps.
//
// The game's additions run only while `Vehicle` is true. `Vehicle` comes
// from the sibling VehicleGateSource (the body paint source) when the
// component is created and again when it starts; a car without one keeps
// the value set on it. With `Vehicle` false the controller is inert, though
// the light properties can still be written.
//
// Light properties raise their change event only when the value changes
// (floats compared exactly); handlers run inside the write and see the new
// value. Pointers in the Ref fields are good for the frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/statics.hpp"
#include "vehicle/core/drivetrain.hpp"
#include "vehicle/core/inputs.hpp"
#include "vehicle/core/settings.hpp"

namespace ravik {

class Rigidbody;
class Animator;
class TwoBoneIK;
class Zelto_WheelCollider;
class CarLamp;
class Zelto_TruckTrailer;
class EngineVoice;
class AudioSource;

// A light property: stores a value and raises its event only on a change.
// `filter` shapes what is stored (the brake clamps), `after` runs once the
// event has been raised (the low beam re-raises the brake).
template <class T>
class LightState {
 public:
  explicit LightState(Event<T>& changed, T initial = T{}) : changed_(changed), value_(initial) {}
  LightState(const LightState&) = delete;
  operator T() const { return value_; }
  T get() const { return value_; }
  // Returns whether the value changed (and the event was raised).
  bool Set(T v) {
    if (filter) v = filter(v);
    if (v == value_) return false;
    value_ = v;
    changed_(v);
    if (after) after(v);
    return true;
  }
  LightState& operator=(T v) {
    Set(v);
    return *this;
  }
  // Stores without raising; for the indicator self-cancel, which raises itself.
  void Store(T v) { value_ = v; }

  std::function<T(T)> filter;
  std::function<void(T)> after;

 private:
  Event<T>& changed_;
  T value_;
};

enum class RotateAround { X = 0, Y = 1, Z = 2 };

class Zelto_CarControllerV3 : public Component, public DriveTuning, public DriveState {
 public:
  enum class IndicatorsOn { Off = 0, Right = 1, Left = 2, All = 3 };
  enum class AmericanParkOn { Off = 0, On = 1 };
  enum class CarType { araba = 0, otobus = 1 };
  enum class KornaState { MovingToHorn = 0, AtHorn = 1, Returning = 2 };
  enum class SinyalState { MovingToSinyal = 0, AtSinyal = 1, Returning = 2 };
  enum class CamState { MovingToCam = 0, AtCam = 1, Returning = 2 };

  Zelto_CarControllerV3();
  Zelto_CarControllerV3(const Zelto_CarControllerV3&) = delete;
  ~Zelto_CarControllerV3() override;

  // --- The vehicle --------------------------------------------------------
  Ref<Zelto_WheelCollider> FrontLeftWheelCollider, FrontRightWheelCollider;
  Ref<Zelto_WheelCollider> RearLeftWheelCollider, RearRightWheelCollider;
  std::vector<Ref<Zelto_WheelCollider>> ExtraRearWheelsCollider;  // lorries: more rear wheels
  Vec3 centerOfMassOffset{0, -0.25f, 0.05f};                      // local, m
  LayerMask groundMask = kAllLayers;                              // what the wheels stand on
  Vec3 hitch{0, 0, -2.4f};                                        // the tow ball, local
  Ref<Zelto_TruckTrailer> attachedTrailer;

  Zelto_Inputs inputs;              // this frame's controls
  bool externalController = false;  // true: `inputs` is written from outside (a remote copy)
  bool canControl = true;           // false: no input reaches the car
  bool runEngineAtAwake = false;
  bool autoReverse = true;  // automatic: holding the brake at a stop selects reverse

  // Pedals as the controller last read them.
  float throttleInput = 0, steerInput = 0, clutchInput = 0, handbrakeInput = 0, boostInput = 0;
  bool hornInput = false;

  // Cabin steering wheel (written by the interior variant).
  Ref<Object> SteeringWheel;
  Quat orgSteeringWheelRot{1, 0, 0, 0};
  float steeringWheelAngleMultiplier = -9;
  RotateAround steeringWheelRotateAround = RotateAround::Z;

  // Sound points and clips (names of the content's sounds).
  Vec3 engineSoundPosition{0, 0.5f, 1.5f};
  std::string engineStartClip;
  Ref<Component> engineVoice;          // a component that is an EngineVoice; fed every frame
  Ref<AudioSource> gearShiftingSound;  // made at start when the settings hold a gear-shift clip
  Ref<AudioSource> engineStartSound;   // the latest start's sound; gone once it has played

  // --- The game's additions: light states ------------------------------
  Event<bool> OnLowBeamChanged;
  Event<bool> OnReverseChanged;
  Event<bool> OnFogChanged;
  Event<bool> OnIcChanged;
  Event<float> OnBrakeChanged;
  Event<bool> OnGogusChanged;
  Event<AmericanParkOn> OnAmericanParkChanged;
  Event<IndicatorsOn> OnIndicdatorChanged;

  LightState<bool> lowBeamHeadLightsOn{OnLowBeamChanged};
  LightState<bool> reverseLightsOn{OnReverseChanged};
  LightState<bool> FogLightOn{OnFogChanged};
  LightState<bool> IcLightOn{OnIcChanged};
  LightState<bool> GogusLightOn{OnGogusChanged};
  LightState<AmericanParkOn> americanParkOn{OnAmericanParkChanged, AmericanParkOn::Off};
  // The brake pedal, a light state so that brake lamps follow it; the
  // controller's reading clamps it to [0, 1] (NaN reads as 0).
  LightState<float> brakeInput{OnBrakeChanged, 0.f};
  // Switching the indicators on zeroes `indicatorTimer`.
  LightState<IndicatorsOn> indicatorsOn{OnIndicdatorChanged, IndicatorsOn::Off};

  float indicatorTimer = 0;  // s since the indicators were last switched on
  CarType carType = CarType::araba;

  // --- The game's additions: references and cabin fields ---------------
  // Game components are kept as plain component handles: the game layer
  // knows their classes.
  Ref<Object> hoodCam;
  Ref<Component> yeniModifiye;  // the slot model
  Ref<Component> carPlayer;     // the hub (AllCars_Player)
  Ref<Animator> karakterAnim;
  Ref<Animator> Radyoanimator;
  bool Vehicle = true;
  Ref<Component> coloruygula;  // the body paint source
  std::string engineStartMarsClip, CamAcmaSoundClip, HornClip;
  std::vector<std::string> airbrakeClip;
  // The cabin's sound sources, made when the car wakes with its gate on
  // (the air brake only on a bus): starter, window motor, air brake, horn
  // and the seat-belt warning. A missing clip leaves its source silent.
  Ref<AudioSource> engineStartMarsSound, CamAcmaSound, airbrakeSound, HornSound, KemerSound;
  bool isParkingMode = false;
  Event<> gearAction;            // after every gear change, once the shift delay has passed
  Ref<Component> vibration;      // the engine shake (an EngineShake), taken on first use
  RoutineId startCoroutine = 0;  // the pending cranking shake, 0 when none
  Ref<Object> kornaPos, originalPos;
  bool isKorna = false, isKornaActive = false;
  float kornaTimer = 0, originalWeight = 0;
  KornaState kornaState = KornaState::MovingToHorn;
  Ref<TwoBoneIK> EL1_SagEl_TWOBONE_IK, EL2_SagEl_TWOBONE_IK;
  bool isSinyal = false, isSinyalActive = false;
  float SinyalTimer = 0;
  SinyalState sinyalState = SinyalState::MovingToSinyal;
  Ref<TwoBoneIK> EL1_SolSinyal_TWOBONE_IK, EL2_SolSinyal_TWOBONE_IK;
  bool car_1_Active = true;
  Ref<Component> playerIK;
  bool isCam = false, isCamActive = false;
  float CamTimer = 0;
  CamState camState = CamState::MovingToCam;
  bool leftPeakReached = false, rightPeakReached = false;
  bool debriyajBas = false;      // clutch pedal held
  float camTimer = 0;            // power-window hold ramp, 0..1
  Ref<Component> photonNetwork;  // the state stream
  bool isUzunFar = false, pressingEgzoz = false;
  float wasBrake = 0;
  bool airbrakePlayed = false;
  Ref<Object> vitesModel;
  bool isShifting = false;
  int gearValue = 0;
  RoutineId hornCoroutine = 0;

  // Hooks of the per-frame update, in its order, for the cabin systems the
  // game adds (clutch foot and window, high beam, horn, hands, lever tilt).
  Event<> OnCabinFrame;     // step 3
  Event<> OnHighBeamFrame;  // step 5, after isUzunFar is copied
  Event<> OnHornFrame;      // step 6
  Event<> OnHandsFrame;     // step 9
  Event<> OnLeverFrame;     // step 12
  // Raised when the controller is enabled or disabled with its gate on: the
  // scene's gear levers and the clutch hook in and out here.
  Event<> OnControllerEnabled;
  Event<> OnControllerDisabled;

  // The car's lamps, looked up once among its children (inactive ones too)
  // and again whenever the kept list is empty or all gone.
  std::vector<CarLamp*> AllLights();

  // --- Engine, gears and actions -------------------------------------------
  void StartEngine();
  void StartEngine(bool instantStart);
  void StartEngineDelayed();
  void KillEngine();
  void KillOrStartEngine();
  // Gears: -1 is reverse. Out-of-table gears are bounded by the table.
  void GearShiftUp(int ignored = 0);
  void GearShiftDown();
  void GearShiftTo(int gear);
  void ChangeGear(int gear);
  void GearShiftUpManuel(int leverPosition);  // 0 reverse, 1 first, ...
  void GearShiftUpDNRP(int lever);            // 0 D, 1 N, 2 R, 3 P
  void SetNeutral(bool on);
  // Eases an animator float from its value now to `target` over `duration` s.
  static Routine BlendTreeTransition(Ref<Animator> animator, std::string parameter, float target, float duration);
  // The cranking shake: asked every frame while the key cranks (with the
  // cranking seconds left), it shakes the car 0.85 s after the first ask,
  // and again 0.85 s later while the key is still held.
  void CheckSarsinti(float value);
  void CheckStopSarsinti();
  static constexpr float kShakeAfter = 0.85f;  // s of cranking before the car shakes
  static constexpr float kShakeIntensity = 0.25f;
  // The seat-belt warning loop on and off, each with the buckle's click.
  void PlayKemerSound();
  void StopKemerSound();
  // Key and pad actions (reach the lights while the car is controllable).
  void ToggleLowBeam();
  void IndicatorAction(IndicatorsOn which);
  // Puts the car upright where it stands.
  void ResetCar();
  // A driving behaviour's aids and grip (drift mode and the like).
  void ApplyBehavior(const Zelto_Settings::BehaviorType& behavior);
  bool driftMode = false;

  Rigidbody* rigid() const;
  std::vector<Zelto_WheelCollider*> AllWheelColliders() const;
  Drivetrain& drivetrain() { return *drive_; }
  // Static events: a car announcing itself, a car going.
  static inline StaticEvent<Zelto_CarControllerV3*> OnVehicleSpawned;
  static inline StaticEvent<Zelto_CarControllerV3*> OnVehicleDestroyed;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void TakeGate();
  void ReadInputs();
  void IndicatorSelfCancel();
  void SteeringWheelVisual();
  void EngineOffHold();
  void ResetCheck(float dt);
  void Announce();
  void BuildDriveWheels();
  void MakeCabinSources();
  void AirBrake();
  Routine GearChange(int gear);

  std::unique_ptr<Drivetrain> drive_;
  std::vector<DriveWheel> driveWheels_;
  std::vector<Ref<CarLamp>> lights_;
  float upsideDownTimer_ = 0;
  struct BaseGrip {
    float forward, sideways;
  };
  std::vector<BaseGrip> baseGrip_;
  float lastMaxSpeed_ = -1;
};

}  // namespace ravik
