// The driving model shared by both vehicle kinds: engine, clutch, gearbox,
// differential, brakes, steering and the driving aids over the engine's
// raycast wheels.
//
//   DriveTuning tuning = ...;      // from the model table
//   DriveState state;
//   Drivetrain dt(tuning, state);
//   each FixedUpdate:  dt.Step(body, wheels, inputs, Time::fixedDeltaTime());
//
// Step runs before the physics step: it sets each wheel's motor and brake
// torque and steering, and adds anti-roll, downforce and drag for the step;
// the wheels themselves (suspension, tyre, spin, static hold) are simulated
// by the physics world in its substeps.
//
// `DriveTuning` holds what a tuner changes, `DriveState` what the dials and
// the game read. The car controller inherits both, so their fields carry
// the controller's own names; the lorry's controller keeps them as members.
// Inputs are checked here once: anything not finite reads as 0, and every
// pedal is clamped to [0, 1] and the steering to [-1, 1].
#pragma once

#include <span>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/physics_world.hpp"

namespace ravik {

class Rigidbody;
class WheelCollider;

enum class WheelType { FWD = 0, RWD = 1, AWD = 2, BIASED = 3 };
enum class DifferentialType { Open = 0, Limited = 1 };

struct DriveTuning {
  // Engine.
  float maxEngineTorque = 180;  // N m at the peak of the curve
  float minEngineRPM = 800;     // idle
  float maxEngineRPM = 6500;    // the limiter
  float peakTorqueRPM = 0.6f;   // of maxEngineRPM where the torque peaks
  bool useRevLimiter = true;
  float engineBraking = 0.12f;        // of maxEngineTorque, closed throttle at the limiter
  float fuelTankCapacity = 62;        // litres
  float fuelConsumptionRate = 0.02f;  // litres a second at full throttle and limiter revs
  // Gearbox and clutch.
  std::vector<float> gears{3.4f, 2.1f, 1.45f, 1.1f, 0.88f};  // forward ratios, first first
  float reverseGearRatio = 3.2f;
  float finalRatio = 3.9f;
  float firstGearRatio = 3.4f;  // kept when the ratios follow `maxspeed`
  bool AutomaticGear = true;
  float gearShiftingThreshold = 0.85f;  // of maxEngineRPM where the automatic shifts up
  float gearShiftingDelay = 0.25f;      // s without drive while the gear changes
  float clutchInertia = 0.25f;          // s for the clutch to take up at a start
  float drivetrainEfficiency = 0.9f;
  // Wheels and axles.
  WheelType wheelTypeChoise = WheelType::RWD;
  DifferentialType differentialType = DifferentialType::Open;
  float limitedSlipRatio = 0.4f;  // share of an axle's torque the limited slip may move
  float biasedRearShare = 0.7f;   // BIASED: rear share of the torque
  float brakeTorque = 2000;       // N m a wheel at full brake
  float frontBrakeShare = 0.6f;
  float handbrakeTorque = 5000;  // N m on each rear wheel
  float maxspeed = 200;          // km/h
  // Steering.
  float steerAngle = 38;                   // degrees at standstill
  float highspeedsteerAngle = 8;           // degrees at `highspeedsteerAngleAtspeed`
  float highspeedsteerAngleAtspeed = 120;  // km/h
  float steeringSpeed = 6;                 // of full lock a second towards the request
  bool useSteeringLimiter = true;          // narrower lock at speed
  bool useCounterSteering = true;          // steers into a slide
  float counterSteeringFactor = 0.5f;
  // Chassis.
  float antiRollFrontHorizontal = 9000;  // N per metre of difference
  float antiRollRearHorizontal = 6000;
  float downForce = 0.8f;            // N per (m/s)^2
  float dragArea = 0.7f;             // Cd times frontal area, m^2
  float rollingResistance = 0.012f;  // of the weight
  // Aids.
  bool ABS = true;
  bool TCS = true;
  bool ESP = true;
  bool steeringHelper = true;
  float ABSThreshold = 0.3f;                   // slip at which a wheel is released
  float TCSThreshold = 0.35f;                  // slip at which drive is cut
  float TCSStrength = 0.7f;                    // share of drive cut
  float ESPThreshold = 0.3f;                   // rad/s of yaw error before it brakes
  float ESPStrength = 0.5f;                    // share of brake it may use
  float steerHelperLinearVelStrength = 0.1f;   // 0..1: velocity follows the heading
  float steerHelperAngularVelStrength = 0.1f;  // 0..1: yaw settles
  // Extras the tuning panel toggles.
  bool useNOS = false;
  bool useTurbo = false;
  bool useExhaustFlame = false;
  float NOSMultiplier = 1.5f;  // torque while boosting
};

struct DriveState {
  float engineRPM = 0;
  float speed = 0;      // km/h along the car, - backwards
  int currentGear = 0;  // index into `gears`, 0 first
  int direction = 1;    // 1 forward, 0 neutral, -1 reverse
  bool NGear = false;   // neutral chosen
  bool changingGear = false;
  bool semiAutomaticGear = false;
  bool engineRunning = false;
  float fuelInput = 0;    // 1 while the engine is fed
  float fuelTank = 62;    // litres
  float engineHeat = 15;  // degrees C
  float engineLoad = 0;   // 0..1, for the engine sound
  bool ABSAct = false, TCSAct = false, ESPAct = false;
  bool overSteering = false, underSteering = false;
  float driftAngle = 0;    // degrees between heading and travel, + sliding right
  float appliedSteer = 0;  // -1..1 after the aids
  bool isGrounded = false;
};

// The pedals and wheel after gear logic, for one step.
struct DriveInputs {
  float throttle = 0, brake = 0, steer = 0, handbrake = 0, clutch = 0;
  float boost = 0;
};

enum class Axle { Front, Rear };

// One wheel as the drivetrain sees it.
struct DriveWheel {
  Ref<WheelCollider> wheel;
  Axle axle = Axle::Front;
  int side = -1;  // -1 left, 1 right
  bool steered = false;
  bool handbraked = false;
};

// True when every wheel still exists (a wheel destroyed alone stops the drive).
bool WheelsAlive(std::span<const DriveWheel> wheels);

// The torque curve: a share of the peak torque at `rpm`.
float EngineTorqueShare(const DriveTuning& t, float rpm);
// Ratio of gear `index`, bounded by the table; 0 for an empty table.
float GearRatio(const DriveTuning& t, int index);
// Spreads the forward ratios so the top gear reaches `maxspeed` at the
// limiter, from `firstGearRatio` down, for a wheel of `wheelRadius`.
void FitGearsToTopSpeed(DriveTuning& t, float wheelRadius);
// The ranges the tuning panel keeps to; SanitizeTuning enforces them too.
namespace TuningRange {
inline constexpr float kMinSpeed = 10, kMaxSpeed = 400;      // km/h
inline constexpr float kMinTorque = 50, kMaxTorque = 50000;  // N m
inline constexpr float kMinBrake = 0, kMaxBrake = 50000;     // N m
inline constexpr float kMinShiftThreshold = 0.5f, kMaxShiftThreshold = 0.95f;
inline constexpr float kMinClutch = 0.1f, kMaxClutch = 0.9f;
}  // namespace TuningRange

// Clamps every value to a range the physics can carry.
void SanitizeTuning(DriveTuning& t);

class Drivetrain {
 public:
  Drivetrain(DriveTuning& tuning, DriveState& state) : t_(tuning), s_(state) {}

  // Engine, gearbox and aids; sets the wheels' torques and steering.
  void Step(Rigidbody& body, std::span<DriveWheel> wheels, const DriveInputs& in, float dt);

  // The automatic's reverse: holding the brake at a stop selects reverse,
  // the throttle at a stop forward again; in reverse the pedals swap.
  void AutoReverse(DriveInputs& in);
  // Selects a gear at once (-1 reverse); out-of-table gears are bounded.
  void SelectGear(int gear, bool withShiftPause);
  float throttleApplied() const { return throttle_; }

 private:
  void AutoShift(const DriveInputs& in, float dt);
  void ChassisForces(Rigidbody& body, std::span<DriveWheel> wheels, float dt);
  DriveTuning& t_;
  DriveState& s_;
  float steer_ = 0;  // -1..1, smoothed
  float throttle_ = 0;
  float shiftTimer_ = 0;
  float clutchTake_ = 1;  // 0 open .. 1 taken up
  float limiterTimer_ = 0;
  float wheelbase_ = 0;  // m, measured at the first need
  float lastYaw_ = 0;
  bool haveYaw_ = false;
};

}  // namespace ravik
