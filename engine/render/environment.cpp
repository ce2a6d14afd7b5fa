#include "engine/render/environment.hpp"

#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/detail/gl.hpp"
#include "engine/render/detail/registry.hpp"
#include "engine/render/pipeline_settings.hpp"

namespace ravik {

Environment& Environment::Get() {
  static Environment e;
  return e;
}

PipelineSettings& PipelineSettings::Get() {
  static PipelineSettings p;
  return p;
}

void Environment::Reset() { *this = Environment(); }

RAVIK_STATIC_RESET(RenderEnvironment, [] {
  Environment::Get().Reset();
  PipelineSettings::Get().Reset();
});

Quat Environment::SunRotation(float hours, float heading, float maxElevation) {
  // The sun climbs from the east at 6, stands highest at 12 and sets in the
  // west at 18; below the horizon through the night.
  constexpr float kHoursPerTurn = 24;
  float angle = (hours - 6) / kHoursPerTurn * 360.f;  // 0 at sunrise, 180 at sunset
  float s = std::sin(angle * kDeg2Rad), c = std::cos(angle * kDeg2Rad);
  float tilt = maxElevation * kDeg2Rad;
  // Towards the sun: east at rise, up and south-leaning at noon.
  Vec3 toSun(c, s * std::sin(tilt), -s * std::cos(tilt));
  toSun = glm::normalize(toSun);
  Quat q = LookRotation(-toSun, std::fabs(toSun.y) > 0.99f ? Vec3Forward : Vec3Up);
  return AngleAxis(heading, Vec3Up) * q;
}

using Probes = detail::Registry<ReflectionProbe>;

ReflectionProbe::ReflectionProbe(const ReflectionProbe& o)
    : Cloneable<ReflectionProbe>(o),
      resolution(o.resolution),
      intensity(o.intensity),
      nearClip(o.nearClip),
      farClip(o.farClip),
      cullingMask(o.cullingMask),
      radius(o.radius),
      timeSlicing(o.timeSlicing) {}
ReflectionProbe::~ReflectionProbe() {
  Probes::Remove(this);
  if (cube && cubeGen == gl::Generation() && cubeGen) {
    GLuint t = cube;
    glDeleteTextures(1, &t);
  }
}
void ReflectionProbe::OnEnable() { Probes::Add(this); }
void ReflectionProbe::OnDisable() { Probes::Remove(this); }
const std::vector<ReflectionProbe*>& ReflectionProbe::all() { return Probes::list(); }

}  // namespace ravik
