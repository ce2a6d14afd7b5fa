// The part options of every slot, built against the body's mounting frames
// and surfaces so one set of builders fits every model.
#pragma once

#include "content/cars/body_shape.hpp"
#include "content/cars/cabin.hpp"
#include "content/cars/car_materials.hpp"
#include "content/mesh/scene.hpp"
#include "game/modification/slot_catalogue.hpp"

#include <string>
#include <vector>

namespace ravik::content {

struct CarContext {
  Scene& scene;
  const BodyShape& shape;
  const CarMaterials& mat;
  CabinLayout cabin;
  int slotsNode;     // parent of the slot groups
  int wheels[4];     // FL, FR, RL, RR wheel nodes
  int interiorNode;  // parent of the interior variants
};

// Adds every slot's group node and its options; returns the option count per slot.
std::vector<int> BuildSlots(CarContext& car);

}  // namespace ravik::content
