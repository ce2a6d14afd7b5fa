// The drivable chassis of a catalogue model: collision body, mass, wheels
// on their springs and the controller tuned from the model table. The game
// puts the content's body on it; the yard, tests and benchmarks drive it as
// it is, or give it boxes to draw.
//
//   Object* car = AssembleVehicle(world, 0, {0, 0, 0});       // the starter saloon
//   Object* lorry = AssembleVehicle(world, 14, {6, 0, 0});    // second driving model
//   scene->RegisterPlayerVehicle(car);                        // keys now drive it
//
// `pos` is on the ground: the builder lifts the body to its ride height. The
// engine runs unless asked otherwise. Pass a VehicleDress to give the boxes
// and wheels something to draw; the builder itself makes only physics.
#pragma once

#include <functional>

#include "engine/core/math.hpp"

namespace ravik {

class World;
class Object;

inline constexpr int kVehicleLayer = 8;

struct VehicleDress {
  // A box part: `size` full edges in the part's local space, its colour.
  std::function<void(Object& part, Vec3 size, Color color)> box;
  // A wheel model, modelled at radius 1 (its scale is the wheel size).
  std::function<void(Object& wheelModel)> wheel;
};

// A drivable chassis of catalogue model `modelIndex`, facing `rot`'s
// forward, with its wheels on the ground at `pos`.
Object* AssembleVehicle(World& world, int modelIndex, Vec3 pos, Quat rot = Quat(1, 0, 0, 0), bool engineRunning = true,
                        const VehicleDress* dress = nullptr);

}  // namespace ravik
