/*
 * Turns the state of the on-screen controls into an input record. Step keeps steering, pedals and
 * handbrake between calls, so buttons build up while held and fall back on release, whereas
 * analogue values are taken over directly once bounded.
 */
#include "vehicle/input/mobile_steering.hpp"

#include <cmath>

namespace ravik {

namespace {
float Ramp(float v, bool pressed, float target, float rise, float fall, float dt) {
  return pressed ? MoveTowards(v, target, rise * dt) : MoveTowards(v, 0, fall * dt);
}
// A non-finite reading becomes 0, because a clamp alone may pass a NaN on.
float Checked(float v, float lo, float hi) { return std::isfinite(v) ? Clamp(v, lo, hi) : 0.f; }
}  // namespace

void MobileSteering::Step(const MobileControls& ui, Zelto_Settings::MobileController mode, const Zelto_Settings& s,
                          float tilt, float dt, Zelto_Inputs& out) {
  float rise = s.UIButtonSensitivity, fall = s.UIButtonGravity;
  using M = Zelto_Settings::MobileController;
  switch (mode) {
    case M::TouchScreen: {
      float target = (ui.rightPressed ? 1.f : 0.f) - (ui.leftPressed ? 1.f : 0.f);
      // Both arrows together cancel, and the steering then centres at the fall rate.
      steer_ = target != 0 ? MoveTowards(steer_, target, rise * dt) : MoveTowards(steer_, 0, fall * dt);
      break;
    }
    case M::Gyro:
      steer_ = Checked(tilt * s.gyroSensitivity, -1, 1);
      break;
    case M::SteeringWheel:
      steer_ = Checked(ui.steeringWheel, -1, 1);
      break;
    case M::Joystick:
      steer_ = Checked(ui.joystick, -1, 1);
      break;
  }
  // The gradual value is stored in gas_ too, so changing to the plain pedal ramps on from there
  // without a jump.
  gas_ = ui.useGradualThrottle ? Checked(ui.gradualGas, 0, 1) : Ramp(gas_, ui.gasPressed, 1, rise, fall, dt);
  brake_ = ui.useGradualBrake ? Checked(ui.gradualBrake, 0, 1) : Ramp(brake_, ui.brakePressed, 1, rise, fall, dt);
  handbrake_ = Ramp(handbrake_, ui.handbrakePressed, 1, rise * 2, fall * 2, dt);
  out.steerInput = steer_;
  out.throttleInput = gas_;
  out.brakeInput = brake_;
  out.handbrakeInput = handbrake_;
  out.boostInput = ui.nosPressed ? 1.f : 0.f;
  out.hornInput = ui.hornPressed;
  out.uzunFarInput = ui.uzunFarPressed;
  out.pressingEgzozInput = ui.egzozPressed;
}

}  // namespace ravik
