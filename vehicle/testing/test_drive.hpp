// A driving test ground and a trailer for the test yard, the tests and the
// benchmarks. The vehicles themselves come from AssembleVehicle.
//
//   BuildTestGround(world);                                  // flat mesh, 3 km across
//   Object* car = AssembleVehicle(world, 0, {0, 0, 0});       // the starter saloon
//   SpawnTestTrailer(world, car);                            // coupled behind it
#pragma once

#include "engine/core/math.hpp"
#include "vehicle/core/vehicle_assembly.hpp"

namespace ravik {

class World;
class Object;

inline constexpr int kTestGroundLayer = 0;

// A square of triangles `half` metres each way through the origin, rising
// `rise` metres per metre of z (0.15 is a 15% slope).
Object* BuildTestGround(World& world, float half = 1500, int cells = 30, float rise = 0);
// A static box (walls, kerbs) standing on the ground.
Object* BuildTestBlock(World& world, const char* name, Vec3 center, Vec3 size, Quat rot = Quat(1, 0, 0, 0));

// A one-axle trailer standing behind `car` with its coupling on the car's
// tow ball; `attach` couples it at once.
Object* SpawnTestTrailer(World& world, Object* car, bool attach = true, const VehicleDress* dress = nullptr);

}  // namespace ravik
