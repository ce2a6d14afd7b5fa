// The walking character: the player's body on foot. Every car carries one
// (the hub's FPS_KARAKTER); the driving scene shows it at the car's get-out
// point and hides it again when the player gets back in.
//
//   auto* inputs = walker->AddComponent<KolvoInputs>();       // filled by the sticks
//   auto* body = walker->AddComponent<NEW_RAVIK_ONLINE_ThirdPersonController>();
//   body->CameraTarget = pivot; body->_mainCamera = tpsCamera;
//   walkStick->joystickOutputEvent.Connect([inputs](Vec2 v) { inputs->MoveInput(v); });
//
// Each frame it jumps and falls, checks the ground with a small sphere under
// its feet, and walks (2 m/s) or sprints (5.335 m/s) on its character
// controller, camera-relative, turning its body toward where the camera
// looks; each late frame the look input turns the camera target. A footstep
// sounds every half walking cycle while it moves on the ground, and a
// landing after a fall. Only the client that controls the car runs any of
// it: offline always, in a room only the owner's copy.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/flow/on_foot_state.hpp"

namespace ravik {

class Animator;
class AudioClip;
class AudioSource;
class CharacterController;
class UIVirtualJoystick;
class VariableJoystick;


// The input record on the character: the sticks write it, the body reads it.
class KolvoInputs : public Component {
 public:
  Ref<Object> cameraPos;  // the third-person camera's follow point
  Ref<Object> fps_Pos;    // the first-person camera's follow point
  player_Durum _playerDurum = player_Durum::arabada;
  Vec2 move{0};  // x right, y forward, within the unit disc
  Vec2 look{0};
  bool jump = false;
  bool sprint = false;
  bool analogMovement = true;

  void MoveInput(Vec2 v) { move = v; }
  void LookInput(Vec2 v) { look = v; }
  void JumpInput(bool v) { jump = v; }
  void SprintInput(bool v) { sprint = v; }
};

class NEW_RAVIK_ONLINE_ThirdPersonController : public Component {
 public:
  using oturEnum = ravik::oturEnum;

  // In a room only the owner's copy moves; the online scene sets these (a
  // car outside a room is controlled here).
  bool inRoom = false;
  bool ownedLocally = false;

  float MoveSpeed = 2;         // m/s
  float SprintSpeed = 5.335f;  // m/s
  float rotZ = 0;              // degrees of roll on the camera target (0 or 90)
  float RotationSmoothTime = 3;
  float SpeedChangeRate = 10;
  std::shared_ptr<AudioClip> LandingAudioClip;
  std::vector<std::shared_ptr<AudioClip>> FootstepAudioClips;
  float FootstepAudioVolume = 0.5f;
  float JumpHeight = 1.2f;    // m
  float Gravity = -15;        // m/s²
  float JumpTimeout = 0.5f;   // s after landing before the next jump
  float FallTimeout = 0.15f;  // s in the air before the fall shows
  bool Grounded = true;
  float GroundedOffset = -0.14f;  // m, of the ground sphere from the feet
  float GroundedRadius = 0.28f;   // m
  LayerMask GroundLayers = kAllLayers;
  Ref<Object> CameraTarget;
  float TopClamp = 70, BottomClamp = -30;  // degrees of camera pitch
  float CameraAngleOverride = 0;
  bool LockCameraPosition = false;
  Ref<Object> _mainCamera;             // the camera whose yaw makes movement camera-relative
  Ref<Object> kameraPos2, kameraPos1;  // first- and third-person camera points
  oturEnum _oturEnum = oturEnum::ayakta;
  // The walking clip's cycle (s): a footstep every half of it, faster when sprinting.
  float walkCycle = 1.1f, sprintCycle = 0.7f;

  float _cameraTargetYaw = 0, _cameraTargetPitch = 0;
  float _speed = 0;
  float _targetRotation = 0;
  float _verticalVelocity = 0;
  float _terminalVelocity = 53;
  float _jumpTimeoutDelta = 0, _fallTimeoutDelta = 0;

  static constexpr float kSpeedOffset = 0.1f;  // m/s within which the speed snaps to the target
  static constexpr float kLookThreshold = 0.01f;
  static constexpr float kGroundedFall = -2;  // m/s kept on the ground so it stays down

  bool Controlled() const { return !inRoom || ownedLocally; }
  void OnFootstep();
  void OnLand();

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void JumpAndGravity(float dt);
  void GroundedCheck();
  void Move(float dt);
  void Footsteps(float dt);
  void PlayAtFeet(const std::shared_ptr<AudioClip>& clip);
  Ref<Animator> _animator;
  Ref<CharacterController> _controller;
  Ref<KolvoInputs> _input;
  Ref<AudioSource> feet_;
  float stepClock_ = 0;
  float airTime_ = 0;
};

// Turns the walking stick into the walking animation's two floats.
class Animator_Kontrol : public Component {
 public:
  Ref<Animator> animator;
  Ref<UIVirtualJoystick> joystick;                   // the third- or first-person stick, set by the driving scene
  Ref<NEW_RAVIK_ONLINE_ThirdPersonController> body;  // its room ownership gates this too
  static constexpr float kRange = 3;
  void Update() override;
};

// The on-screen input canvas: binds the look stick to the scene's input record.
class UICanvasControllerInput : public Component {
 public:
  Ref<KolvoInputs> kolvoInputs;
  Ref<VariableJoystick> lookJoy;
  bool isLook = false;

  void VirtualMoveInput(Vec2 v);
  void VirtualLookInput(Vec2 v);
  void VirtualJumpInput(bool v);
  void VirtualSprintInput(bool v);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ravik
