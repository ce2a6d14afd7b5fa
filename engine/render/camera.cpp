/*
 * Keeps the enabled cameras in a shared registry and converts points between the world, the
 * viewport and the target's pixels. OnEnable and OnDisable maintain the registry that main and
 * allCameras read. Both directions of conversion use viewProjection and the same `rect`, and the
 * matrices are rebuilt on each call, so changes to the fields or the transform take effect at
 * once.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.hpp"
#include "engine/render/detail/registry.hpp"
#include "engine/render/render_texture.hpp"

namespace ravik {

using Cameras = detail::Registry<Camera>;

namespace {
int gScreenW = 1280, gScreenH = 720;
}

int Screen::width() { return gScreenW; }
int Screen::height() { return gScreenH; }
// At least 1 each way, so a window of zero size cannot give an empty target.
void Screen::SetSize(int w, int h) {
  gScreenW = std::max(w, 1);
  gScreenH = std::max(h, 1);
}

Camera::~Camera() { Cameras::Remove(this); }
void Camera::OnEnable() { Cameras::Add(this); }
void Camera::OnDisable() { Cameras::Remove(this); }

// With several tagged cameras the first in the registry wins, whatever its depth.
Camera* Camera::main() {
  for (Camera* c : Cameras::list())
    if (c->object().CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out = Cameras::list();
  // Sorts a copy; the stable sort keeps cameras of equal depth in registry order.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

int Camera::targetWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::targetHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(std::lround(rect.width * targetWidth()))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(std::lround(rect.height * targetHeight()))); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Mat4 Camera::worldToCameraMatrix() const {
  // Rotation and position only: a scaled parent must not stretch the view.
  Mat4 m = glm::mat4_cast(transform().rotation());
  m[3] = Vec4(transform().position(), 1);
  return glm::inverse(m);
}

Mat4 Camera::projectionMatrix() const {
  // Keeps near above zero and far beyond near, since the projection divides by their difference.
  float n = std::max(nearClipPlane, 1e-4f);
  float f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, n, f);
  }
  return glm::perspectiveLH_NO(std::clamp(fieldOfView, 1e-3f, 179.f) * kDeg2Rad, aspect(), n, f);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec4 clip = viewProjection() * Vec4(world, 1);
  Vec3 view = Vec3(worldToCameraMatrix() * Vec4(world, 1));
  // In perspective w is the depth, zero in the camera's own plane, hence the floor. Behind the
  // camera w is negative and x and y come out mirrored, so check z first.
  float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 v = WorldToViewportPoint(world);
  float x0 = rect.x * targetWidth(), y0 = rect.y * targetHeight();
  return {x0 + v.x * pixelWidth(), y0 + v.y * pixelHeight(), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Ray r = ScreenPointToRay({screen.x, screen.y});
  // `z` is the distance along the view axis from the camera, not along the ray.
  Vec3 eye = transform().position();
  Vec3 fwd = transform().forward();
  // The ray starts on the near plane, so the depth already covered is taken off: near 0.1 and z 10
  // move it 9.9.
  if (orthographic) return r.origin + fwd * (screen.z - glm::dot(r.origin - eye, fwd));
  float along = glm::dot(r.direction, fwd);
  if (std::fabs(along) < 1e-6f) return eye;
  // Dividing by the cosine turns depth into ray length: z 10 at a cosine of 0.8 goes 12.5 along
  // the ray.
  return eye + r.direction * (screen.z / along);
}

// Unprojects the pixel at both ends of clip depth, -1 and 1, and joins them, which serves both
// projections. The origin is therefore on the near plane, not at the camera. In a full view 1280
// wide, x 960 gives nx 0.5.
Ray Camera::ScreenPointToRay(Vec2 p) const {
  float x0 = rect.x * targetWidth(), y0 = rect.y * targetHeight();
  float nx = (p.x - x0) / pixelWidth() * 2 - 1;
  float ny = (p.y - y0) / pixelHeight() * 2 - 1;
  Mat4 inv = glm::inverse(viewProjection());
  Vec4 a = inv * Vec4(nx, ny, -1, 1);
  Vec4 b = inv * Vec4(nx, ny, 1, 1);
  Vec3 pa = Vec3(a) / a.w, pb = Vec3(b) / b.w;
  Ray r;
  r.origin = pa;
  r.direction = glm::normalize(pb - pa);
  return r;
}

}  // namespace ravik
