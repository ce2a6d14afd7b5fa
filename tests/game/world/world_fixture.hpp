// A world with physics and flat ground, a store in memory, and a walking
// character like the map's: capsule, input record, body, camera points.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/store/prefs.hpp"
#include "game/world/walker.hpp"
#include "vehicle/testing/test_drive.hpp"

namespace ravik::test {

// The walker has a layer of its own so that its ground check can leave it out.
inline constexpr int kWalkerLayer = 9;

struct WorldFixture : ::testing::Test {
  // Physics is built on the world, so the world must be declared first; members are destroyed in
  // reverse, which takes physics down before it.
  World world{std::make_unique<ManualClock>()};
  PhysicsWorld physics{world};
  PrefStore prefs{""};

  WorldFixture() {
    prefs.AttachTo(world);
    BuildTestGround(world, 200, 4);
  }
  // The destructor body runs before the members go, so the statics are reset while the world still
  // exists.
  ~WorldFixture() override { Statics::ResetAll(); }
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest count of 0.02 s steps, so 0.3 s gives 15 frames even if the
    // float division lands just below 15.
    for (int i = 0, n = int(s / 0.02f + 0.5f); i < n; ++i) world.Frame(0.02);
  }

  struct Walker {
    Object* root = nullptr;
    KolvoInputs* in = nullptr;
    NEW_RAVIK_ONLINE_ThirdPersonController* body = nullptr;
    Object* camera = nullptr;
  };
  Walker MakeWalker(Vec3 at = {0, 0.05f, 0}) {
    Walker w;
    w.camera = world.Create("Camera");
    w.root = world.Create("Walker");
    // The walker stays inactive while it is put together and is switched on last, once its
    // components have their references and settings.
    w.root->SetActive(false);
    w.root->layer = kWalkerLayer;
    w.root->transform().SetPosition(at);
    auto* cc = w.root->AddComponent<CharacterController>();
    cc->SetRadius(0.3f);
    cc->SetHeight(1.8f);
    cc->SetCenter({0, 0.97f, 0});
    w.in = w.root->AddComponent<KolvoInputs>();
    w.body = w.root->AddComponent<NEW_RAVIK_ONLINE_ThirdPersonController>();
    // Every layer except the walker's own, so its capsule cannot count as the ground it stands on.
    w.body->GroundLayers = ~LayerBit(kWalkerLayer);
    Object* pivot = world.Create("kameraPos1", w.root);
    pivot->transform().SetLocalPosition({0, 1.5f, 0});
    w.body->CameraTarget = pivot;
    w.body->kameraPos1 = pivot;
    w.body->_mainCamera = w.camera;
    w.in->analogMovement = false;
    w.root->SetActive(true);
    return w;
  }
  static float Flat(Vec3 v) { return glm::length(Vec2(v.x, v.z)); }
};

}  // namespace ravik::test
