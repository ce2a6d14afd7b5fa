// The catalogue of the 20 car models: one row each, by model index, the same
// index as the garage, the car lists and the content file's "car_NN" bodies.
// The body generator, the driving physics and the garage all read this one
// table, so a body's wheel arches sit where its physics wheels turn.
//
//   const CarModel& m = CarModels::Get(0);   // the classic saloon
//   ApplyModelTuning(m, *controller);        // engine, gearbox, brakes, aids
//
// Masses in kg, torque in N m at the peak, speeds in km/h, lengths in m (z
// forward, heights from the ground, the axles at +-wheelbase/2 about the
// body's origin). A model with `secondModel` set drives on the heavier
// vehicle physics (the lorry and the coaches). Out-of-range indices read the
// starter's row.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "vehicle/core/drivetrain.hpp"

namespace ravik {

enum class BodyKind { Saloon, Hatch, Coupe, Van, Pickup, Suv, Lorry, Coach };

struct CarModel {
  int index;
  std::string_view name;  // the name the garage shows (invented)
  BodyKind kind;
  // The body, as the generator lofts it and the physics carries it.
  float length;
  float width;
  float roofHeight;
  float wheelbase;
  float frontOverhang;    // front end to front axle
  float wheelRadius;      // the wheel models are modelled at radius 1 and scaled by this
  float groundClearance;  // sill underside
  // Driving.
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
  float spring, damper, suspensionDistance;
  float comHeight;  // centre of mass above the physics root (negative: below)
  float dragArea;
  bool secondModel;
  int rearAxles;  // 1, or 2 for the lorry

  float tyreWidth() const { return wheelRadius * 0.68f; }
  // Wheel centre to wheel centre across an axle: the tyres' outer walls sit
  // just inside the body's sides.
  float track() const { return width - tyreWidth() - 0.06f; }
  // The box the body fills, from the sills to the roof.
  Vec3 bodySize() const { return {width, roofHeight - groundClearance, length}; }
  // Where the body's middle lies along z: the axles sit about the origin,
  // the overhangs need not be equal.
  float bodyCentreZ() const { return wheelbase * 0.5f + frontOverhang - length * 0.5f; }
};

namespace CarModels {
std::span<const CarModel> All();
const CarModel& Get(int index);
// The garage's price of a model (0 out of range).
int Price(int index);
// The content file's body template of a model: "car_00" ... "car_19".
std::string TemplateName(int index);
inline constexpr int kStarter = 0;
inline constexpr int kLorry = 14;
inline constexpr int kSportsCoupe = 17;
}  // namespace CarModels

// Engine, gearbox, brakes and steering of `m` onto a tuning.
void ApplyModelTuning(const CarModel& m, DriveTuning& t);

}  // namespace ravik
