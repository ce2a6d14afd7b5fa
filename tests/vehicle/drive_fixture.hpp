// A physics world with the test ground and helpers to drive a vehicle.
#pragma once

#include <cmath>
#include <memory>

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/store/prefs.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/car_models.hpp"
#include "vehicle/core/game_links.hpp"
#include "vehicle/core/prefs.hpp"
#include "vehicle/core/vehicle_assembly.hpp"
#include "vehicle/core/trailer.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "vehicle/core/wheel_collider.hpp"
#include "vehicle/pardo/dash_widgets.hpp"
#include "vehicle/pardo/vehicle_controller.hpp"
#include "vehicle/testing/test_drive.hpp"

namespace ravik::test {

struct DriveFixture {
  World world{std::make_unique<ManualClock>()};
  PhysicsWorld physics{world};

  void Seconds(float s) {
    int frames = static_cast<int>(s / 0.02f + 0.5f);
    for (int i = 0; i < frames; ++i) world.Frame(0.02);
  }
  // Runs `s` seconds calling `each` before every frame.
  template <class F>
  void Seconds(float s, F each) {
    int frames = static_cast<int>(s / 0.02f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      each();
      world.Frame(0.02);
    }
  }
  static Zelto_CarControllerV3* Car(Object* o) { return o->GetComponent<Zelto_CarControllerV3>(); }
  static Pardo::VehiclePhysics2::VehicleController* Heavy(Object* o) {
    return o->GetComponent<Pardo::VehiclePhysics2::VehicleController>();
  }
  static float Kmh(Object* o) {
    auto* rb = o->GetComponent<Rigidbody>();
    return glm::dot(rb->velocity(), rb->rotation() * Vec3Forward) * kKmhPerMs;
  }
  static void Pedals(Zelto_CarControllerV3* c, float throttle, float brake, float steer = 0, float handbrake = 0) {
    c->inputs.throttleInput = throttle;
    c->inputs.brakeInput = brake;
    c->inputs.steerInput = steer;
    c->inputs.handbrakeInput = handbrake;
  }
  // Roll of the body in degrees (0 upright).
  static float TiltDeg(Object* o) {
    return std::acos(std::clamp(glm::dot(o->transform().up(), Vec3Up), -1.f, 1.f)) * kRad2Deg;
  }
};

// The starter car on a wide ground, reading and writing a store of its own
// under the keys of the copy that `keySuffix` names.
struct StarterCarFixture : DriveFixture {
  struct Slots : Component, SlotModelLink {
    std::string suffix;
    std::string KeySuffix() const override { return suffix; }
    int InteriorIndex() const override { return 0; }
  };
  PrefStore store{""};
  Object* car = nullptr;
  Zelto_CarControllerV3* cc = nullptr;

  void PlaceStarter(const std::string& keySuffix) {
    Zelto_Prefs::UseStore(&store);
    BuildTestGround(world, 300, 10);
    car = AssembleVehicle(world, CarModels::kStarter, {0, 0, 0});
    cc = Car(car);
    auto* slots = car->AddComponent<Slots>();
    slots->suffix = keySuffix;
    cc->yeniModifiye = slots;
  }
  ~StarterCarFixture() { Zelto_Prefs::UseStore(nullptr); }
};

}  // namespace ravik::test
