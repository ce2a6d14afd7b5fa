// ravik-bench frame [--frames N] [--scene NAME]: plays a scene in an
// offscreen window at 1280x720 with a car driving, and prints one JSON
// object: the first frame after the scene load, the 99th-percentile frame,
// the game logic of a frame (everything but drawing), the worst frame in
// which another car joins, and the peak memory.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/events.hpp"
#include "scenes/host/game_host.hpp"
#include "vehicle/testing/driving_rig.hpp"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

double Median(std::vector<double> v) { return Percentile(std::move(v), 0.5); }

int Run(int argc, char** argv) {
  int frames = 300;
  std::string scene = "yard";
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(30, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--scene") && i + 1 < argc) scene = argv[++i];
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string data = (std::filesystem::temp_directory_path() / "ravik-bench-frame").string();
  std::filesystem::remove_all(data);

  ravik::HostOptions o;
  o.dataDir = data;
  o.headless = true;
  o.virtualClock = true;  // every frame is 1/50 s of game time, however long it takes to draw
  o.firstScene = scene;
  ravik::GameHost host(o);
  if (!host.Start()) {
    std::printf("{\"error\": \"the game did not start\"}\n");
    return 1;
  }
  ravik::World& w = host.world();

  // Time spent drawing, from the start to the end of the render phase.
  Clock::time_point drawStart;
  double drawMs = 0;
  w.AddSystem(ravik::Phase::Render, [&] { drawStart = Clock::now(); }, -1000);
  w.AddSystem(ravik::Phase::Render, [&] { drawMs += Ms(Clock::now() - drawStart); }, 1000);

  auto step = [&] {
    drawMs = 0;
    auto t0 = Clock::now();
    host.Step();
    return std::pair{Ms(Clock::now() - t0), drawMs};
  };

  // The load takes two frames; the first frame after it is the one that pays
  // for uploads and first-use compiles.
  int guard = 0;
  while (w.scenes().activeName() != scene && guard++ < 50) step();
  double firstRun = step().first;

  ravik::InputEvent key;
  key.type = ravik::InputEvent::KeyDown;
  key.key = "w";
  host.Inject(key);
  static const ravik::VehicleDress dress = ravik::BoxDress();
  std::vector<double> frameMs, logicMs;
  double worstJoin = 0;
  for (int i = 0; i < frames; ++i) {
    bool join = i > 0 && i % 100 == 0;
    if (join) ravik::SpawnTestVehicle(w, 0, {static_cast<float>(i / 10), 0, 30}, ravik::Quat(1, 0, 0, 0), true, &dress);
    auto [ms, draw] = step();
    frameMs.push_back(ms);
    logicMs.push_back(ms - draw);
    if (join) worstJoin = std::max(worstJoin, ms);
  }
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::printf(
      "{\"scene\": \"%s\", \"frames\": %d, \"first_run_ms\": %.2f, \"median_ms\": %.2f, \"low_ms\": %.2f, "
      "\"logic_ms\": %.3f, \"worst_join_ms\": %.2f, \"peak_mb\": %.1f}\n",
      scene.c_str(), frames, firstRun, Median(frameMs), Percentile(frameMs, 0.99), Median(logicMs), worstJoin,
      static_cast<double>(ru.ru_maxrss) / 1024.0);
  return 0;
}

}  // namespace

RAVIK_BENCH(frame, Run);
