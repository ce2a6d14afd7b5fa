// The car controller's light actions and the indicator self-cancel.
#include "vehicle/core/car_controller.hpp"

namespace ravik {

namespace {
constexpr float kCancelOtherWay = 0.25f;  // steering this far the other way cancels at once
constexpr float kPeak = 0.3f;             // a real turn in the indicated direction
constexpr float kBackStraight = 0.1f;     // and back to nearly straight: cancel
}  // namespace

void Zelto_CarControllerV3::IndicatorSelfCancel() {
  IndicatorsOn on = indicatorsOn;
  float steer = steerInput;
  auto cancel = [&](bool& latch) {
    indicatorsOn.Store(IndicatorsOn::Off);
    OnIndicdatorChanged(IndicatorsOn::Off);
    latch = false;
  };
  if (on == IndicatorsOn::Left) {
    if (steer > kCancelOtherWay)
      cancel(leftPeakReached);
    else if (steer < -kPeak)
      leftPeakReached = true;
    else if (steer > -kBackStraight && leftPeakReached)
      cancel(leftPeakReached);
  } else if (on == IndicatorsOn::Right) {
    if (steer < -kCancelOtherWay)
      cancel(rightPeakReached);
    else if (steer > kPeak)
      rightPeakReached = true;
    else if (steer < kBackStraight && rightPeakReached)
      cancel(rightPeakReached);
  }
}

void Zelto_CarControllerV3::ToggleLowBeam() {
  if (!Vehicle || !canControl || externalController) return;
  lowBeamHeadLightsOn = !lowBeamHeadLightsOn;
}

void Zelto_CarControllerV3::IndicatorAction(IndicatorsOn which) {
  if (!Vehicle || !canControl || externalController) return;
  IndicatorsOn next = indicatorsOn == which ? IndicatorsOn::Off : which;
  // The action raises even when the value stays (pressing Off twice).
  indicatorsOn.Store(next);
  OnIndicdatorChanged(next);
  if (next != IndicatorsOn::Off) indicatorTimer = 0;
}

}  // namespace ravik
