// Zelto_Camera: the car camera. It follows the scene's player vehicle in one
// of five modes and sets its field of view and placement for each.
//
//   auto* cam = camObj->AddComponent<Zelto_Camera>();
//   cam->actualCamera = renderCameraObj;           // the object that renders
//   cam->onFieldOfView = [rc](float fov) { rc->SetFieldOfView(fov); };
//   sceneManager->RegisterCamera(cam);             // follows the player's car
//   cam->ChangeCamera();                           // next mode
//
// Modes: FPS (cockpit, under the hood camera point), FreeTPS and TPSFREE
// (the chase camera, detached), FIXED (a roadside camera that tracks the
// car) and CINEMATIC (a slow orbit). The following runs in LateUpdate, after
// the physics; a change of mode is set up right after that frame's follow.
#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class Zelto_CarControllerV3;

class Zelto_Camera : public Component {
 public:
  enum class CameraMode { FPS = 0, FreeTPS = 1, FIXED = 2, CINEMATIC = 3, TPSFREE = 4 };
  struct CameraTarget {
    Ref<Zelto_CarControllerV3> playerVehicle;
  };

  CameraTarget cameraTarget;
  Ref<Object> actualCamera;  // the rendering camera's object; this object when empty
  CameraMode cameraMode = CameraMode::FreeTPS;
  float TPSDistance = 6.5f;  // m behind the car
  float TPSHeight = 2;       // m above it
  float TPSPitch = 7;        // degrees looking down
  bool TPSAutoFocus = true;  // fit distance and height to the car's size
  float TPSMinimumFOV = 40, TPSMaximumFOV = 80;
  float TPSFollowTime = 0.12f;  // s of lag
  bool useOrbitInTPSCameraMode = true;
  bool useOrbitInHoodCameraMode = true;
  float orbitX = 0, orbitY = 0;  // degrees, from the player's drag
  float orbitY_Smoothed = 0;
  float orbitReset = 2;         // s after the last drag before the orbit returns behind the car
  Ref<Object> fixedCamera;      // the roadside camera; made when missing
  Ref<Object> cinematicCamera;  // the cinematic pivot; made when missing
  float fieldOfView = 70;
  std::function<void(float)> onFieldOfView;
  bool isTurning = false;  // a finger turns the cinematic camera

  // The game's references on the target car.
  Ref<Component> yeniModifiye;  // the slot model
  Ref<Component> carPlayer;     // the hub
  Ref<Component> cameraZoomScene;

  static constexpr float kFreeFov = 70, kFixedFov = 65, kCinematicFov = 55, kCockpitDefaultFov = 62;

  void SetTarget(Zelto_CarControllerV3* vehicle);
  void ChangeCamera();  // FreeTPS, FPS, FIXED, CINEMATIC, TPSFREE, then round again
  void SetCameraMode(CameraMode mode);
  // Orbit by a drag (degrees); the orbit eases back behind the car after.
  void Orbit(float dx, float dy);
  // The cockpit field of view stored for this car and interior, checked.
  float CockpitFieldOfView() const;
  // The rendering camera's field of view, now (zoom and hood camera sticks).
  void SetFieldOfView(float fov) { SetFov(fov); }

  void Start() override;
  void LateUpdate() override;

 private:
  Object& cam();
  void ModeSetup();
  void FollowTPS(float dt);
  void FollowFPS(float dt);
  void FollowFixed(float dt);
  void FollowCinematic(float dt);
  void SetFov(float fov);
  CameraMode lastMode_ = CameraMode::FreeTPS;
  bool setUp_ = false;
  Vec3 velocity_{0};
  float lastOrbitTime_ = -100;
  float cinematicAngle_ = 0;
  Quat targetRotation_{1, 0, 0, 0};
  bool fixedTracking_ = false;
};

}  // namespace ravik
