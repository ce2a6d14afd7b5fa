// The starter car standing on the test ground, for the cabin's parts to be
// fitted to, and time to play on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/vehicle_assembly.hpp"
#include "vehicle/testing/test_drive.hpp"

namespace ravik::test {

struct CarOnGround : ::testing::Test {
  World world{std::make_unique<ManualClock>()};
  PhysicsWorld physics{world};
  Zelto_CarControllerV3* car = nullptr;

  void SetUp() override {
    BuildTestGround(world, 50, 2);
    car = AssembleVehicle(world, 0, {0, 0, 0}, Quat(1, 0, 0, 0), false)->GetComponent<Zelto_CarControllerV3>();
  }
  void TearDown() override { Statics::ResetAll(); }
  void Play(double seconds) {
    for (int i = 0; i < int(seconds * 50 + 0.5); ++i) world.Frame(0.02);
  }
};

}  // namespace ravik::test
