// Zelto_Customization: the tuning operations on a car (wheels, suspension,
// drivetrain, engine, aids), and the car's stored tuning record.
//
//   Zelto_Customization::SetFrontCambers(car, -3);
//   Zelto_Customization::SetMaximumSpeed(car, 260);     // clamped to [10, 400]
//   Zelto_Customization::SaveStats(car);                // under the car's CarID
//
// Each operation first checks the car: with none it logs "Vehicle is
// missing!" and does nothing. Values are checked before they reach the
// physics: anything not finite is refused with a log line, and the ranges
// of the tuning panel are enforced here as well, so no caller can hand the
// physics an impossible car.
#pragma once

#include <string>

#include "engine/core/math.hpp"
#include "vehicle/core/drivetrain.hpp"

namespace ravik {

class Object;
class Zelto_CarControllerV3;

namespace Zelto_Customization {

void SetFrontScales(Zelto_CarControllerV3* car, float size);
void SetRearScales(Zelto_CarControllerV3* car, float size);
void SetFrontCambers(Zelto_CarControllerV3* car, float camber);
void SetRearCambers(Zelto_CarControllerV3* car, float camber);
void SetFrontOffset(Zelto_CarControllerV3* car, float offset);
void SetRearOffset(Zelto_CarControllerV3* car, float offset);
void SetFrontSuspensionsTargetPos(Zelto_CarControllerV3* car, float t);
void SetRearSuspensionsTargetPos(Zelto_CarControllerV3* car, float t);
void SetAllSuspensionsTargetPos(Zelto_CarControllerV3* car, float t);
void SetFrontSuspensionsDistances(Zelto_CarControllerV3* car, float d);
void SetRearSuspensionsDistances(Zelto_CarControllerV3* car, float d);
void SetFrontSuspensionsSpringForce(Zelto_CarControllerV3* car, float f);
void SetRearSuspensionsSpringForce(Zelto_CarControllerV3* car, float f);
void SetFrontSuspensionsSpringDamper(Zelto_CarControllerV3* car, float f);
void SetRearSuspensionsSpringDamper(Zelto_CarControllerV3* car, float f);
void SetDrivetrainMode(Zelto_CarControllerV3* car, WheelType mode);
void SetGearShiftingThreshold(Zelto_CarControllerV3* car, float v);
void SetClutchThreshold(Zelto_CarControllerV3* car, float v);
void SetCounterSteering(Zelto_CarControllerV3* car, bool on);
void SetSteeringLimit(Zelto_CarControllerV3* car, bool on);
void SetNOS(Zelto_CarControllerV3* car, bool on);
void SetTurbo(Zelto_CarControllerV3* car, bool on);
void SetUseExhaustFlame(Zelto_CarControllerV3* car, bool on);
void SetRevLimiter(Zelto_CarControllerV3* car, bool on);
void SetESP(Zelto_CarControllerV3* car, bool on);
void SetABS(Zelto_CarControllerV3* car, bool on);
void SetTCS(Zelto_CarControllerV3* car, bool on);
void SetSH(Zelto_CarControllerV3* car, bool on);
void SetTransmission(Zelto_CarControllerV3* car, bool automatic);
void SetSHStrength(Zelto_CarControllerV3* car, float v);
void SetMaximumSpeed(Zelto_CarControllerV3* car, float v);
void SetMaximumTorque(Zelto_CarControllerV3* car, float v);
void SetMaximumBrake(Zelto_CarControllerV3* car, float v);
void Repair(Zelto_CarControllerV3* car);

// The show effects: tyre smoke and exhaust flame previews, the smoke's and
// the headlights' colours (the headlights switch on), and a wheel model
// fitted over each wheel (none: the car's own again), the wheels resized to
// it when `resize`.
void SetSmokeParticle(Zelto_CarControllerV3* car, bool on);
void SetExhaustFlame(Zelto_CarControllerV3* car, bool on);
void SetSmokeColor(Zelto_CarControllerV3* car, int index, Color c);  // each smoke keeps its alpha
Color SmokeColor(Zelto_CarControllerV3* car);
void SetHeadlightsColor(Zelto_CarControllerV3* car, Color c);
// The headlights' colour alone, lit or not (white is the lamps' own).
void TintHeadlights(Zelto_CarControllerV3* car, Color c);
void SetcamColor(Zelto_CarControllerV3* car, Color c);
void ChangeWheels(Zelto_CarControllerV3* car, Object* wheelModel, bool resize);
inline constexpr const char* kSmokeColorKey = "_WheelsSmokeColor";

// The drivetrain's stored name: "FWD", "RWD", "AWD" or "BIASED".
const char* DrivetrainName(WheelType mode);
// The tuning record under the car's CarID (from its slot model).
void SaveStats(Zelto_CarControllerV3* car);
void LoadStats(Zelto_CarControllerV3* car);
// The key suffix of the car's stored records ("" without a slot model).
std::string StatsKey(Zelto_CarControllerV3* car);

// The copy's headlight colour and fitted wheel (an entry of the wheel kit,
// 0 for the car's own), stored beside its tuning.
struct Looks {
  Color headlight = Color::White();
  int wheel = 0;
};
inline constexpr const char* kHeadlightColorKey = "_HeadlightColor";
inline constexpr const char* kWheelModelKey = "_WheelModel";
void SaveLooks(Zelto_CarControllerV3* car, const Looks& looks);
// What the copy has stored; a missing, broken or not finite colour reads as
// white and a negative wheel as 0.
Looks StoredLooks(Zelto_CarControllerV3* car);

// The ranges the panel and these operations keep to.
inline constexpr float kMinSpringForce = 10000, kMaxSpringForce = 100000;
inline constexpr float kMinDamper = 1000, kMaxDamper = 10000;
using namespace TuningRange;                                           // speed, torque, brake, shift point and clutch
inline constexpr float kMinSuspension = 0.02f, kMaxSuspension = 1.0f;  // m of travel the wheel can carry

}  // namespace Zelto_Customization

}  // namespace ravik
