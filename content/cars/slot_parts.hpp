// The part options of every slot, built against the body's mounting frames
// and surfaces so one set of builders fits every model.
#pragma once

#include "content/cars/body_shape.hpp"
#include "content/cars/cabin.hpp"
#include "content/cars/car_materials.hpp"
#include "content/mesh/scene.hpp"

#include <string>
#include <vector>

namespace ravik::content {

struct SlotInfo {
  const char* field;   // the selection field, e.g. "onTamponID"
  const char* list;    // the option list, e.g. "onTampon"
  const char* anchor;  // the camera anchor, or "" for none
  const char* group;   // menu group: front, side, rear, glass, cabin, lights, driver
};

// The 97 slots in the order of their kinds, the four door textures last.
const std::vector<SlotInfo>& Slots();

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
