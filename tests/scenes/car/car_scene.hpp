// A world with the content manager on the packed content file and a flat
// ground, for the car tests and the car picture tool.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/store/prefs.hpp"
#include "game/flow/content_manager.hpp"
#include "vehicle/testing/test_drive.hpp"

namespace ravik::test {

struct CarScene {
  World world{std::make_unique<ManualClock>()};
  PhysicsWorld physics{world};
  PrefStore prefs{""};
  std::string data;
  NEW_RAVIK_CarBundleManager* content = nullptr;

  explicit CarScene(const std::string& dataFolder) : data(dataFolder) {
    prefs.AttachTo(world);
    std::filesystem::create_directories(data);
    BuildTestGround(world, 200, 4);
    Object* m = world.Create("Content");
    m->SetActive(false);
    content = m->AddComponent<NEW_RAVIK_CarBundleManager>();
    content->packagedFolder = std::filesystem::path(RAVIK_CONFIG_DAT).parent_path().string();
    content->persistentFolder = data;
    m->SetActive(true);
  }
  // Frames at `fps` until the content file is open (the copy and checks run
  // on a worker, so this waits on the wall clock too), at most 60 s.
  bool WaitForContent(double fps = 60) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!content->isLoaded && std::chrono::steady_clock::now() < until) world.Frame(1 / fps);
    return content->isLoaded;
  }
  void Play(double fps, double seconds) {
    const int frames = static_cast<int>(seconds * fps + 0.5);
    for (int i = 0; i < frames; ++i) world.Frame(1 / fps);
  }
};

}  // namespace ravik::test
