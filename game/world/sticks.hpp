// The on-screen sticks of the driving scenes. Everything analogue on foot
// and behind the camera is a stick on the interface, fed by press, drag and
// release; keys and a game controller press the same sticks, as a finger
// would, so every device walks, looks and flies the same way.
//
//   auto* look = lookArea->AddComponent<VariableJoystick>();
//   look->background = Rt(base); look->handle = Rt(knob);
//   look->joystickType = JoystickType::Floating;      // appears where the finger lands
//   look->keys = {{"left"}, {"right"}, {"up"}, {"down"}, "rightx", "righty"};
//   look->lookAction = [input](Vec2 d) { input->LookInput(d); };
//   float yaw = look->Horizontal();                   // x * 50 (drone sticks: x * 30)
//
// Families: `Joystick` (the walker's look stick; Horizontal = x * 50,
// Vertical = y * -50) and `Joystick_Drone` (x * 30, y * 30) are one
// implementation with the scale as a parameter; each has a fixed, floating,
// dynamic and variable member. `UIVirtualJoystick` is the walking stick, with
// an output event. `JoyStick`, `JoyStick3`, `JoyStickYaty` and `joy` are
// small fixed sticks read through `InputDirection`. A stick's values stay
// valid until its next pointer event; references to it are handles.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/pointer.hpp"

namespace ravik {

class RectTransform;
class Canvas;
class Image;
class Camera;

enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };
using AxisOptions_Drone = AxisOptions;
enum class JoystickType { Fixed = 0, Floating = 1, Dynamic = 2 };
using JoystickType_Drone = JoystickType;

// Keys and controller axes that press a stick: held keys push it to the rim
// in their direction, an axis pushes it as far as it is tilted. Nothing
// happens while a finger holds the stick.
struct StickKeys {
  std::vector<std::string> left, right, up, down;
  std::string padX, padY;  // SDL axis names ("leftx", "lefty"); SDL's y grows downwards
};

// The part every stick shares: it turns keys into presses at the stick.
class KeyPressedStick : public Component, public PointerHandler {
 public:
  StickKeys keys;
  bool HandlesDrag() const override { return true; }
  void OnDisable() override;
  void Update() override;

 protected:
  // Where a key press lands: the stick's centre and its reach, screen pixels.
  virtual bool KeyFrame(Vec2& centre, Vec2& reach) const = 0;
  void NoteFinger(const PointerEvent& e, bool down);

 private:
  bool fingerDown_ = false;
  bool keyDown_ = false;
};

// The configurable sticks: one implementation for both families.
class Joystick_Base : public KeyPressedStick {
 public:
  float handleRange = 1;  // how far the knob travels, in background radii
  float deadZone = 0;     // inputs this short read as zero
  AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = false, snapY = false;
  Ref<RectTransform> background, handle;
  Ref<RectTransform> baseRect;  // its own
  Ref<Canvas> canvas;
  Vec2 input{0};  // the raw stick, within the unit disc
  // Given `Direction` after every drag, (0, 0) on release; empty: nobody listens.
  std::function<void(Vec2)> lookAction;

  float HandleRange() const { return handleRange; }
  void SetHandleRange(float v) { handleRange = std::fabs(v); }
  float DeadZone() const { return deadZone; }
  void SetDeadZone(float v) { deadZone = std::fabs(v); }
  float Horizontal() const;
  float Vertical() const;
  Vec2 Direction() const { return {Horizontal(), Vertical()}; }
  Vec2 axisScale() const { return scale_; }

  void Start() override { StartStep(); }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 protected:
  explicit Joystick_Base(Vec2 scale) : scale_(scale) {}
  virtual void StartStep();
  virtual void HandleInput(float magnitude, Vec2 normalised, Vec2 radius);
  // A screen point as the background's anchored position (floating modes);
  // (0, 0) when the base cannot map it.
  Vec2 ScreenPointToAnchoredPosition(Vec2 screen) const;
  Vec2 Radius() const;  // the background's half size, canvas units
  bool KeyFrame(Vec2& centre, Vec2& reach) const override;
  void ShowBackground(bool on);
  void MoveBackground(Vec2 screen);  // to a press point, shown

 private:
  float Snap(float value, AxisOptions snapAxis) const;
  Vec2 scale_;
};

// The game's sticks: Vertical is negative when pushed up.
class Joystick : public Joystick_Base {
 public:
  static constexpr Vec2 kScale{50, -50};
  Joystick() : Joystick_Base(kScale) {}
};

// The drone's sticks.
class Joystick_Drone : public Joystick_Base {
 public:
  static constexpr Vec2 kScale{30, 30};
  Joystick_Drone() : Joystick_Base(kScale) {}
};

// Placement modes, written once over either family.
template <class Family>
class FloatingStick : public Family {
 public:
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 protected:
  void StartStep() override;
};

template <class Family>
class DynamicStick : public FloatingStick<Family> {
 public:
  float moveThreshold = 1;  // radii the finger may go past the rim before the base follows
  float MoveThreshold() const { return moveThreshold; }
  void SetMoveThreshold(float v) { moveThreshold = std::fabs(v); }

 protected:
  void HandleInput(float magnitude, Vec2 normalised, Vec2 radius) override;
};

template <class Family>
class VariableStick : public Family {
 public:
  float moveThreshold = 1;
  JoystickType joystickType = JoystickType::Fixed;
  Vec2 fixedPosition{0};  // the background's home, set at start
  void SetMode(JoystickType type);
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 protected:
  void StartStep() override;
  void HandleInput(float magnitude, Vec2 normalised, Vec2 radius) override;
};

class FixedJoystick : public Joystick {};
class FloatingJoystick : public FloatingStick<Joystick> {};
class DynamicJoystick : public DynamicStick<Joystick> {};
class VariableJoystick : public VariableStick<Joystick> {};
class FixedJoystick_Drone : public Joystick_Drone {};
class FloatingJoystick_Drone : public FloatingStick<Joystick_Drone> {};
class DynamicJoystick_Drone : public DynamicStick<Joystick_Drone> {};
class VariableJoystick_Drone : public VariableStick<Joystick_Drone> {};

// The walking stick: its output event feeds the walker's move input and its
// raw position drives the walking animation.
class UIVirtualJoystick : public KeyPressedStick {
 public:
  Ref<RectTransform> containerRect, handleRect;
  float joystickRange = 50;  // canvas units the knob travels
  float magnitudeMultiplier = 1;
  bool invertXOutputValue = false, invertYOutputValue = false;
  Event<Vec2> joystickOutputEvent;
  float joystickXValue = 0, joystickYValue = 0;  // raw, within the unit disc

  static constexpr float kPositionScale = 2.5f;  // a drag to 0.4 of the box reaches the rim

  void OnPointerDown(const PointerEvent& e) override { OnDrag(e); }
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 protected:
  bool KeyFrame(Vec2& centre, Vec2& reach) const override;
};

// The small fixed sticks: a base image with the knob as its first child.
class SmallStick : public KeyPressedStick {
 public:
  Ref<Image> jsContainer;  // the base, found on its own object
  Ref<Image> joystick;     // the knob, its first child
  Vec3 InputDirection{0};

  void Start() override;
  void OnPointerDown(const PointerEvent& e) override { OnDrag(e); }
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 protected:
  // From the pointer relative to the base's pivot and the base's size: the
  // value, and the knob's position.
  virtual Vec3 Value(Vec2 p, Vec2 size) const = 0;
  virtual Vec2 Knob(Vec3 value, Vec2 size) const { return {value.x * size.x / 3, value.y * size.y / 3}; }
  bool KeyFrame(Vec2& centre, Vec2& reach) const override;
};

// Vertical only: the drone's climb and the field-of-view stick.
class JoyStick : public SmallStick {
 protected:
  Vec3 Value(Vec2 p, Vec2 size) const override;
};
// Two axes within the unit disc: the drone's movement.
class JoyStick3 : public SmallStick {
 protected:
  Vec3 Value(Vec2 p, Vec2 size) const override;
};
// Horizontal only: the roll stick.
class JoyStickYaty : public SmallStick {
 protected:
  Vec3 Value(Vec2 p, Vec2 size) const override;
};
// Two axes by the full size of the base.
class joy : public SmallStick {
 protected:
  Vec3 Value(Vec2 p, Vec2 size) const override;
};

// Rolls an object about its z axis while the roll stick is pushed.
class TransformRotationController : public Component {
 public:
  Ref<JoyStickYaty> joystick;
  Ref<Object> targetObject;
  float rotationSpeed = 2;  // degrees per unit of stick (per second unsmoothed)
  bool invertRotation = false;
  bool smoothRotation = true;
  float smoothTime = 0.1f;  // s
  float currentRotation = 0, currentRotationVelocity = 0;

  static constexpr float kDeadZone = 0.1f;

  void Update() override;
  void CheckYatay();  // level the roll again
};

// Changes a camera's field of view while its stick is pushed.
class CameraFovController : public Component {
 public:
  Ref<JoyStick> joystick;
  Ref<Camera> targetCamera;
  float minFov = 10, maxFov = 50;
  float changeSpeed = 30;  // degrees a second at full stick
  float targetFov = 60;

  static constexpr float kDeadZone = 0.01f;
  static constexpr float kEase = 10;  // per second toward the target

  void Awake() override;
  void Update() override;
};

}  // namespace ravik
