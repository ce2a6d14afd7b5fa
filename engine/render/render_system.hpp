// The renderer of a world: draws every enabled camera each frame.
//
//   auto win = Window::Open({.width = 1280, .height = 720});
//   auto renderer = RenderSystem::Install(world, *win);   // joins Phase::Render
//   world.AddSystem(Phase::Render, DrawUi, RenderSystem::kUiOrder);  // 2D on top
//   world.Frame(dt);
//   std::shared_ptr<Texture> shot = renderer->ReadPixels();  // before Swap
//   win->Swap();
//
// Each frame, for every target (each render texture first, so that the
// screen may show them, then the screen), the cameras draw in order of
// depth: the sun's shadow cascades, opaque things front to back, the sky,
// transparent things back to front; then bloom, tone mapping, edge
// smoothing and sRGB output. Then the systems at `kUiOrder` and later run
// with the GL context current, the screen bound, its full viewport set and
// depth test and blending off. Pending reflection probes render before the
// cameras.
//
// Destroying the RenderSystem stops its drawing and frees its GL objects; it
// may go before or after the world, but must go before the window.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/render/texture.hpp"

namespace ravik {

class Window;
class Camera;
class Material;

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int64_t triangles = 0;
  int shadowDrawCalls = 0;
  int64_t shadowTriangles = 0;
  int culled = 0;  // renderers outside every view
  // Processor milliseconds per pass (all threads), filled only while profiling.
  double shadowMs = 0, opaqueMs = 0, skyMs = 0, transparentMs = 0, postMs = 0;
};

class RenderSystem {
 public:
  static constexpr int kRenderOrder = 0;  // the 3D passes and post-processing
  static constexpr int kUiOrder = 100;    // where the UI layer draws

  static std::unique_ptr<RenderSystem> Install(World& world, Window& window);
  ~RenderSystem();

  // Draws every camera now (what the render phase calls).
  void Render();
  // The screen as last drawn, UI included when called after the frame and
  // before Window::Swap. Row 0 is the bottom.
  std::shared_ptr<Texture> ReadPixels();

  // Compiles ahead of their first draw the programs these materials draw
  // with, lit by the sun or in its shadow, near lamps or not, so that the
  // first frame that shows them does not stall (a loading screen calls it).
  // Returns how many programs were new.
  int Warm(const std::vector<const Material*>& materials);

  const RenderStats& stats() const { return stats_; }
  // Waits for the GPU after each pass to time it (benchmarks only).
  void SetProfiling(bool on);
  // The world is drawn on every nth frame only (n >= 1); Render() called
  // by hand, for a picture, always draws.
  void DrawEvery(int n) { drawEvery_ = n < 1 ? 1 : n; }
  World& world() { return world_; }

  // The installed system, or nullptr.
  static RenderSystem* Current();

  struct Impl;

 private:
  RenderSystem(World& w, Window& win);
  World& world_;
  Window& window_;
  std::shared_ptr<bool> alive_;  // read by the world's hook
  int drawEvery_ = 1;
  uint64_t hookFrames_ = 0;
  RenderStats stats_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ravik
