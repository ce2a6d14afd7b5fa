// Builds one catalogue model into its template: body, panels on hinges,
// wheels, cabin, lamps, every slot's options, camera anchors and points.
//
//   Scene car = BuildCar(CarRows()[0]);        // throws BrokenModel on a bad row
//   files.push_back({"cars/car_00.glb", WriteGlb(car)});
//
// Node names and extras are documented in docs/content.md.
#pragma once

#include "content/cars/body_builder.hpp"
#include "content/mesh/scene.hpp"

namespace ravik::content {

Scene BuildCar(const CarRow& row);
// Throws BrokenModel when a node the game needs is missing or a mesh is empty or not finite.
void CheckCar(const CarRow& row, const Scene& car);
// The LOD switch distances written into the root's extras.
constexpr float kLod1Distance = 15;
constexpr float kLod2Distance = 60;

}  // namespace ravik::content
