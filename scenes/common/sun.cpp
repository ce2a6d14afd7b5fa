/*
 * Creates a shadow-casting directional light, turned by Environment::SunRotation from the hour and
 * heading, and makes it the environment's sun, replacing whichever light held that place before.
 */
#include "scenes/common/sun.hpp"

#include "engine/core/world.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"

namespace ravik {

Light* AddSun(World& w, float hours, float heading, float intensity) {
  Object* sunObj = w.Create("Sun");
  auto* sun = sunObj->AddComponent<Light>();
  sun->type = LightType::Directional;
  sun->intensity = intensity;
  sun->color = {1, 0.96f, 0.9f};  // a little warm, as afternoon light is
  sun->shadows = true;
  sunObj->transform().SetRotation(Environment::SunRotation(hours, heading));
  Environment::Get().sun = sun;
  return sun;
}

}  // namespace ravik
