// A map without a window for the jobs: the store in memory, the balance, and
// stand-in cars whose body and cabin colliders carry the map's tags.
#pragma once

#include <memory>

#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/controls.hpp"
#include "game/flow/car_hub.hpp"
#include "game/common/wallets.hpp"
#include "vehicle/core/car_controller.hpp"

namespace ravik::test {

struct MissionRig {
  World world{std::make_unique<ManualClock>()};
  PrefStore prefs{""};
  NEW_RAVIK_LevelManager* money = nullptr;

  // A car as the map spawns it: the body collider "FM" on the root, the cabin "Car".
  struct Car {
    Object* root;
    Collider* body;
    Collider* cabin;
    Zelto_CarControllerV3* controller;
    AllCars_Player* hub;
  };

  MissionRig() {
    prefs.AttachTo(world);
    money = world.Create("Money")->AddComponent<NEW_RAVIK_LevelManager>();
    Frame();
  }
  ~MissionRig() { Statics::ResetAll(); }

  void Frame() { world.Frame(0.02); }
  void Seconds(float s) {
    for (int i = 0, n = int(s / 0.02f + 0.5f); i < n; ++i) world.Frame(0.02);
  }

  // Kept inactive: only its fields and tags matter to the jobs.
  Car MakeCar(bool remote = false) {
    Car c;
    c.root = world.Create("Car");
    c.root->SetActive(false);
    c.root->tag = "FM";
    c.body = c.root->AddComponent<BoxCollider>();
    Object* cabin = world.Create("Cabin", c.root);
    cabin->tag = "Car";
    c.cabin = cabin->AddComponent<BoxCollider>();
    c.controller = c.root->AddComponent<Zelto_CarControllerV3>();
    c.hub = c.root->AddComponent<AllCars_Player>();
    c.hub->inRoom = remote;
    c.hub->ownedLocally = !remote;
    return c;
  }
  Collider* Walker() {
    Object* w = world.Create("Walker");
    w->SetActive(false);
    w->tag = "Player";
    return w->AddComponent<BoxCollider>();
  }
  Object* Hidden(const char* name) {
    Object* o = world.Create(name);
    o->SetActive(false);
    return o;
  }
  Button* MakeButton(const char* name) { return world.Create(name)->AddComponent<Button>(); }
};

}  // namespace ravik::test
