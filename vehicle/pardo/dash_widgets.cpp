#include "vehicle/pardo/dash_widgets.hpp"

#include <cmath>

namespace ravik::Pardo::VehiclePhysics2::VehicleGUI {

void AnalogGauge::SetValue(float v) {
  if (!std::isfinite(v)) v = 0;
  _currentValue = Clamp(v, 0, maxValue > 0 ? maxValue : 0);
}

}  // namespace ravik::Pardo::VehiclePhysics2::VehicleGUI
