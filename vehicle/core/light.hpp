// Zelto_Light: one lamp of a car body. The car controller lists its lamps
// (AllLights); the lamps' behaviour, which follows the controller's light
// states, is the game's and builds on this.
#pragma once

#include "engine/core/component.hpp"

namespace ravik {

class Zelto_Light : public Component {
 public:
  enum class LightType { HeadLight, BrakeLight, ReverseLight, Indicator, ParkLight, FogLight, Interior, Other };
  LightType lightType = LightType::HeadLight;
};

}  // namespace ravik
