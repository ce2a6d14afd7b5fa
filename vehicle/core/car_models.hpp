// The catalogue's driving figures: one row for each car model, by model
// index, the same index as the garage and the car lists.
//
//   const CarModel& m = CarModels::Get(0);   // the classic saloon
//   ApplyModelTuning(m, *controller);        // engine, gearbox, brakes, aids
//
// Masses in kg, torque in N m at the peak, speeds in km/h, lengths in m.
// A model with `secondModel` set drives on the heavier vehicle physics (the
// lorry and the coaches). Out-of-range indices read the starter's row.
#pragma once

#include <span>
#include <string_view>

#include "vehicle/core/drivetrain.hpp"

namespace ravik {

struct CarModel {
  int index;
  std::string_view name;
  float mass;
  float maxEngineTorque;
  float maxEngineRPM;
  float maxspeed;
  int gearCount;
  float firstGearRatio;
  float finalRatio;
  WheelType drive;
  DifferentialType differential;
  float brakeTorque;
  float steerAngle;
  // Body and wheels.
  Vec3 bodySize;  // length along z is bodySize.z
  float wheelbase;
  float track;
  float wheelRadius;
  float rideHeight;  // wheel top mounts above the body's origin
  float spring, damper, suspensionDistance;
  float comHeight;  // centre of mass above the body's origin (negative: below)
  float dragArea;
  bool secondModel;
  int rearAxles;  // 1, or 2 for the lorry
};

namespace CarModels {
std::span<const CarModel> All();
const CarModel& Get(int index);
inline constexpr int kStarter = 0;
inline constexpr int kLorry = 14;
inline constexpr int kSportsCoupe = 17;
}  // namespace CarModels

// Engine, gearbox, brakes and steering of `m` onto a tuning.
void ApplyModelTuning(const CarModel& m, DriveTuning& t);

}  // namespace ravik
