// The map's cars: a drivable car of catalogue model i wearing the content
// file's body, and what the driving scene needs to know of its cabin.
#pragma once

#include "engine/core/math.hpp"
#include "game/flow/driving_scene.hpp"

namespace ravik {

class ContentFile;
class World;
class Object;

namespace map {

// The driving figures of model `modelIndex` under the body "car_NN" of the
// content file, standing on the ground at `pos`, engine off.
Object* SpawnMapCar(World& world, ContentFile* content, int modelIndex, Vec3 pos, Quat rot);

// Which of the model index the car object was made for (-1: none).
int ModelOf(const Object& car);

CarCabinView DescribeCar(Object& car);

}  // namespace map
}  // namespace ravik
