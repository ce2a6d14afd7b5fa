// The map's cars: a drivable car of catalogue model i wearing the content
// file's body, and what the driving scene needs to know of its cabin.
#pragma once

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "game/flow/driving_scene.hpp"

namespace ravik {

class World;
class Object;

namespace map {

// The player's car of model `modelIndex`, dressed as the garage stored it,
// standing on the ground at `pos`, engine off; its body arrives through the
// content manager.
Object* SpawnMapCar(World& world, int modelIndex, Vec3 pos, Quat rot);
// The car's body-placed signal (nullptr for a car without a body loader).
Event<>* BodyPlaced(Object& car, bool& alreadyPlaced);

// Which of the model index the car object was made for (-1: none).
int ModelOf(const Object& car);

CarCabinView DescribeCar(Object& car);

}  // namespace map
}  // namespace ravik
