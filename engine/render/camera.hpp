// A camera: draws the world as seen from its object, onto the screen or into
// a render texture.
//
//   Object* o = world.Create("Main Camera");
//   o->tag = "MainCamera";
//   auto* cam = o->AddComponent<Camera>();
//   cam->fieldOfView = 55; cam->farClipPlane = 250;
//   Ray r = Camera::main()->ScreenPointToRay({x, y});   // pixels, origin bottom left
//
// The camera looks along its transform's forward (+z). Every enabled camera
// draws each frame, in order of `depth` (lowest first); later ones draw over
// earlier ones on the same target. Screen points are in pixels of the
// target, origin at the bottom left. `Camera::main()` is looked up each call
// and is nullptr when no enabled camera is tagged "MainCamera".
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class RenderTexture;

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A rectangle in 0..1 of the target, origin bottom left.
struct ViewRect {
  float x = 0, y = 0, width = 1, height = 1;
};

enum class ClearFlags {
  Skybox,      // the procedural sky (or the environment's sky material)
  SolidColor,  // `backgroundColor`
  DepthOnly,   // keep what earlier cameras drew; clear depth
  Nothing,
};

// The size of the screen that cameras without a target draw to; the render
// system keeps it up to date each frame.
struct Screen {
  static int width();
  static int height();
  static void SetSize(int width, int height);
};

class Camera : public Cloneable<Camera> {
 public:
  float fieldOfView = 60;      // degrees, vertical
  float nearClipPlane = 0.1f;  // metres
  float farClipPlane = 1000;   // metres
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in metres
  ClearFlags clearFlags = ClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};  // linear
  float depth = 0;                               // draw order among cameras
  uint32_t cullingMask = 0xffffffffu;            // layers drawn: bit n = layer n
  ViewRect rect;
  std::shared_ptr<RenderTexture> targetTexture;  // nullptr: the screen
  bool renderShadows = true;
  bool postProcessing = true;  // bloom, tone mapping, edge smoothing (screen cameras)

  // The enabled camera tagged "MainCamera", or nullptr.
  static Camera* main();
  // Every enabled camera on an active object, in drawing order.
  static std::vector<Camera*> allCameras();

  // Pixels of the target this camera covers.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Mat4 worldToCameraMatrix() const;  // view: left-handed, looking down +z
  Mat4 projectionMatrix() const;     // GL clip space
  Mat4 viewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }

  // `point`: pixels of the target, origin bottom left.
  Ray ScreenPointToRay(Vec2 point) const;
  // x, y in pixels of the target; z the distance in front of the camera in
  // metres (negative behind it).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;  // x, y in 0..1 of the view

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;
  Camera() = default;
  Camera(const Camera& o) = default;

 private:
  int targetWidth() const;
  int targetHeight() const;
};

}  // namespace ravik
