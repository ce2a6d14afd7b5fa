// The on-screen driving controls as the car reads them: arrows, tilt, a
// steering wheel or a stick for steering, and plain or gradual pedals.
//
//   MobileControls ui;                 // the on-screen controls write it
//   ui.rightPressed = true;
//   MobileSteering steering;
//   steering.Step(ui, Zelto_Settings::MobileController::TouchScreen, settings, tilt, dt, record);
//
// Arrows and plain pedals rise towards full at the settings' button
// sensitivity and fall back at its gravity, so a tap is a nudge; a gradual
// pedal, the wheel and the stick are read as they stand; tilt is the
// device's lean times the gyro sensitivity.
#pragma once

#include "vehicle/core/inputs.hpp"
#include "vehicle/core/settings.hpp"

namespace ravik {

struct MobileControls {
  bool gasPressed = false, brakePressed = false, handbrakePressed = false;
  bool leftPressed = false, rightPressed = false;
  bool nosPressed = false, hornPressed = false, uzunFarPressed = false, egzozPressed = false;
  float steeringWheel = 0;  // -1..1, the on-screen wheel's turn
  float joystick = 0;       // -1..1
  bool useGradualThrottle = false, useGradualBrake = false;
  float gradualGas = 0, gradualBrake = 0;  // 0..1, the gradual pedals' travel
};

class MobileSteering {
 public:
  // Writes the mobile part of `out` (not the clutch) for this frame.
  void Step(const MobileControls& ui, Zelto_Settings::MobileController mode, const Zelto_Settings& settings, float tilt,
            float dt, Zelto_Inputs& out);

 private:
  float steer_ = 0, gas_ = 0, brake_ = 0, handbrake_ = 0;
};

}  // namespace ravik
