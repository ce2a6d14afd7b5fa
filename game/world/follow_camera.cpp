/*
 * Places its object behind the followed point with the point's rotation, using a backward ray to
 * stay in front of obstacles.
 */
#include "game/world/follow_camera.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"

namespace ravik {

void FollowCamera::LateUpdate() {
  Object* f = follow.get();
  if (!f) return;
  Transform& t = f->transform();
  Vec3 pivot = t.position();
  Vec3 back = -t.forward();
  float d = distance;
  RaycastHit hit;
  // The ray reaches one margin further than the camera: a hit at 1 m leaves it at 0.8 m.
  if (d > 0 && Physics::Raycast(pivot, back, hit, d + wallMargin, obstacles))
    d = std::max(0.f, hit.distance - wallMargin);
  transform().SetPositionAndRotation(pivot + back * d, t.rotation());
}

}  // namespace ravik
