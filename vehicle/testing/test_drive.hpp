// A driving test ground and placeholder vehicles for the test yard, the
// tests and the benchmark, until the content's car bodies land.
//
//   BuildTestGround(world);                                  // flat mesh, 3 km across
//   Object* car = SpawnTestVehicle(world, 0, {0, 0, 0});      // the starter saloon
//   Object* lorry = SpawnTestVehicle(world, 14, {6, 0, 0});   // second model
//   scene->RegisterPlayerVehicle(car);                        // keys now drive it
//
// A vehicle is a body of two boxes (lower body and cabin) with the model
// table's mass, size and wheels, its controller tuned from the table, and
// the engine running unless asked otherwise. `pos` is on the ground: the
// builder lifts the body to its ride height. Pass a VehicleDress to give
// the boxes and wheels something to draw (the yard's renderer); the
// builder itself makes only physics.
#pragma once

#include <functional>

#include "engine/core/math.hpp"

namespace ravik {

class World;
class Object;

inline constexpr int kTestGroundLayer = 0;
inline constexpr int kTestVehicleLayer = 8;

struct VehicleDress {
  // A box part: `size` full edges in the part's local space, its colour.
  std::function<void(Object& part, Vec3 size, Color color)> box;
  // A wheel model, modelled at radius 1 (its scale is the wheel size).
  std::function<void(Object& wheelModel)> wheel;
};

// A square of triangles `half` metres each way through the origin, rising
// `rise` metres per metre of z (0.15 is a 15% slope).
Object* BuildTestGround(World& world, float half = 1500, int cells = 30, float rise = 0);
// A static box (walls, kerbs) standing on the ground.
Object* BuildTestBlock(World& world, const char* name, Vec3 center, Vec3 size, Quat rot = Quat(1, 0, 0, 0));

// A drivable placeholder of catalogue model `modelIndex`, facing `rot`'s
// forward, with its wheels on the ground at `pos`.
Object* SpawnTestVehicle(World& world, int modelIndex, Vec3 pos, Quat rot = Quat(1, 0, 0, 0), bool engineRunning = true,
                         const VehicleDress* dress = nullptr);

// A one-axle trailer standing behind `car` with its coupling on the car's
// tow ball; `attach` couples it at once.
Object* SpawnTestTrailer(World& world, Object* car, bool attach = true, const VehicleDress* dress = nullptr);

}  // namespace ravik
