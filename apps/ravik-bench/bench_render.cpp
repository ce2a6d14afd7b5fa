// `ravik-bench render [--size WxH] [--frames N] [--hours H] [--shot FILE.png]
//                     [--scale S] [--no-shadows] [--no-bloom] [--no-smoothing]
//                     [--cascades N] [--shadow-res N] [--profile]`
// draws a lit test yard (ground, boxes, a ramp, a glossy car stand-in, a
// street lamp) and prints frame times as one JSON object. --profile adds the
// processor time of each pass (it waits for the GPU between passes).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <time.h>
#include <vector>

#include "bench.hpp"
#include "plain_yard.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/pipeline_settings.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_system.hpp"

namespace ravik::bench {
namespace {

// Returns true only when the encoder produced bytes and the stream took them all. The file is
// opened after encoding but before the emptiness check, so a failed encode still leaves an empty
// file behind.
bool WritePng(const Texture& t, const std::string& path) {
  auto bytes = t.EncodePNG();
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return f.good() && !bytes.empty();
}

// Settings given on the command line go straight into PipelineSettings, before the window and
// renderer exist, so the first warm-up frame already uses them.
int Run(int argc, char** argv) {
  int width = 1280, height = 720, frames = 120;
  float hours = 15.0f;
  std::string shot;
  bool profile = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the value after a flag by moving i past it, so the loop does not read it as a flag. A
    // flag that ends the line gets an empty value: atoi and strtof turn that into 0, while --size
    // keeps its defaults.
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--size")
      std::sscanf(next().c_str(), "%dx%d", &width, &height);
    else if (a == "--frames")
      frames = std::atoi(next().c_str());
    else if (a == "--hours")
      hours = std::strtof(next().c_str(), nullptr);
    else if (a == "--shot")
      shot = next();
    else if (a == "--profile")
      profile = true;
    else if (a == "--scale")
      PipelineSettings::Get().renderScale = std::strtof(next().c_str(), nullptr);
    else if (a == "--no-shadows")
      PipelineSettings::Get().shadowDistance = 0;
    else if (a == "--no-bloom")
      PipelineSettings::Get().bloom.enabled = false;
    else if (a == "--no-smoothing")
      PipelineSettings::Get().edgeSmoothing = false;
    else if (a == "--cascades")
      PipelineSettings::Get().shadowCascades = std::atoi(next().c_str());
    else if (a == "--shadow-res")
      PipelineSettings::Get().shadowResolution = std::atoi(next().c_str());
  }
  // Vsync is off so that a swap does not wait for the display's refresh, which would hide the cost
  // of a fast frame.
  auto win = Window::Open({.width = width, .height = height, .hidden = true, .vsync = false});
  if (!win) return 1;
  World world(std::make_unique<ManualClock>());
  auto renderer = RenderSystem::Install(world, *win);
  Yard yard = BuildYard(world, hours);
  if (profile) renderer->SetProfiling(true);
  (void)yard;

  // The first five frames run but stay out of the figures; with the default 120 frames the loop
  // turns 125 times.
  constexpr int kWarmup = 5;
  std::vector<double> ms;
  double swapMs = 0;
  timespec cpuStart{};
  for (int f = 0; f < kWarmup + frames; ++f) {
    // The frame's time runs from t0 to t1 and includes the swap; tf splits off the swap's share,
    // so swap_ms is a part of the mean and not an addition to it.
    double t0 = Window::Seconds();
    world.Frame(1 / 60.0);
    double tf = Window::Seconds();
    win->Swap();
    double t1 = Window::Seconds();
    // Read at the end of the last warm-up frame, so that the processor time starts where the
    // measured frames do.
    if (f == kWarmup - 1) clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
    if (f >= kWarmup) {
      ms.push_back((t1 - t0) * 1000);
      swapMs += (t1 - tf) * 1000;
    }
    // The picture is taken after this frame's time is stored, so the extra draw and the read-back
    // add no entry to ms.
    if (f == kWarmup && !shot.empty()) {
      // Draw once more without swapping so the back buffer holds the frame.
      world.Frame(1 / 60.0);
      if (auto px = renderer->ReadPixels()) WritePng(*px, shot);
    }
  }
  timespec cpuEnd;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
  // The process clock adds up all threads, so this figure can exceed the wall time of a frame. The
  // max keeps the division defined when --frames is 0.
  double cpuMs = ((cpuEnd.tv_sec - cpuStart.tv_sec) * 1e3 + (cpuEnd.tv_nsec - cpuStart.tv_nsec) * 1e-6) /
                 std::max<size_t>(ms.size(), 1);
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double v : ms) sum += v;
  double mean = ms.empty() ? 0 : sum / ms.size();
  double p50 = ms.empty() ? 0 : ms[ms.size() / 2];
  // With 120 sorted times the index is 120 * 99 / 100 = 118, the second slowest frame; with 100 it
  // is 99, the slowest. The median above takes index 60 of 120, the upper of the two middle
  // values.
  double p99 = ms.empty() ? 0 : ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  // A reference into the renderer, read after the loop: the draw counts and pass times printed
  // below are not averaged here, unlike the frame times.
  const RenderStats& s = renderer->stats();
  std::printf(
      "{\"width\": %d, \"height\": %d, \"frames\": %zu, \"min_ms\": %.2f, \"mean_ms\": %.2f, \"median_ms\": %.2f, "
      "\"p99_ms\": %.2f, "
      "\"swap_ms\": %.2f, \"cpu_ms\": %.2f, \"fps\": %.1f, \"draw_calls\": %d, \"triangles\": %lld, "
      "\"shadow_draw_calls\": %d, \"shadow_triangles\": %lld}\n",
      width, height, ms.size(), ms.empty() ? 0 : ms.front(), mean, p50, p99, ms.empty() ? 0 : swapMs / ms.size(), cpuMs,
      mean > 0 ? 1000 / mean : 0, s.drawCalls, static_cast<long long>(s.triangles), s.shadowDrawCalls,
      static_cast<long long>(s.shadowTriangles));
  if (profile)
    std::printf(
        "{\"shadow_ms\": %.2f, \"opaque_ms\": %.2f, \"sky_ms\": %.2f, \"transparent_ms\": %.2f, \"post_ms\": %.2f}\n",
        s.shadowMs, s.opaqueMs, s.skyMs, s.transparentMs, s.postMs);
  // Comes after the last use of s, which refers to the renderer's own data, and while the world
  // and window it was installed on still exist.
  renderer.reset();
  return 0;
}

}  // namespace

// The name becomes both the registry key and part of a variable's name, so it has to be a plain
// identifier. Registration happens during static initialisation.
RAVIK_BENCH(
    render, Run,
    "usage: ravik-bench render [--size WxH] [--frames N] [--hours H] [--shot FILE.png] [--scale S] [--no-shadows]\n"
    "       [--no-bloom] [--no-smoothing] [--cascades N] [--shadow-res N] [--profile]");

}  // namespace ravik::bench
