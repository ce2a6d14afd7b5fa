// NEW_RAVIK_MobileButtons: turns the driving HUD's pedals, arrows, steering
// wheel and hold buttons into the shared input record that the input
// manager hands to the player's car while the mobile controls are on.
//
//   auto* mb = hud->AddComponent<NEW_RAVIK_MobileButtons>();
//   mb->gasButton = gas; mb->brakeButton = brake; mb->steeringWheel = wheel; ...
//   inputManager->mobileSource = &NEW_RAVIK_MobileButtons::mobileInputs;
//
// Keys press the same buttons (the buttons carry `keys`), so a keyboard,
// a pad and a finger drive the car alike. The record lives for the whole
// program and keeps its values until they are written again.
#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/pointer.hpp"
#include "vehicle/core/inputs.hpp"
#include "vehicle/core/settings.hpp"

namespace ravik {

class Button;
class RectTransform;

// The on-screen steering wheel: turned by a drag around its centre, or
// held to one side through its two half buttons (keys A/D and the arrows).
class NEW_RAVIK_SteeringWheel : public Component, public PointerHandler {
 public:
  Ref<Button> leftHalf, rightHalf;
  Ref<Object> rim;         // the picture that turns with the wheel
  float maxDegrees = 270;  // a drag of this many degrees is full lock
  float keyRate = 3.5f;    // lock a second while a half is held
  float returnRate = 5;    // back to centre a second when let go

  float input() const { return input_; }  // -1 left .. 1 right

  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent&) override { dragging_ = false; }
  void Update() override;

 private:
  Vec2 Centre() const;
  float input_ = 0;
  bool dragging_ = false;
  float dragDegrees_ = 0, lastAngle_ = 0;
};

class NEW_RAVIK_MobileButtons : public Component {
 public:
  static inline Zelto_Inputs mobileInputs;  // read by the input manager

  Ref<Button> gasButton, UzunFarButton, egzozButton, hornButton, gradualGasButton, gradualBrakeButton, brakeButton,
      leftButton, rightButton, handbrakeButton, NOSButton, NOSButtonSteeringWheel;
  bool useGradualThrottle = false, useGradualbrake = false;
  Ref<NEW_RAVIK_SteeringWheel> steeringWheel;
  // The steering stick, shown in the stick mode; the scene hands over its
  // horizontal axis (-1..1), since the stick is the on-foot kind.
  Ref<Object> joystick;
  std::function<float()> joystickHorizontal;
  float pedalRise = 4, pedalFall = 6;  // a tap of a plain pedal is a nudge (per second)

  // This frame's readings.
  float throttleInput = 0, brakeInput = 0, leftInput = 0, rightInput = 0, steeringWheelInput = 0, handbrakeInput = 0,
        boostInput = 0, gyroInput = 0, joystickInput = 0;
  bool uzunFarInput = false, egzozInput = false, hornInput = false, canUseNos = false;
  bool canUseEgzoz = false;  // the car backfires on the exhaust button: it shows only then

  // Shows the controls that the settings' mobile mode uses.
  void CheckMobileButtons();
  static float GetInput(const Button* b);     // 0 for a missing or hidden button
  static bool GetBoolInput(const Button* b);  // an active button being pressed

  void OnEnable() override;
  void OnDisable() override;
  void Start() override { CheckMobileButtons(); }
  void Update() override;

 private:
  void ShowModeControls(Zelto_Settings::MobileController mode);
  void PlaceBrake(bool atLeftButton);
  bool NosShownWrong(Zelto_Settings::MobileController mode) const;
  int shownMode_ = -1;  // the mode whose controls show
  Connection vehicleChanged_;
  float gas_ = 0, brake_ = 0;
  // The brake button's own place, recorded once: tilt steering moves it to the left arrow's.
  struct Place {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition;
  };
  Place orgBrakeButtonPos{};
  bool brakeRecorded_ = false, brakeMoved_ = false;
};

}  // namespace ravik
