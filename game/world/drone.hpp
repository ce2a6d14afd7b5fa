// The camera drone: a flying camera on a character controller, steered by
// three on-screen sticks (climb, move, look). It flies freely, or with the
// vehicle lock on it follows the player's car, keeps turning toward it and
// orbits it with the look stick, never more than 150 m above it. A portrait
// switch rolls the picture by 90° and turns the sticks with it. It comes
// back where it was after being switched off and on.
//
//   auto* body = drone->AddComponent<NEW_RAVIK_CharacterControl>();
//   body->playerCamera = lens;                      // a child camera
//   auto* feed = drone->AddComponent<NEW_RAVIK_MobileInput>();
//   feed->joyStick = climb; feed->joyStick1 = move; feed->lookJoystick = look;
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class Camera;
class CharacterController;
class JoyStick;
class JoyStick3;
class VariableJoystick_Drone;
class Zelto_SceneManager;

class NEW_RAVIK_CharacterControl : public Component {
 public:
  float walkingSpeed = 4;      // m/s in free flight
  float runningSpeed = 11.5f;  // m/s while left shift is held
  Ref<Camera> playerCamera;
  float lookSpeed = 0.04f;  // degrees per unit of look a frame
  float lookXLimit = 45;    // ± degrees of free-flight pitch
  bool isVehicleLockEnabled = false;
  bool isDik_Cekim = false;  // portrait shot
  Ref<Object> vehicleTarget;
  float dragSpeed = 10;
  float minY = -80, maxY = 80;   // orbit pitch limits
  float droneMoveSpeed = 5;      // m/s locked
  float droneVerticalSpeed = 3;  // m/s locked
  float droneRotationSpeed = 3;
  Vec2 RunAxis{0}, WalkAxis{0}, LookAxis{0};
  Vec3 moveDirection{0};
  float rotationX = 0;
  float orbitX = 0, orbitY = 0;
  Vec3 lastVehiclePosition{0};
  Vec3 lastDronePosition{0};
  Quat lastDroneRotation{1, 0, 0, 0};
  float lastOrbitX = 0, lastOrbitY = 0;
  bool wasActive = false;
  bool canMove = true;

  static constexpr float kClimbFactor = 0.4f;  // free flight climbs slowly: it is for framing
  static constexpr float kOrbitDeadZone = 0.1f;
  static constexpr float kFollowEpsilon = 0.01f;  // m the car must move to be followed

  void ToggleVehicleLock();
  void SetVehicleLock(bool on);
  void SetVehicleTarget(Object* target);
  void ResetDroneToDefault();
  void ChangeDikCekim() { isDik_Cekim = !isDik_Cekim; }

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FreeFlight(Vec2 move, Vec2 look, float dt);
  void Locked(Vec2 move, Vec2 look, float dt);
  void Place(Vec3 p, Quat q);
  void SaveState();
  Ref<CharacterController> characterController;
  bool started_ = false;
};

// Feeds the drone from its sticks and the scene's player car.
class NEW_RAVIK_MobileInput : public Component {
 public:
  Ref<Object> player;
  Ref<Zelto_SceneManager> sceneManager;
  Ref<JoyStick> joyStick;                    // climb
  Ref<JoyStick3> joyStick1;                  // move
  Ref<VariableJoystick_Drone> lookJoystick;  // look
  float maxHeightDifference = 150;           // m above the car at most
  float minGroundHeight = 10;                // m: the cap never pulls it lower
  Ref<NEW_RAVIK_CharacterControl> fps;

  static constexpr float kLookScale = 0.5f;

  void ToggleVehicleLock() {
    if (auto* f = fps.get()) f->ToggleVehicleLock();
  }
  void Awake() override;
  void Update() override;
};

}  // namespace ravik
