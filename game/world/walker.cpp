/*
 * Moves the walker and its camera target, plays step and landing sounds, feeds the walking
 * animation and passes interface input on. Update works out the vertical speed, checks the ground,
 * moves and then counts footsteps; LateUpdate turns the camera target from the look input.
 * Grounded therefore reaches JumpAndGravity one frame late. UICanvasControllerInput writes into a
 * KolvoInputs, which is where the controller reads moves, looks and jumps, while Animator_Kontrol
 * takes its values straight from the stick.
 */
#include "game/world/walker.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/character_controller.hpp"
#include "game/world/on_foot_scene.hpp"
#include "game/world/sticks.hpp"

namespace ravik {

namespace {

void SetAnimBool(Animator* a, const char* name, bool v) {
  if (a) a->SetBool(name, v);
}

// Halves go to even, as the speed's three decimals are rounded.
float RoundTo3(float v) { return float(std::nearbyint(double(v) * 1000.0) / 1000.0); }

}  // namespace

void NEW_RAVIK_ONLINE_ThirdPersonController::Start() {
  if (Object* t = CameraTarget.get()) _cameraTargetYaw = t->transform().eulerAngles().y;
  _animator = GetComponentInChildren<Animator>(true);
  _controller = GetComponent<CharacterController>();
  _input = GetComponent<KolvoInputs>();
  feet_ = GetComponent<AudioSource>();
  _jumpTimeoutDelta = JumpTimeout;
  _fallTimeoutDelta = FallTimeout;
}

void NEW_RAVIK_ONLINE_ThirdPersonController::Update() {
  if (!Controlled()) return;
  _animator = GetComponentInChildren<Animator>(true);
  float dt = Time::deltaTime();
  JumpAndGravity(dt);
  GroundedCheck();
  Move(dt);
  Footsteps(dt);
}

void NEW_RAVIK_ONLINE_ThirdPersonController::JumpAndGravity(float dt) {
  Animator* anim = _animator.get();
  KolvoInputs* in = _input.get();
  if (Grounded) {
    _fallTimeoutDelta = FallTimeout;
    SetAnimBool(anim, "Jumped", false);
    SetAnimBool(anim, "FreefAll", false);
    if (_verticalVelocity < 0) _verticalVelocity = kGroundedFall;
    if (in && in->jump && _jumpTimeoutDelta <= 0) {
      // The speed that just reaches JumpHeight: for 1.2 and a Gravity of -15, sqrt(1.2 * -2 * -15)
      // = 6. Gravity has to be negative, or the root is not a number.
      _verticalVelocity = std::sqrt(JumpHeight * -2 * Gravity);
      SetAnimBool(anim, "Jumped", true);
    }
    if (_jumpTimeoutDelta >= 0) _jumpTimeoutDelta -= dt;
  } else {
    // Refilled in the air, so the wait between jumps counts from the landing.
    _jumpTimeoutDelta = JumpTimeout;
    if (_fallTimeoutDelta >= 0)
      _fallTimeoutDelta -= dt;
    else
      SetAnimBool(anim, "FreefAll", true);
    if (in) in->jump = false;  // a jump pressed in the air is dropped
  }
  if (_verticalVelocity < _terminalVelocity) _verticalVelocity += Gravity * dt;
}

void NEW_RAVIK_ONLINE_ThirdPersonController::GroundedCheck() {
  Vec3 p = transform().position();
  bool was = Grounded;
  Grounded =
      Physics::CheckSphere({p.x, p.y - GroundedOffset, p.z}, GroundedRadius, GroundLayers, QueryTriggers::Ignore);
  SetAnimBool(_animator.get(), "Groundedd", Grounded);
  // A landing after a real fall (not a step down a kerb) sounds.
  if (Grounded && !was && airTime_ > FallTimeout) OnLand();
  // Updated last, because the landing test needs the length of the fall that has just ended.
  airTime_ = Grounded ? 0 : airTime_ + Time::deltaTime();
}

void NEW_RAVIK_ONLINE_ThirdPersonController::Move(float dt) {
  CharacterController* cc = _controller.get();
  KolvoInputs* in = _input.get();
  if (!cc || !in) return;
  float target = in->sprint ? SprintSpeed : MoveSpeed;
  if (in->move == Vec2(0)) target = 0;
  // The controller's measured speed is the starting point, so a walker stopped by a wall speeds up
  // again from there.
  Vec3 v = cc->velocity();
  float current = glm::length(Vec2(v.x, v.z));
  float magnitude = in->analogMovement ? glm::length(in->move) : 1.f;
  // Outside the band the speed eases: from 0 to a target of 4 with rate 10 and dt 0.02 it becomes
  // 0 + 4 * 0.2 = 0.8. Inside it the speed is set to the target, which ends the easing.
  if (current < target - kSpeedOffset || current > target + kSpeedOffset)
    _speed = RoundTo3(current + (target * magnitude - current) * Clamp01(dt * SpeedChangeRate));
  else
    _speed = target;
  Object* cam = _mainCamera.get();
  if (in->move != Vec2(0)) {
    Vec2 d = glm::normalize(in->move);
    float camYaw = cam ? cam->transform().eulerAngles().y : transform().eulerAngles().y;
    // Clockwise from forward: move (1, 0) gives 90 degrees, and with the camera at 30 the walk
    // heads for 120. The value is kept when input stops, so the walker slows down along its last
    // heading.
    _targetRotation = std::atan2(d.x, d.y) * kRad2Deg + camYaw;
    // The body faces where the camera looks, not where it walks.
    Vec3 f = cam ? cam->transform().forward() : transform().forward();
    f.y = 0;
    if (glm::length(f) > 1e-4f)
      transform().SetRotation(Slerp(transform().rotation(), LookRotation(glm::normalize(f)), dt * RotationSmoothTime));
  }
  Vec3 direction = Euler(0, _targetRotation, 0) * Vec3Forward;
  cc->Move(direction * (_speed * dt) + Vec3(0, _verticalVelocity * dt, 0));
}

void NEW_RAVIK_ONLINE_ThirdPersonController::LateUpdate() {
  if (!Controlled()) return;
  KolvoInputs* in = _input.get();
  float dt = Time::deltaTime();
  if (in && glm::dot(in->look, in->look) >= kLookThreshold && !LockCameraPosition) {
    // The look input is a rate: 50 for 0.02 s turns the view by 50 * 0.02 * 2 = 2 degrees.
    _cameraTargetYaw += in->look.x * dt * 2;
    _cameraTargetPitch += in->look.y * dt * 2;
  }
  // Takes off one turn only, 370 to 10, which is enough while one frame adds less than 360.
  auto wrap = [](float a) { return a < -360 ? a + 360 : (a > 360 ? a - 360 : a); };
  _cameraTargetYaw = wrap(_cameraTargetYaw);
  _cameraTargetPitch = std::clamp(wrap(_cameraTargetPitch), BottomClamp, TopClamp);
  if (Object* t = CameraTarget.get())
    t->transform().SetRotation(Euler(_cameraTargetPitch + CameraAngleOverride, _cameraTargetYaw, rotZ));
}

void NEW_RAVIK_ONLINE_ThirdPersonController::Footsteps(float dt) {
  CharacterController* cc = _controller.get();
  if (!cc || !Grounded || _speed < MoveSpeed * 0.5f) {
    // Standing still restarts the count, so the first step sounds a full interval after setting
    // off.
    stepClock_ = 0;
    return;
  }
  // The walking clips put a foot down twice a cycle.
  float interval = 0.5f * (_speed > (MoveSpeed + SprintSpeed) * 0.5f ? sprintCycle : walkCycle);
  stepClock_ += dt;
  if (stepClock_ >= interval) {
    // The remainder is kept so the rhythm does not drift: 0.52 against 0.5 leaves 0.02.
    stepClock_ -= interval;
    OnFootstep();
  }
}

void NEW_RAVIK_ONLINE_ThirdPersonController::PlayAtFeet(const std::shared_ptr<AudioClip>& clip) {
  AudioSource* s = feet_.get();
  if (!s || !clip) return;
  s->clip = clip;
  s->volume = FootstepAudioVolume;
  s->Play();
}

void NEW_RAVIK_ONLINE_ThirdPersonController::OnFootstep() {
  if (FootstepAudioClips.empty()) return;
  size_t i = size_t(world().random().Range(0, int(FootstepAudioClips.size())));
  // The index is held to the last clip in case Range returns its upper end.
  PlayAtFeet(FootstepAudioClips[std::min(i, FootstepAudioClips.size() - 1)]);
}

void NEW_RAVIK_ONLINE_ThirdPersonController::OnLand() { PlayAtFeet(LandingAudioClip); }

void Animator_Kontrol::Update() {
  UIVirtualJoystick* stick = joystick.get();
  Animator* a = animator.get();
  if (!stick || !a) return;
  // The body is optional; when it is set and not controlled, the animator keeps its last values.
  if (auto* b = body.get(); b && !b->Controlled()) return;
  auto axis = [](float v) { return kRange * (v > 0 ? 1.f : (v < 0 ? -1.f : 0.f)) * std::min(std::fabs(v), 1.f); };
  a->SetFloat("Dikey", axis(stick->joystickYValue));
  a->SetFloat("Yatay", axis(stick->joystickXValue));
}

namespace {
KolvoInputs* SceneInputs(const Ref<KolvoInputs>& own) {
  if (KolvoInputs* k = own.get()) return k;
  return NEW_RAVIK_OnFootScene::SceneInputs();
}
}  // namespace

void UICanvasControllerInput::VirtualMoveInput(Vec2 v) {
  if (KolvoInputs* k = SceneInputs(kolvoInputs)) k->MoveInput(v);
}
void UICanvasControllerInput::VirtualLookInput(Vec2 v) {
  if (KolvoInputs* k = SceneInputs(kolvoInputs)) k->LookInput(v);
}
void UICanvasControllerInput::VirtualJumpInput(bool v) {
  if (KolvoInputs* k = SceneInputs(kolvoInputs)) k->JumpInput(v);
}
void UICanvasControllerInput::VirtualSprintInput(bool v) {
  if (KolvoInputs* k = SceneInputs(kolvoInputs)) k->SprintInput(v);
}

void UICanvasControllerInput::OnEnable() {
  if (!isLook) return;
  if (VariableJoystick* stick = lookJoy.get()) {
    // The callback holds a Ref rather than a bare pointer, so a call after the component is gone
    // does nothing. lookJoy has to be set by the time this runs.
    Ref<UICanvasControllerInput> self = this;
    stick->lookAction = [self](Vec2 d) {
      if (auto* s = self.get()) s->VirtualLookInput(d);
    };
  }
}

void UICanvasControllerInput::OnDisable() {
  if (!isLook) return;
  if (VariableJoystick* stick = lookJoy.get()) stick->lookAction = nullptr;
  // Without this the last look value would stay and LateUpdate would keep turning the camera.
  if (KolvoInputs* k = SceneInputs(kolvoInputs)) k->look = Vec2(0);
}

}  // namespace ravik
