#include "scenes/yard/chase_camera.hpp"

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"

namespace ravik::yard {
namespace {
constexpr float kOrbitPerPixel = 0.25f;  // degrees
constexpr float kZoomStep = 0.6f;        // m a wheel notch
}  // namespace

void ChaseCamera::LateUpdate() {
  Object* t = target.get();
  if (!t) return;
  if (Input* in = Input::Current()) {
    for (const Finger& f : in->fingers())
      if (!f.onUi && f.down && !f.pressed) orbit_ += f.delta.x * kOrbitPerPixel;
    distance = Clamp(distance - in->wheel() * kZoomStep, 3.5f, 16);
  }
  // Only the target's heading counts, so a bouncing car does not shake the view.
  Vec3 fwd = t->transform().forward();
  fwd.y = 0;
  if (glm::length(fwd) < 1e-3f) fwd = Vec3Forward;
  fwd = glm::normalize(AngleAxis(orbit_, Vec3Up) * fwd);
  Vec3 focus = t->transform().position() + Vec3(0, 0.8f, 0);
  Vec3 want = focus - fwd * distance + Vec3(0, height, 0);
  Vec3 p = SmoothDamp(transform().position(), want, velocity_, smoothTime, Time::deltaTime());
  transform().SetPositionAndRotation(p, LookRotation(focus - p));
}

}  // namespace ravik::yard
