// ravik-bench frame [--frames N] [--scene yard|garage|map|room] [--walk] [--cockpit] [--level low|medium|high]
//                   [--weather rain|snow] [--profile] [--shot FILE.png [--then BUTTON]]:
// plays a scene in an offscreen window at 1280x720 and prints one JSON
// object: the first frame after the scene load, the 99th-percentile frame,
// the game logic of a frame (everything but drawing), the worst frame in
// which another car joins, and the peak memory. The garage shows the starter
// car wearing option 1 of every slot; in the yard and the map a car drives
// (with --walk, on the map the player gets out and walks instead).
// The room is the online map with eleven simulated players' dressed cars
// streaming (room_peers.hpp); this client joins them late, so its worst
// join frame is the worst while their looks and skins arrive.
// --profile adds the renderer's processor time per pass and its draw counts
// (it waits for the software renderer after each pass, so frames get
// slower); --shot saves the last frame, after tapping BUTTON (say, the
// camera button) and a second of play when --then names one. --level stores
// one of the graphics settings' levels before the map loads (high is the
// first run's picture; low has no shadows, bloom or edge smoothing and the
// lowest render scale); --weather rain lets it rain, snow picks the snow map.
//
// Each run ends with a plain reference frame on the same window: the
// renderer's yard (see plain_yard.hpp), nothing of the game. On a machine
// that others share, a scene's figures are read against the reference's
// from the same run (`reference_median_ms`, `reference_low_ms`).
#include <sys/resource.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench.hpp"
#include "plain_yard.hpp"
#include "room_peers.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/events.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/render_system.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/modification/slot_catalogue.hpp"
#include "game/settings/graphics_settings.hpp"
#include "scenes/catalog/catalog.hpp"
#include "scenes/host/game_host.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"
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

// Processor milliseconds of the whole process, or of this thread: on a busy
// machine they say more about the work a frame takes than the clock does.
double CpuMs(clockid_t which) {
  timespec ts{};
  clock_gettime(which, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// The median and the 99th percentile of the plain yard's frames, drawn by a
// renderer of its own on the game's window.
std::pair<double, double> Reference(ravik::Window& window, int frames) {
  ravik::World yard(std::make_unique<ravik::ManualClock>());
  auto renderer = ravik::RenderSystem::Install(yard, window);
  ravik::bench::BuildYard(yard, 15);
  constexpr int kWarmup = 10;
  std::vector<double> ms;
  for (int i = 0; i < kWarmup + frames; ++i) {
    auto t0 = Clock::now();
    yard.Frame(1 / 50.0);
    if (i >= kWarmup) ms.push_back(Ms(Clock::now() - t0));
  }
  return {Median(ms), Percentile(ms, 0.99)};
}

int Run(int argc, char** argv) {
  int frames = 300;
  std::string scene = "yard", shot, then, level, weather;
  bool walk = false;
  bool cockpit = false;
  bool profile = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
      frames = std::max(30, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--scene") && i + 1 < argc)
      scene = argv[++i];
    else if (!std::strcmp(argv[i], "--shot") && i + 1 < argc)
      shot = argv[++i];
    else if (!std::strcmp(argv[i], "--then") && i + 1 < argc)
      then = argv[++i];
    else if (!std::strcmp(argv[i], "--level") && i + 1 < argc)
      level = argv[++i];
    else if (!std::strcmp(argv[i], "--weather") && i + 1 < argc)
      weather = argv[++i];
    else if (!std::strcmp(argv[i], "--walk"))
      walk = true;
    else if (!std::strcmp(argv[i], "--cockpit"))
      cockpit = true;
    else if (!std::strcmp(argv[i], "--profile"))
      profile = true;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // A folder of its own, so that two runs at once do not share a store.
  std::string data =
      (std::filesystem::temp_directory_path() / ("ravik-bench-frame-" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(data);

  ravik::HostOptions o;
  std::unique_ptr<ravik::bench::RoomPeers> peers;
  constexpr int kPeers = 11;
  if (scene == "room") {
    peers = std::make_unique<ravik::bench::RoomPeers>(kPeers);
    if (!peers->Start()) {
      std::printf("{\"error\": \"the simulated players did not get into their room\"}\n");
      return 1;
    }
    o.region = peers->region();
  }
  o.dataDir = data;
  o.headless = true;
  o.virtualClock = true;  // every frame is 1/50 s of game time, however long it takes to draw
  o.firstScene = scene;
  o.registerScenes = ravik::RegisterScenes;
  ravik::GameHost host(o);
  if (!host.Start()) {
    std::printf("{\"error\": \"the game did not start\"}\n");
    return 1;
  }
  ravik::World& w = host.world();
  if (ravik::PrefStore* p = ravik::PrefStore::Current()) {
    // The starter car's copy, wearing option 1 of every slot it stores.
    p->SetString("kaydettiydimm", "a");
    p->SetString("ACTIVE_OWNED_CAR", "CAR_0_0");
    p->SetInt("SelectedCarID", 0);
    for (const ravik::SlotInfo& slot : ravik::kSlots)
      if (slot.Saved()) p->SetInt(std::string(slot.selectionKey) + "CAR_0_0_DATA2", 1);
    // A graphics level, as the settings panel stores it.
    struct Level {
      const char* name;
      float scale;
      int shadow, view, detail, texture;
      bool bloom;
    };
    const Level levels[] = {
        {"low", 0.2f, 0, 0, 0, 0, false}, {"medium", 0.73f, 2, 2, 2, 1, true}, {"high", 1.0f, 3, 4, 3, 2, true}};
    for (const Level& l : levels)
      if (level == l.name) {
        p->SetFloat("renderScale", l.scale);
        p->SetInt("shadowQualityIndex", l.shadow);
        p->SetInt("cameraDistance", l.view);
        p->SetInt("objeDistance", l.detail);
        p->SetInt("dokuKalite", l.texture);
        p->SetInt("lightss", 0);
        p->SetString("saveYap", "saveOldu");
        p->SetInt("SaveBloom", l.bloom ? 1 : 0);
        p->SetInt("SaveFog", 0);
      }
    if (weather == "snow") p->SetInt("isSnow", 1);
  }

  // Time spent drawing, from the start to the end of the render phase.
  Clock::time_point drawStart;
  double drawMs = 0;
  w.AddSystem(
      ravik::Phase::Render, [&] { drawStart = Clock::now(); }, -1000);
  w.AddSystem(
      ravik::Phase::Render, [&] { drawMs += Ms(Clock::now() - drawStart); }, 1000);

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
  // A scene that never came up would measure whatever stands instead: say so and stop.
  auto notUp = [&](const std::string& why) {
    std::printf("{\"error\": \"%s\", \"scene\": \"%s\", \"active_scene\": \"%s\"}\n", why.c_str(), scene.c_str(),
                w.scenes().activeName().c_str());
    std::filesystem::remove_all(data);
    return 1;
  };
  if (w.scenes().activeName() != scene) return notUp("the scene asked for did not come up");
  double firstRun = step().first;
  double worstJoin = 0;
  if (peers) {
    // The room scene finds no room, joins the peers' one and loads again with this client's car.
    auto inRoom = [&] {
      ravik::Zelto_SceneManager* sm = ravik::Zelto_SceneManager::Instance.get();
      return host.net().InRoom() && sm && sm->activePlayerVehicle.get();
    };
    for (int guard = 0; guard < 60 * 50 && !inRoom(); ++guard) step();
    if (!inRoom() || w.scenes().activeName() != scene) return notUp("this client's car never stood in the peers' room");
    // Every peer pushes its look 5 s after this arrival.
    for (int i = 0; i < 9 * 50; ++i) worstJoin = std::max(worstJoin, step().first);
    const size_t cars = w.FindObjectsOfType<ravik::Zelto_CarControllerV3>().size();
    if (cars < size_t(kPeers) + 1)
      return notUp("only " + std::to_string(cars) + " of " + std::to_string(kPeers + 1) + " cars are in the room '" +
                   host.net().room().name + "' of " + std::to_string(host.net().players().size()) + " players");
  } else {
    // Let the car's body arrive and dress (its timeline runs to 7 s).
    for (int i = 0; i < 8 * 50; ++i) host.Step();
  }
  auto press = [&](const char* name) {
    if (ravik::Object* o = host.ui().FindControl(name))
      if (auto* b = o->GetComponent<ravik::Button>()) b->onClick();
  };
  if (walk) {
    press("GetOut");
    for (int i = 0; i < 25; ++i) host.Step();
  } else {
    press("StartEngine");
    press("Gear_M1");
  }
  // The driver's seat: the cabin's hands, dials and muffled sound at work.
  if (cockpit && !walk) {
    press("CameraButton");
    for (int i = 0; i < 2 * 50; ++i) host.Step();
  }
  if (weather == "rain")
    if (auto* g = ravik::GrafficSettings::Instance.get()) g->ChangeWheather(1);

  ravik::InputEvent key;
  key.type = ravik::InputEvent::KeyDown;
  key.key = "w";
  host.Inject(key);
  static const ravik::VehicleDress dress = ravik::BoxDress();
  std::vector<double> frameMs, logicMs;
  ravik::RenderSystem* rs = ravik::RenderSystem::Current();
  if (profile && rs) rs->SetProfiling(true);
  ravik::RenderStats sum;
  std::vector<double> mainMs;
  double cpu0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
  for (int i = 0; i < frames; ++i) {
    double main0 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    bool join = !peers && i > 0 && i % 100 == 0;
    if (join) ravik::AssembleVehicle(w, 0, {static_cast<float>(i / 10), 0, 30}, ravik::Quat(1, 0, 0, 0), true, &dress);
    auto [ms, draw] = step();
    mainMs.push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - main0);
    frameMs.push_back(ms);
    logicMs.push_back(ms - draw);
    if (join) worstJoin = std::max(worstJoin, ms);
    if (rs) {
      const ravik::RenderStats& s = rs->stats();
      sum.drawCalls += s.drawCalls;
      sum.triangles += s.triangles;
      sum.shadowDrawCalls += s.shadowDrawCalls;
      sum.shadowTriangles += s.shadowTriangles;
      sum.culled += s.culled;
      sum.shadowMs += s.shadowMs;
      sum.opaqueMs += s.opaqueMs;
      sum.skyMs += s.skyMs;
      sum.transparentMs += s.transparentMs;
      sum.postMs += s.postMs;
    }
  }
  double cpuPerFrame = (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpu0) / frames;
  if (w.scenes().activeName() != scene) return notUp("the scene was left while it was measured");
  if (!shot.empty()) {
    if (!then.empty()) {
      press(then.c_str());
      for (int i = 0; i < 50; ++i) host.Step();
    }
    std::string why;
    if (!host.SavePicture(shot, why)) std::fprintf(stderr, "bench: %s\n", why.c_str());
  }
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);  // before the reference, which is not the game's
  if (rs) rs->SetProfiling(false);
  auto [refMedian, refLow] = host.window() ? Reference(*host.window(), frames) : std::pair{0.0, 0.0};
  std::printf(
      "{\"scene\": \"%s%s\", \"frames\": %d, \"first_run_ms\": %.2f, \"median_ms\": %.2f, \"low_ms\": %.2f, "
      "\"logic_ms\": %.3f, \"worst_join_ms\": %.2f, \"peak_mb\": %.1f, \"reference_median_ms\": %.2f, "
      "\"reference_low_ms\": %.2f, \"cars\": %zu}\n",
      scene.c_str(), walk ? " on foot" : "", frames, firstRun, Median(frameMs), Percentile(frameMs, 0.99), Median(logicMs), worstJoin,
      static_cast<double>(ru.ru_maxrss) / 1024.0, refMedian, refLow,
      w.FindObjectsOfType<ravik::Zelto_CarControllerV3>().size());
  std::filesystem::remove_all(data);
  double n = frames;
  std::printf(
      "{\"cpu_ms\": %.2f, \"main_thread_ms\": %.2f, \"draw_calls\": %.0f, \"triangles\": %.0f, \"shadow_draw_calls\": "
      "%.0f, \"shadow_triangles\": %.0f, "
      "\"culled\": %.0f}\n",
      cpuPerFrame, Median(mainMs), sum.drawCalls / n, static_cast<double>(sum.triangles) / n, sum.shadowDrawCalls / n,
      static_cast<double>(sum.shadowTriangles) / n, sum.culled / n);
  if (profile)
    std::printf(
        "{\"shadow_ms\": %.2f, \"opaque_ms\": %.2f, \"sky_ms\": %.2f, \"transparent_ms\": %.2f, \"post_ms\": %.2f}\n",
        sum.shadowMs / n, sum.opaqueMs / n, sum.skyMs / n, sum.transparentMs / n, sum.postMs / n);
  return 0;
}

}  // namespace

RAVIK_BENCH(
    frame, Run,
    "usage: ravik-bench frame [--frames N] [--scene yard|garage|map|room] [--walk] [--cockpit] [--level low|medium|high] "
    "[--weather rain|snow] [--profile] [--shot FILE.png [--then BUTTON]]");
