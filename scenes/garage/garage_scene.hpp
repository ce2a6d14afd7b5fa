// The garage: the showroom with the active car, the list of owned copies and
// the catalogue, the modification menu with the part shop, and the way out to
// the map.
#pragma once

#include <functional>

#include "engine/core/math.hpp"

namespace ravik {

class GameHost;
class Object;
class World;

namespace garage {

// Builds car model `model` as the player's car at a pose (the body loads from
// the content file and dresses itself from the store).
using CarSpawner = std::function<Object*(World& world, int model, Vec3 pos, Quat rot)>;

void Build(GameHost& host, const CarSpawner& spawnCar);

// The showroom floor, where the car stands and the wardrobe view stands the driver.
inline constexpr float kFloorY = -10.545f;

}  // namespace garage
}  // namespace ravik
