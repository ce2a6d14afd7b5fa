// The catalogue of cars as the body builder sees it: one row per model, in
// model-index order, its size, wheels and kind from the car table that the
// driving physics and the garage read too, its looks from our own list. The
// body builder lofts each row into a shell; nothing else differs between the
// models' generators.
//
//   const CarRow& row = CarRows()[4];   // the police saloon
//   Scene car = BuildCar(row);
//
// Lengths are metres along the car (z forward), heights from the ground.
#pragma once

#include <string>
#include <vector>

#include "vehicle/core/car_models.hpp"

namespace ravik::content {

using ravik::BodyKind;

struct CarRow {
  int index = 0;
  std::string name;  // the display name (invented)
  BodyKind kind = BodyKind::Saloon;
  float length = 4.5f;
  float width = 1.78f;
  float wheelbase = 2.65f;
  float frontOverhang = 0.9f;  // front end to front axle
  float wheelRadius = 0.32f;
  float tyreWidth = 0.21f;
  float track = 1.51f;            // wheel centre to wheel centre across an axle
  float groundClearance = 0.16f;  // sill underside
  float noseHeight = 0.68f;       // top of the front face
  float beltHeight = 0.95f;       // where glass meets the body
  float beltRise = 0.04f;         // the belt rises this much from front to back
  float deckHeight = 0.98f;       // top of the tail
  float roofHeight = 1.44f;
  // Greenhouse stations, metres behind the front end.
  float windscreenBase = 1.65f;
  float roofFront = 2.35f;
  float roofRear = 3.35f;
  float backlightBase = 3.85f;
  float pillarB = 2.75f;     // centre of the B pillar, metres behind the front
  float tumblehome = 0.80f;  // roof half width over body half width
  float planTaper = 0.10f;   // how much the plan narrows at the ends
  float endRound = 0.22f;    // how far from each end the ends round off
  int doors = 4;             // 2 or 4 side doors
  int headlampStyle = 0;     // 0 rectangle, 1 slim, 2 round pair, 3 tall
  int grilleStyle = 0;       // 0 wide bars, 1 mesh, 2 narrow, 3 tall
  int tailStyle = 0;         // 0 wide, 1 slim bar, 2 round, 3 vertical
  bool chromeTrim = false;   // chrome window surrounds, handles and mirror arms (the classic models)
  bool policeBar = false;
  bool trailer = false;                  // the pickup's trailer
  bool passenger = true;                 // keeps the full set of part options
  float paint[3] = {0.7f, 0.7f, 0.72f};  // stock paint, linear RGB
};

const std::vector<CarRow>& CarRows();
// "car_00" ... "car_19".
std::string CarTemplateName(int index);

}  // namespace ravik::content
