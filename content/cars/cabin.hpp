// The cabin: one interior variant per call, all in car space, as named nodes
// under `parent`: dashboard, dials and needles, steering wheel, stalks, lever,
// pedals, seats, screen, and the empty points the hands, feet and cockpit
// camera use.
#pragma once

#include "content/cars/body_shape.hpp"
#include "content/cars/car_materials.hpp"
#include "content/mesh/scene.hpp"

namespace ravik::content {

struct CabinLayout {
  Vec3 driverHip;      // the driver's hip point
  Vec3 steeringWheel;  // centre of the steering wheel
  Vec3 dashTop;        // centre of the dashboard's top
  Vec3 lever;          // base of the gear lever
  float floorY;
};

CabinLayout CabinLayoutFor(const BodyShape& shape);

// Builds variant `variant` (0 stock; others change the dashboard, wheel and
// seats) under `parent`; returns the variant's node.
int BuildCabin(Scene& scene, int parent, const BodyShape& shape, const CarMaterials& mat, int variant);

}  // namespace ravik::content
