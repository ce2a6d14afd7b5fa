// Falling weather: rain streaks or snow flakes in a box that travels with
// the camera, drawn as one batch of camera-facing quads (one draw call,
// a few thousand vertices), so it stays cheap on a software renderer.
//
//   auto* rain = world.Create("Rain")->AddComponent<ParticleField>();
//   rain->SetKind(ParticleField::Kind::Rain);   // or Snow
//   rain->count = 1500;                         // before the first frame
//   rain->brightness = 0.4f;                    // dimmer at night
//
// The particles wrap inside the box, so the field never runs out and costs
// the same every frame. Nothing falls while the object is inactive.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class Mesh;
class MeshRenderer;
class Material;

class ParticleField : public Component {
 public:
  enum class Kind { Rain, Snow };

  int count = 1500;
  Vec3 halfSize{16, 9, 16};        // m, the box round the camera
  Vec3 velocity{0.6f, -11, 0.3f};  // m/s, the fall and a little wind
  float width = 0.015f;            // m
  float length = 0.55f;            // m along the fall (a flake: its size)
  float sway = 0;                  // m of side-to-side drift (snow)
  Color color{0.72f, 0.78f, 0.86f, 0.32f};
  float brightness = 1;  // times the colour (night, dusk)

  // The look of rain or of snow: speed, size, colour.
  void SetKind(Kind k);
  Kind kind() const { return kind_; }
  int drawnLastFrame() const { return drawn_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Build();
  Kind kind_ = Kind::Rain;
  std::vector<Vec3> seeds_;    // 0..1 in each axis
  std::vector<float> phases_;  // for the sway
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Material> material_;
  MeshRenderer* renderer_ = nullptr;
  float time_ = 0;
  int built_ = -1;
  int drawn_ = 0;
};

}  // namespace ravik
