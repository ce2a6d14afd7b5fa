// A driving scene without the window: the test ground, the vehicle registry
// spawning placeholder cars by model, the event hub, the store in memory.
#pragma once

#include <memory>

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/store/prefs.hpp"
#include "game/flow/driving_scene.hpp"
#include "game/flow/event_hub.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/car_models.hpp"
#include "vehicle/core/scene_manager.hpp"
#include "vehicle/core/settings.hpp"
#include "vehicle/testing/test_drive.hpp"

namespace ravik::test {

// The world is declared first because physics is built on it, and so it is also destroyed last.
// The scene object is left inactive: a test adds and fills its scene component, then activates it.
struct DriveSceneFixture {
  World world{std::make_unique<ManualClock>()};
  PhysicsWorld physics{world};
  PrefStore prefs{""};
  Zelto_SceneManager* sm = nullptr;
  Object* sceneObj = nullptr;

  DriveSceneFixture() {
    prefs.AttachTo(world);
    auto settings = Zelto_Settings::Defaults();
    settings->mobileControllerEnabled = true;
    // Any resource name gets these same settings; the capture by copy keeps them usable after the
    // constructor returns.
    Zelto_Settings::SetResourceLoader([settings](std::string_view) { return settings; });
    BuildTestGround(world, 300, 10);
    sm = world.Create("Vehicles")->AddComponent<Zelto_SceneManager>();
    // The index in the list is also the model number, 0 to 2.
    for (int i = 0; i < 3; ++i)
      sm->spawnableVehicles.push_back([i](World& w, Vec3 p, Quat r) { return AssembleVehicle(w, i, p, r, false); });
    sceneObj = world.Create("DrivingScene");
    sceneObj->SetActive(false);
    sceneObj->AddComponent<EventManager>();
  }
  // Static state outlives a fixture, so it is reset here, while the world and the other members
  // still exist.
  ~DriveSceneFixture() { Statics::ResetAll(); }

  Object* Point(Vec3 at, float yaw = 0) {
    Object* o = world.Create("spawn");
    o->transform().SetPositionAndRotation(at, Euler(0, yaw, 0));
    return o;
  }
  void Seconds(float s) {
    for (int i = 0, n = int(s / 0.02f + 0.5f); i < n; ++i) world.Frame(0.02);
  }
  // Null while no player vehicle is active.
  Zelto_CarControllerV3* Car() const { return sm->activePlayerVehicle.get(); }
};

}  // namespace ravik::test
