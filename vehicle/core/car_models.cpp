/*
 * Holds one constant row of figures for each car model and hands them out by index: the whole
 * table, one bounds-checked row, a price and a body template name. ApplyModelTuning carries a row
 * into a DriveTuning, copying most figures and deriving the rest from mass, engine speed and first
 * gear. Look-ups go by a row's position in the table and not by its index field, so the order of
 * the rows is part of the contract. The data is constant and the functions keep no state, so they
 * can be called in any order.
 */
#include "vehicle/core/car_models.hpp"

#include <algorithm>
#include <cstdio>

namespace ravik {

namespace {
using W = WheelType;
using D = DifferentialType;
// clang-format off
using K = BodyKind;
constexpr CarModel kModels[] = {
  // idx name           kind       length width roof  wb     fo     wheel  clear   mass   torque rpm  vmax gears 1st final drive     diff        brake steer spring damper susp  com    Cd*A   2nd   axles
  {0 , "Sahra Klasik", K::Saloon,  4.30f, 1.64f, 1.40f, 2.44f, 0.82f, 0.29f, 0.17f,  1150,  165,  6000, 170, 4, 3.5f, 3.9f, W::RWD,    D::Open,    1600, 38, 32000,  4000,  0.20f, -0.20f, 0.70f, false, 1},  // classic saloon
  {1 , "Kargo Mini",   K::Van,     4.20f, 1.72f, 1.84f, 2.70f, 0.80f, 0.31f, 0.18f,  1450,  200,  5500, 150, 5, 3.8f, 4.1f, W::FWD,    D::Open,    1900, 38, 40000,  4800,  0.20f, -0.15f, 0.95f, false, 1},  // small van
  {2 , "Rüzgar GT",    K::Hatch,   4.10f, 1.76f, 1.40f, 2.55f, 0.80f, 0.31f, 0.13f,  1150,  250,  7500, 220, 6, 3.4f, 4.1f, W::FWD,    D::Limited, 2200, 36, 42000,  4800,  0.16f, -0.22f, 0.66f, false, 1},  // sport compact
  {3 , "Lale",         K::Saloon,  4.40f, 1.74f, 1.44f, 2.60f, 0.88f, 0.31f, 0.15f,  1200,  190,  6500, 190, 5, 3.5f, 3.9f, W::FWD,    D::Open,    1900, 38, 34000,  4200,  0.19f, -0.20f, 0.68f, false, 1},  // compact saloon
  {4 , "Devriye",      K::Saloon,  4.40f, 1.74f, 1.44f, 2.60f, 0.88f, 0.31f, 0.15f,  1550,  400,  6500, 230, 6, 3.3f, 3.5f, W::RWD,    D::Limited, 2600, 36, 42000,  5000,  0.18f, -0.22f, 0.72f, false, 1},  // police saloon
  {5 , "Boğaz",        K::Saloon,  4.95f, 1.86f, 1.47f, 2.95f, 0.95f, 0.34f, 0.15f,  1650,  420,  6500, 240, 6, 3.3f, 3.4f, W::RWD,    D::Open,    2600, 36, 42000,  5000,  0.18f, -0.22f, 0.70f, false, 1},  // large saloon
  {6 , "Kartal Coupé", K::Coupe,   4.85f, 1.88f, 1.38f, 2.90f, 0.92f, 0.35f, 0.13f,  1700,  520,  7000, 250, 6, 3.3f, 3.3f, W::AWD,    D::Limited, 2800, 35, 46000,  5200,  0.16f, -0.24f, 0.66f, false, 1},  // four-door coupe
  {7 , "Aile",         K::Saloon,  4.65f, 1.80f, 1.47f, 2.72f, 0.92f, 0.32f, 0.15f,  1400,  230,  6200, 200, 5, 3.5f, 3.8f, W::FWD,    D::Open,    2000, 38, 36000,  4400,  0.19f, -0.20f, 0.70f, false, 1},  // family saloon
  {8 , "Serçe",        K::Hatch,   3.95f, 1.70f, 1.48f, 2.50f, 0.75f, 0.30f, 0.15f,  1100,  175,  6500, 185, 5, 3.6f, 4.0f, W::FWD,    D::Open,    1800, 39, 32000,  4000,  0.19f, -0.18f, 0.66f, false, 1},  // hatchback
  {9 , "Kargo Max",    K::Van,     5.90f, 2.02f, 2.50f, 3.60f, 0.95f, 0.36f, 0.20f,  2200,  340,  5000, 160, 6, 4.0f, 4.1f, W::RWD,    D::Open,    3000, 36, 60000,  7000,  0.20f, -0.05f, 1.20f, false, 1},  // large van
  {10, "Toros Pikap",  K::Pickup,  5.30f, 1.86f, 1.82f, 3.20f, 0.92f, 0.38f, 0.24f,  2100,  430,  5200, 180, 6, 4.0f, 3.7f, W::BIASED, D::Limited, 2800, 36, 55000,  6200,  0.24f, -0.10f, 1.00f, false, 1},  // pickup
  {11, "Tilki",        K::Suv,     4.25f, 1.78f, 1.60f, 2.60f, 0.82f, 0.34f, 0.20f,  1350,  220,  6200, 185, 5, 3.6f, 4.0f, W::FWD,    D::Open,    2000, 38, 38000,  4600,  0.21f, -0.12f, 0.80f, false, 1},  // small crossover
  {12, "Şimşek S",     K::Saloon,  4.70f, 1.84f, 1.42f, 2.82f, 0.88f, 0.34f, 0.13f,  1650,  560,  7200, 260, 6, 3.2f, 3.4f, W::RWD,    D::Limited, 3000, 35, 48000,  5400,  0.16f, -0.24f, 0.66f, false, 1},  // sports saloon
  {13, "Dağ Aslanı",   K::Suv,     5.05f, 1.98f, 1.88f, 3.00f, 0.92f, 0.40f, 0.24f,  2400,  620,  6000, 220, 6, 3.6f, 3.6f, W::AWD,    D::Limited, 3400, 36, 62000,  7000,  0.22f, -0.08f, 1.00f, false, 1},  // large SUV
  {14, "Yük Kral",     K::Lorry,   8.20f, 2.45f, 3.05f, 4.80f, 1.30f, 0.50f, 0.45f,  12000, 2100, 2600, 110, 8, 9.0f, 4.1f, W::RWD,    D::Open,    9000, 35, 420000, 42000, 0.22f, -0.05f, 5.50f, true,  2},  // lorry
  {15, "Yolcu 40",     K::Coach,   12.0f, 2.55f, 3.40f, 6.00f, 2.60f, 0.50f, 0.35f,  14000, 2000, 2500, 115, 6, 6.5f, 4.3f, W::RWD,    D::Open,    9500, 36, 420000, 46000, 0.22f, -0.20f, 6.00f, true,  1},  // coach
  {16, "Yolcu 52",     K::Coach,   14.0f, 2.55f, 3.70f, 7.20f, 2.70f, 0.50f, 0.35f,  13000, 1900, 2500, 105, 6, 6.5f, 4.3f, W::RWD,    D::Open,    9000, 38, 400000, 44000, 0.22f, -0.20f, 6.00f, true,  1},  // city coach
  {17, "Yıldız",       K::Coupe,   4.45f, 1.90f, 1.25f, 2.60f, 0.95f, 0.35f, 0.12f,  1450,  640,  8000, 300, 6, 3.1f, 3.3f, W::RWD,    D::Limited, 3200, 34, 52000,  5600,  0.14f, -0.26f, 0.60f, false, 1},  // sports coupe
  {18, "Keçi 4x4",     K::Suv,     4.40f, 1.86f, 1.95f, 2.55f, 0.80f, 0.42f, 0.28f,  2200,  460,  5500, 170, 5, 4.0f, 3.9f, W::AWD,    D::Limited, 3000, 36, 55000,  6000,  0.28f, -0.05f, 1.05f, false, 1},  // off-roader
  {19, "Vadi",         K::Suv,     4.65f, 1.88f, 1.72f, 2.75f, 0.88f, 0.37f, 0.21f,  1800,  360,  6200, 210, 6, 3.6f, 3.7f, W::BIASED, D::Open,    2800, 37, 48000,  5600,  0.21f, -0.12f, 0.90f, false, 1},  // mid-size SUV
};
// clang-format on
}  // namespace

// The span views static storage, so it stays valid for the whole run and copies nothing.
std::span<const CarModel> CarModels::All() { return kModels; }

// Indices -1 and 20 both give row 0. The reference points into the static table, so a caller may
// keep it.
const CarModel& CarModels::Get(int index) {
  if (index < 0 || index >= int(std::size(kModels))) return kModels[kStarter];
  return kModels[index];
}

// A result of 0 can mean the starter or a bad index; a caller that must tell them apart has to
// check the range itself.
int CarModels::Price(int index) {
  // The garage's price list, by model index: the starter is free, the heavy
  // vehicles cost most.
  static constexpr int kPrices[] = {0,     18000, 42000, 26000, 38000,  55000,  72000,  30000, 15000, 46000,
                                    40000, 34000, 68000, 61000, 120000, 150000, 175000, 95000, 48000, 52000};
  // A model added without a price stops the build here. Only the counts are compared, so the order
  // of the prices still has to be kept by hand.
  static_assert(std::size(kPrices) == std::size(kModels));
  if (index < 0 || index >= int(std::size(kPrices))) return 0;
  return kPrices[index];
}

// Index 7 gives "car_07" and 14 gives "car_14". The range is not checked, so 20 gives "car_20", a
// name with no row behind it.
std::string CarModels::TemplateName(int index) {
  // Sixteen bytes fit the longest case exactly: four for "car_", eleven for the lowest 32-bit int
  // and one for the terminator.
  char buf[16];
  std::snprintf(buf, sizeof buf, "car_%02d", index);
  return buf;
}

// Overwrites only the fields named below; whatever else the tuning holds stays. The row's spring,
// damper, suspension travel and centre of mass are not passed on here.
void ApplyModelTuning(const CarModel& m, DriveTuning& t) {
  t.maxEngineTorque = m.maxEngineTorque;
  t.maxEngineRPM = m.maxEngineRPM;
  // Only the lorry and the two coaches peak below 4000 rpm, so they idle at 600 and the rest at
  // 800.
  t.minEngineRPM = m.maxEngineRPM < 4000 ? 600 : 800;
  t.maxspeed = m.maxspeed;
  // Replaces the old list, so no gears of an earlier model remain. The floor of 1 keeps the
  // gearbox from being empty.
  t.gears.assign(std::max(1, m.gearCount), 1.f);
  t.firstGearRatio = m.firstGearRatio;
  // Reverse comes out a little taller than first: 3.5 gives 3.325.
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
  // A 1500 kg car gets 0.8 and the 12000 kg lorry 6.4.
  t.downForce = m.mass / 1500.f * 0.8f;
  t.fuelTankCapacity = m.mass > 5000 ? 400 : 60;
  // Stays last, so that it works on the gear count, ratios, engine speed and top speed set above.
  FitGearsToTopSpeed(t, m.wheelRadius);
}

}  // namespace ravik
