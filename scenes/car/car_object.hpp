// Car objects for the scenes. A car is a root that holds what every car
// shares (controller and physics, hub, slot model, body loader, the body
// start) and a body that the loader places from the content file and the
// binder dresses from the body's node names and extras, so a hand-made body
// with the same names replaces a generated one.
//
//   SpawnedCar car = SpawnPlayerCar(world, 0, spawn.position, spawn.rotation);
//   car.slots->OnDressed.Connect([&] { ... });     // wearing the stored options (T + 1.2 s)
//   std::array<int, kSlotCount> shown = ShownOptions(*car.slots);
//
// The body loads through the content manager (NEW_RAVIK_CarBundleManager),
// which the scene must hold; the per-car timeline then runs on game time.
#pragma once

#include <string>

#include "engine/core/math.hpp"

namespace ravik {

class World;
class Object;
class NEW_RAVIK_Yeni_Modifiye_2;
class NEW_RAVIK_CarSpriteLoader;
class AllCars_Player;
class Zelto_CarControllerV3;

struct SpawnedCar {
  Object* root = nullptr;
  NEW_RAVIK_Yeni_Modifiye_2* slots = nullptr;
  AllCars_Player* hub = nullptr;
  Zelto_CarControllerV3* controller = nullptr;
  NEW_RAVIK_CarSpriteLoader* loader = nullptr;
};

// A car of model `modelIndex` (out of range: model 0, logged) standing with
// its wheels on the ground at `pos`, engine off, its body loading. A remote
// copy reads and writes nothing of the local store.
SpawnedCar BuildCar(World& world, int modelIndex, Vec3 pos, Quat rot, bool remoteCopy = false);

// The player's car: BuildCar, named "PlayerCar". Its body arrives through
// the content manager; the stored selection of the active owned copy
// ("ACTIVE_OWNED_CAR") is on it 1.2 s after the body is placed.
SpawnedCar SpawnPlayerCar(World& world, int modelIndex, Vec3 pos, Quat rot);

// Attaches a placed body's components: its own slot model with the option
// lists found by node names, the customisation loader, the lamps, and the
// camera anchors on the root's slot model.
void BindCarBody(Object& body, Object& root);
// The body's painted slots, plates and hinged panels (paint_binder.cpp).
void BindCarPaint(Object& body, Object& root);

}  // namespace ravik
