// The scene's light and air: sky, sun, ambient light, fog, reflections and
// exposure. One global record that the game changes and the renderer reads
// every frame.
//
//   Environment& env = Environment::Get();
//   env.sun = sunLight;                          // the sky follows its direction
//   sunLight->transform().SetRotation(Environment::SunRotation(18.5f));  // dusk
//   env.fog = true; env.fogMode = FogMode::Exponential; env.fogDensity = 0.01f;
//   env.ambientMode = AmbientMode::Trilight; env.ambientEquator = {0.1f, 0.1f, 0.1f};
//
// The procedural sky takes its colours from the sun's height: blue by day,
// orange and pink round the sun at sunset, dark blue at night. Ambient light
// in `AmbientMode::Sky` comes from the same colours. Statics reset with
// Statics::ResetAll() (a new game state), which also drops `sun`.
#pragma once

#include <memory>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"

namespace ravik {

enum class FogMode { Linear, Exponential, ExponentialSquared };
enum class AmbientMode {
  Sky,       // from the procedural sky's colours, times `ambientIntensity`
  Trilight,  // `ambientSky` above, `ambientEquator` at the sides, `ambientGround` below
  Flat,      // `ambientSky` from every side
};

struct Environment {
  static Environment& Get();
  // The rotation of a sun at `hours` (0..24, 6 sunrise, 12 noon, 18 sunset)
  // that rises in the east (+x) and turns `heading` degrees about y.
  static Quat SunRotation(float hours, float heading = 0, float maxElevation = 60);

  Ref<Light> sun;  // nullptr: the brightest directional light

  // Sky. A material with shader "Sky" replaces the procedural colours with
  // its `_SkyTint` (zenith), `_HorizonColor`, `_GroundColor` when it has them,
  // and `_Exposure` scales the whole sky.
  std::shared_ptr<Material> skybox;
  float skyIntensity = 1;
  float sunSize = 0.6f;  // degrees, radius of the drawn sun disc

  // Ambient light.
  AmbientMode ambientMode = AmbientMode::Sky;
  float ambientIntensity = 1;
  Color ambientSky{0.45f, 0.55f, 0.7f};
  Color ambientEquator{0.35f, 0.35f, 0.35f};
  Color ambientGround{0.2f, 0.18f, 0.15f};

  // Fog.
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.6f, 0.68f, 0.78f};  // linear
  float fogDensity = 0.01f;            // exponential modes
  float fogStartDistance = 50;         // metres, linear mode
  float fogEndDistance = 400;

  // Reflections: the sky when no probe has been rendered.
  float reflectionIntensity = 1;

  // Camera response.
  float exposure = 1;  // multiplies the linear picture before tone mapping
  float contrast = 1;  // 1 leaves the picture as it is

  void Reset();
};

// Renders the scene around it into a small cube map, only when asked; the
// reflective materials near it reflect that instead of the bare sky.
//
//   auto* probe = car->AddComponent<ReflectionProbe>();
//   probe->RenderProbe();        // drawn at the next frame's render
//
// A refresh draws the scene six times (once a face, at `resolution`): cheap
// in pixels, but every triangle in reach is drawn six times more.
//
// The nearest enabled probe that has been rendered is used (within `radius`
// metres, if set); a probe's cube map lives until the probe is destroyed.
class ReflectionProbe : public Cloneable<ReflectionProbe> {
 public:
  int resolution = 128;                  // pixels a face
  float intensity = 1;                   // 0..1, times the environment's
  float nearClip = 0.3f, farClip = 300;  // metres
  uint32_t cullingMask = 0xffffffffu;    // layers drawn into it
  float radius = 0;                      // 0: reaches everywhere
  // Draws one face a frame, so a refresh costs six small slices instead of
  // one long frame; the old picture shows until the sixth face is done.
  bool timeSlicing = false;

  // Asks for a fresh cube map from where the probe stands now.
  void RenderProbe() {
    pending_ = true;
    ++requests_;
  }
  bool rendered() const { return renderedCount_ > 0; }
  int renderCount() const { return renderedCount_; }
  bool pending() const { return pending_; }

  static const std::vector<ReflectionProbe*>& all();
  void OnEnable() override;
  void OnDisable() override;
  ~ReflectionProbe() override;
  ReflectionProbe() = default;
  ReflectionProbe(const ReflectionProbe& o);

  // Renderer internals.
  uint32_t cube = 0, cubeGen = 0;
  int cubeSize = 0;
  int nextFace = 0;
  void MarkRendered() {
    pending_ = false;
    ++renderedCount_;
    nextFace = 0;
  }

 private:
  bool pending_ = false;
  int requests_ = 0;
  int renderedCount_ = 0;
};

}  // namespace ravik
