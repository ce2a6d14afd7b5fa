// CarLamp: what the car controller knows of one lamp of a car body: that it is
// there. The controller lists its lamps (AllLights); how a lamp follows the
// controller's light states is the game's (cabin::Zelto_Light builds on this).
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class CarLamp : public Component {
 public:
  // A low-beam headlight (the tuning panel's headlight colour reaches these).
  virtual bool IsHeadlight() const { return false; }
  virtual void SetLightColor(Color) {}
  virtual Color LightColor() const { return Color::White(); }
};

}  // namespace ravik
