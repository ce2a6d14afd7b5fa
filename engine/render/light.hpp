// Lights: the sun (directional), point lights and spot lights.
//
//   auto* sun = world.Create("Sun")->AddComponent<Light>();
//   sun->type = LightType::Directional;
//   sun->transform().SetRotation(Euler(50, -30, 0));   // shines along its forward
//   sun->shadows = true;
//   auto* lamp = world.Create("Lamp")->AddComponent<Light>();
//   lamp->type = LightType::Point; lamp->range = 8; lamp->intensity = 3;
//
// The sun is `Environment::sun` when set, else the brightest enabled
// directional light; it alone casts shadows (cascaded maps). Each drawn
// object takes up to `PipelineSettings::additionalLights` point and spot
// lights, the nearest and brightest first. A light on an inactive object or
// a disabled light gives no light.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace ravik {

enum class LightType { Directional, Point, Spot };

class Light : public Cloneable<Light> {
 public:
  LightType type = LightType::Point;
  Color color = Color::White();        // linear
  float intensity = 1;                 // multiplies colour; 1 lights a white wall facing it to white
  float range = 10;                    // metres; point and spot light reach
  float spotAngle = 30;                // degrees, full cone
  float innerSpotAngle = 20;           // degrees, full cone at full strength
  bool shadows = false;                // the sun only
  float shadowStrength = 1;            // 0..1
  uint32_t cullingMask = 0xffffffffu;  // point, spot: layers lit; sun: layers that cast shadows

  Vec3 direction() const;  // where the light shines (its forward)

  // Every enabled light on an active object.
  static const std::vector<Light*>& all();

  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;
  Light() = default;
  Light(const Light&) = default;
};

}  // namespace ravik
