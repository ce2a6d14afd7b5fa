// Zooming and raising the car camera while driving. In the two free chase
// modes a pinch (or the mouse wheel) changes the distance and a two-finger
// vertical drag the height; in the cinematic mode a pinch (or the wheel)
// changes the field of view and one finger turns the camera. It also gives
// the camera the chase distance, height and pitch of the kind of vehicle: a
// car, or a bus with its longer reach.
//
//   auto* zoom = hud->AddComponent<CameraZoomScene>();
//   zoom->zelto_Camera = carCamera;                   // presets 1 s after it is made
//   sceneManager->OnVehicleChanged.Connect(zoom, &CameraZoomScene::OnVehicleChanged);
//
// Touches are read from the input each frame (fingers on the world, not on
// a control); a finger lifted anywhere ends the turning and the height drag.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "vehicle/core/camera.hpp"

namespace ravik {

class RectTransform;
struct Finger;

class CameraZoomScene : public Component {
 public:
  Ref<RectTransform> zoomPanel;  // set: both touches must lie inside it
  Ref<Zelto_Camera> zelto_Camera;
  float freeTPSMinDistance = 5, freeTPSMaxDistance = 25;
  float freeTPSZoomSpeed = 0.011f;  // m per pixel of pinch
  float carMinDistance = 5, carMaxDistance = 10, carThreshold = 5.5f;
  float carMaxHeight = 2.55f, carMinHeight = 1.5f;
  float busMinDistance = 16, busMaxDistance = 20, busThreshold = 12;
  float busMaxHeight = 5.75f, busMinHeight = 3.5f;
  float activeMinDistance = 5, activeMaxDistance = 10, activeThreshold = 5.5f, activeMaxHeight = 2.55f,
        activeMinHeight = 1.5f;
  float initialFingerDistance = 0;
  Vec2 twoFingerPreviousPosition{0};
  bool isTwoFingerDragging = false;
  float cinematicCurrentFOV = 30;
  Zelto_Camera::CameraMode lastCameraMode = Zelto_Camera::CameraMode::FreeTPS;

  // The presets: camera distance, height and pitch, and the pinch's ranges.
  struct Preset {
    float distance, height, pitch, minDistance, maxDistance, minHeight, maxHeight;
  };
  static constexpr Preset kCar{13.6f, 2.07f, 5.8f, 4.7f, 6, 1.5f, 2.55f};
  static constexpr Preset kBus{23.8f, 5.14f, 8.3f, 11, 17, 3.5f, 5.75f};
  // The wheel's notch counted as the pointer's 120 scroll units.
  static constexpr float kWheelUnits = 120;
  static constexpr float kMinFov = 5, kMaxFov = 60;

  void InitializeForCurrentVehicle();
  void OnVehicleChanged();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ApplySavedFov();
  bool TwoTouches(const Finger*& a, const Finger*& b) const;
  bool Inside(Vec2 screen) const;
  void CinematicPinch(const Finger* a, const Finger* b, bool two);
  void FreePinch(const Finger* a, const Finger* b, bool two);
  void HeightDrag(const Finger* a, const Finger* b, bool two);
};

// Orbits a camera round a target with one finger.
class TouchOrbitCamera : public Component {
 public:
  Ref<Object> target;
  float distance = 5;
  float xSpeed = 120, ySpeed = 120;
  float yMinLimit = -20, yMaxLimit = 80;
  float x = 0, y = 0;
  Vec3 offset{0};

  void Start() override;
  void LateUpdate() override;
};

}  // namespace ravik
