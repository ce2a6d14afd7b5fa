// The hood camera: the cockpit view's point inside the car and its field of
// view, moved by two on-screen sticks and kept per owned car and interior
// ("HoodMovementX", "HoodMovementY", "HoodFov" + CarID + interior index).
//
//   auto* hood = sceneObj->AddComponent<Car_FPS_CamController>();
//   hood->zeltoCam = carCamera;                // set up 7 s after it starts
//   moveStick->hoodCam = hood;                 // Zelto_UIJoystick: the point
//   fovStick->AddComponent<VerticalJoystick>(); // the live controller's field of view
//
// Nothing is stored until the point and the car's slot model are known.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/world/sticks.hpp"

namespace ravik {

class NEW_RAVIK_Yeni_Modifiye_2;
class Zelto_Camera;

class Car_FPS_CamController : public Component {
 public:
  static inline Ref<Car_FPS_CamController> instance;

  Ref<Object> hoodCam;
  float positionSpeed = 2;      // local units a second at full stick
  Vec2 horizontalClamp{-2, 2};  // lower and upper offset of x from the initial point
  Vec2 verticalClamp{-1, 1};    // of y
  Vec3 initialLocalPosition{0};
  Ref<NEW_RAVIK_Yeni_Modifiye_2> yeniModifiye;
  Ref<Zelto_Camera> zeltoCam;
  float fovSpeed = 40;  // degrees a second at full stick

  static constexpr float kSetUpDelay = 7;  // s: the car and its cabin are in place by then
  static constexpr float kDefaultFov = 62;
  // A cabin whose limits were never authored moves this far (m) from its point.
  static constexpr Vec2 kDefaultHorizontal{-0.15f, 0.15f}, kDefaultVertical{-0.1f, 0.1f};
  static constexpr const char* kFovKey = "HoodFov";
  static constexpr const char* kMoveXKey = "HoodMovementX";
  static constexpr const char* kMoveYKey = "HoodMovementY";

  void UpdateCamPos();
  void Movement(float InputHorizontal, float InputVertical);
  void SaveMovement();
  void Distance(float value);
  void SaveDistance();
  // "HoodFov" + CarID + interior index, and the two movement keys; empty
  // while the car is not known.
  std::string Key(const char* stem) const;

  void Start() override;
  void OnDestroy() override;
};

// The car kit's on-screen joystick as this game changes it: it moves the
// hood camera point while dragged and stores it on release.
class Zelto_UIJoystick : public KeyPressedStick {
 public:
  Ref<RectTransform> backgroundSprite, handleSprite;
  Vec2 inputVector{0};
  Vec2 joystickPosition{0};  // screen point of the centre
  Ref<Car_FPS_CamController> hoodCam;

  float InputHorizontal() const { return inputVector.x; }
  float InputVertical() const { return inputVector.y; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 protected:
  bool KeyFrame(Vec2& centre, Vec2& reach) const override;

 private:
  void Centre();
};

// A one-axis stick for the hood camera's field of view: up narrows it.
class VerticalJoystick : public KeyPressedStick {
 public:
  float maxDragDistance = 100;  // canvas units
  Ref<RectTransform> handleRect;
  Vec2 initialPosition{0};
  float verticalValue = 0;  // not clamped: past the rim it goes faster

  float GetVerticalValue() const { return verticalValue; }
  void Start() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 protected:
  bool KeyFrame(Vec2& centre, Vec2& reach) const override;

 private:
  bool pressed_ = false;
};

}  // namespace ravik
