// The driving scene's on-foot side: it takes the car's walker when the
// controls are wired, and at each get-out, get-in and view change points the
// walker's body, sticks and camera rigs and the markers' camera where the
// scene's handlers say.
//
//   auto* side = sceneObj->AddComponent<NEW_RAVIK_OnFootScene>();
//   side->Tps_Joystick = walkStick; side->tpsVirtualCamera = rig; side->waypointManager = markers;
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/flow/driving_scene.hpp"

namespace ravik {

class KolvoInputs;
class NEW_RAVIK_ONLINE_ThirdPersonController;
class Animator_Kontrol;
class UIVirtualJoystick;
class FollowCamera;
class WaypointUIManager;

class NEW_RAVIK_OnFootScene : public Component, public OnFootSide {
 public:
  Ref<KolvoInputs> _mobileInput;
  Ref<NEW_RAVIK_ONLINE_ThirdPersonController> third_Person;
  Ref<Animator_Kontrol> animator_Kontrol;
  Ref<Object> fps_Position, tpsPosition;  // the walker's first- and third-person camera points
  Ref<UIVirtualJoystick> Tps_Joystick, Fps_Joystick;
  Ref<FollowCamera> tpsVirtualCamera, fpsVirtualCamera;
  Ref<WaypointUIManager> waypointManager;

  static constexpr float kGetOutPitch = 10;  // degrees down, behind the character

  // The input record of the live driving scene, for the on-screen canvases.
  static KolvoInputs* SceneInputs();

  void TakeWalker(NEW_RAVIK_DrivingScene& scene, Object* walker) override;
  void GotOut(NEW_RAVIK_DrivingScene& scene, Object& car, float yaw) override;
  void GettingIn(NEW_RAVIK_DrivingScene& scene) override;
  void GotIn(NEW_RAVIK_DrivingScene& scene, Object* car) override;
  void WalkerView(NEW_RAVIK_DrivingScene& scene, bool firstPerson) override;
  void RollCamera(float degrees) override;
  void MarkerCamera(Object* camera) override;
};

}  // namespace ravik
