// CarLamp: what the car controller knows of one lamp of a car body: that it is
// there. The controller lists its lamps (AllLights); how a lamp follows the
// controller's light states is the game's (cabin::Zelto_Light builds on this).
#pragma once

#include "engine/core/component.hpp"

namespace ravik {

class CarLamp : public Component {};

}  // namespace ravik
