#include "vehicle/core/car_models.hpp"

#include <algorithm>

namespace ravik {

namespace {
using W = WheelType;
using D = DifferentialType;
// clang-format off
constexpr CarModel kModels[] = {
  // idx name                 mass   torque  rpm   vmax gears 1st  final drive     diff        brake steer  body {w,h,l}           wb    track radius ride  spring damper susp  com    Cd*A  2nd  axles
  {0,  "classic saloon",      1150,  165,   6000,  170, 4, 3.5f, 3.9f, W::RWD,    D::Open,    1600, 38, {1.70f, 1.25f, 4.40f}, 2.60f, 1.45f, 0.31f, 0.0f, 32000, 4000, 0.20f, -0.20f, 0.70f, false, 1},
  {1,  "small van",           1450,  200,   5500,  150, 5, 3.8f, 4.1f, W::FWD,    D::Open,    1900, 38, {1.75f, 1.80f, 4.30f}, 2.70f, 1.50f, 0.32f, 0.0f, 40000, 4800, 0.20f, -0.15f, 0.95f, false, 1},
  {2,  "sport compact",       1150,  250,   7500,  220, 6, 3.4f, 4.1f, W::FWD,    D::Limited, 2200, 36, {1.75f, 1.35f, 4.10f}, 2.55f, 1.50f, 0.31f, 0.0f, 42000, 4800, 0.16f, -0.22f, 0.66f, false, 1},
  {3,  "compact saloon",      1200,  190,   6500,  190, 5, 3.5f, 3.9f, W::FWD,    D::Open,    1900, 38, {1.75f, 1.40f, 4.35f}, 2.60f, 1.50f, 0.31f, 0.0f, 34000, 4200, 0.19f, -0.20f, 0.68f, false, 1},
  {4,  "police saloon",       1550,  400,   6500,  230, 6, 3.3f, 3.5f, W::RWD,    D::Limited, 2600, 36, {1.85f, 1.45f, 4.90f}, 2.85f, 1.55f, 0.33f, 0.0f, 42000, 5000, 0.18f, -0.22f, 0.72f, false, 1},
  {5,  "large saloon",        1650,  420,   6500,  240, 6, 3.3f, 3.4f, W::RWD,    D::Open,    2600, 36, {1.88f, 1.45f, 5.00f}, 2.95f, 1.58f, 0.33f, 0.0f, 42000, 5000, 0.18f, -0.22f, 0.70f, false, 1},
  {6,  "four-door coupe",     1700,  520,   7000,  250, 6, 3.3f, 3.3f, W::AWD,    D::Limited, 2800, 35, {1.90f, 1.38f, 4.95f}, 2.90f, 1.60f, 0.34f, 0.0f, 46000, 5200, 0.16f, -0.24f, 0.66f, false, 1},
  {7,  "family saloon",       1400,  230,   6200,  200, 5, 3.5f, 3.8f, W::FWD,    D::Open,    2000, 38, {1.80f, 1.45f, 4.70f}, 2.75f, 1.55f, 0.32f, 0.0f, 36000, 4400, 0.19f, -0.20f, 0.70f, false, 1},
  {8,  "hatchback",           1100,  175,   6500,  185, 5, 3.6f, 4.0f, W::FWD,    D::Open,    1800, 39, {1.72f, 1.45f, 4.00f}, 2.50f, 1.48f, 0.30f, 0.0f, 32000, 4000, 0.19f, -0.18f, 0.66f, false, 1},
  {9,  "large van",           2200,  340,   5000,  160, 6, 4.0f, 4.1f, W::RWD,    D::Open,    3000, 36, {1.95f, 2.30f, 5.40f}, 3.40f, 1.65f, 0.35f, 0.0f, 60000, 7000, 0.20f, -0.05f, 1.20f, false, 1},
  {10, "pickup",              2100,  430,   5200,  180, 6, 4.0f, 3.7f, W::BIASED, D::Limited, 2800, 36, {1.90f, 1.80f, 5.30f}, 3.20f, 1.62f, 0.38f, 0.0f, 55000, 6200, 0.24f, -0.10f, 1.00f, false, 1},
  {11, "small crossover",     1350,  220,   6200,  185, 5, 3.6f, 4.0f, W::FWD,    D::Open,    2000, 38, {1.78f, 1.60f, 4.30f}, 2.60f, 1.54f, 0.34f, 0.0f, 38000, 4600, 0.21f, -0.12f, 0.80f, false, 1},
  {12, "sports saloon",       1650,  560,   7200,  260, 6, 3.2f, 3.4f, W::RWD,    D::Limited, 3000, 35, {1.88f, 1.40f, 4.85f}, 2.85f, 1.60f, 0.34f, 0.0f, 48000, 5400, 0.16f, -0.24f, 0.66f, false, 1},
  {13, "large SUV",           2400,  620,   6000,  220, 6, 3.6f, 3.6f, W::AWD,    D::Limited, 3400, 36, {2.00f, 1.85f, 5.05f}, 2.99f, 1.68f, 0.38f, 0.0f, 62000, 7000, 0.22f, -0.08f, 1.00f, false, 1},
  {14, "lorry",               12000, 2100,  2600,  110, 8, 9.0f, 4.1f, W::RWD,    D::Open,    9000, 35, {2.50f, 3.40f, 8.60f}, 4.60f, 2.05f, 0.52f, 0.0f, 420000, 42000, 0.22f, -0.05f, 5.50f, true, 2},
  {15, "coach",               14000, 2000,  2500,  115, 6, 6.5f, 4.3f, W::RWD,    D::Open,    9500, 36, {2.55f, 3.50f, 12.0f}, 6.00f, 2.10f, 0.52f, 0.0f, 420000, 46000, 0.22f, -0.20f, 6.00f, true, 1},
  {16, "city coach",          13000, 1900,  2500,  105, 6, 6.5f, 4.3f, W::RWD,    D::Open,    9000, 38, {2.55f, 3.30f, 11.0f}, 5.50f, 2.10f, 0.52f, 0.0f, 400000, 44000, 0.22f, -0.20f, 6.00f, true, 1},
  {17, "sports coupe",        1450,  640,   8000,  300, 6, 3.1f, 3.3f, W::RWD,    D::Limited, 3200, 34, {1.92f, 1.25f, 4.55f}, 2.65f, 1.62f, 0.34f, 0.0f, 52000, 5600, 0.14f, -0.26f, 0.60f, false, 1},
  {18, "off-roader",          2200,  460,   5500,  170, 5, 4.0f, 3.9f, W::AWD,    D::Limited, 3000, 36, {1.90f, 1.95f, 4.60f}, 2.80f, 1.60f, 0.40f, 0.0f, 55000, 6000, 0.28f, -0.05f, 1.05f, false, 1},
  {19, "mid-size SUV",        1800,  360,   6200,  210, 6, 3.6f, 3.7f, W::BIASED, D::Open,    2800, 37, {1.88f, 1.70f, 4.70f}, 2.80f, 1.60f, 0.36f, 0.0f, 48000, 5600, 0.21f, -0.12f, 0.90f, false, 1},
};
// clang-format on
}  // namespace

std::span<const CarModel> CarModels::All() { return kModels; }

const CarModel& CarModels::Get(int index) {
  if (index < 0 || index >= int(std::size(kModels))) return kModels[kStarter];
  return kModels[index];
}

void ApplyModelTuning(const CarModel& m, DriveTuning& t) {
  t.maxEngineTorque = m.maxEngineTorque;
  t.maxEngineRPM = m.maxEngineRPM;
  t.minEngineRPM = m.maxEngineRPM < 4000 ? 600 : 800;
  t.maxspeed = m.maxspeed;
  t.gears.assign(std::max(1, m.gearCount), 1.f);
  t.firstGearRatio = m.firstGearRatio;
  t.reverseGearRatio = m.firstGearRatio * 0.95f;
  t.finalRatio = m.finalRatio;
  t.wheelTypeChoise = m.drive;
  t.differentialType = m.differential;
  t.brakeTorque = m.brakeTorque;
  t.handbrakeTorque = m.brakeTorque * 2.5f;
  t.steerAngle = m.steerAngle;
  t.dragArea = m.dragArea;
  // Roll stiffness and downforce grow with the weight carried.
  t.antiRollFrontHorizontal = m.mass * 8;
  t.antiRollRearHorizontal = m.mass * 5;
  t.downForce = m.mass / 1500.f * 0.8f;
  t.fuelTankCapacity = m.mass > 5000 ? 400 : 60;
  FitGearsToTopSpeed(t, m.wheelRadius);
}

}  // namespace ravik
