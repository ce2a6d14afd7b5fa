// `ravik-bench skin [--size WxH] [--side N]` draws a lit box and, as a
// player's skin would, takes a picture of N x N pixels (2048 by default)
// from JPEG bytes: decoded and scaled to 1024 on a worker, then put on the
// box and uploaded at its first draw. It prints the median frame before the
// skin and the slowest frame from the pick until ten frames after it shows,
// as one JSON object.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/texture.hpp"
#include "engine/services/picture_job.hpp"

namespace ravik::bench {
namespace {

int Run(int argc, char** argv) {
  int width = 1280, height = 720, side = 2048;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--size" && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &width, &height);
    if (a == "--side" && i + 1 < argc) side = std::atoi(argv[++i]);
  }
  auto win = Window::Open({.width = width, .height = height, .hidden = true, .vsync = false});
  if (!win) return 1;
  World world(std::make_unique<ManualClock>());
  auto renderer = RenderSystem::Install(world, *win);
  Object* cam = world.Create("Camera");
  cam->AddComponent<Camera>();
  cam->transform().SetPositionAndRotation({0, 1, -4}, Euler(10, 0, 0));
  Object* sun = world.Create("Sun");
  sun->AddComponent<Light>()->type = LightType::Directional;
  sun->transform().SetRotation(Euler(50, 30, 0));
  Object* box = world.Create("Body");
  auto* r = box->AddComponent<MeshRenderer>();
  r->mesh = Mesh::Create(Primitives::Box({2, 1, 2}));
  auto mat = Material::Create("Standard");
  r->sharedMaterials = {mat};

  auto frame = [&] {
    double t0 = Window::Seconds();
    world.Frame(1 / 60.0);
    win->Swap();
    return (Window::Seconds() - t0) * 1000;
  };
  std::vector<double> before;
  for (int f = 0; f < 40; ++f) {
    double ms = frame();
    if (f >= 10) before.push_back(ms);
  }
  std::sort(before.begin(), before.end());
  double median = before[before.size() / 2];

  // A picked picture: stripes, so the JPEG is not trivial to decode.
  auto src = Texture::Create(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; x += 4) src->SetPixel(x, y, Color((x % 64) / 64.f, (y % 96) / 96.f, 0.5f, 1));
  std::vector<uint8_t> jpg = src->EncodeJPEG(85);
  auto job = DecodePictureAsync(std::move(jpg), {.maxSide = 4096, .fitSide = 1024, .jpegQuality = 75}, "skin");
  double worst = 0;
  int waited = 0, after = -1;
  while (after < 10 && waited < 2000) {
    if (after < 0 && job->done()) {
      if (!job->texture()) {
        std::fprintf(stderr, "skin: %s\n", job->error().c_str());
        return 1;
      }
      r->SetOverride(0).textures["_BaseMap"] = job->texture();
      after = 0;
    }
    worst = std::max(worst, frame());
    if (after >= 0) ++after;
    ++waited;
  }
  std::printf(
      "{\"side\": %d, \"median_ms\": %.2f, \"worst_ms\": %.2f, \"worst_in_frames\": %.2f, \"frames_waited\": %d}\n",
      side, median, worst, worst / median, waited - 10);
  return 0;
}

}  // namespace
RAVIK_BENCH(skin, Run, "[--size WxH] [--side N]: the frames around a skin taking effect");
}  // namespace ravik::bench
