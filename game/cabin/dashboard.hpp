// NEW_RAVIK_DashboardInputs: the driving HUD's speed and gear, read from the
// player's car each frame.
//
//   auto* dash = hud->AddComponent<NEW_RAVIK_DashboardInputs>();
//   dash->speedText = speed; dash->GearText = gear;   // texts of the HUD
//
// The gear shows the forward gear as 1, 2, ... in green, "R" in red, "N" in
// yellow and "P" in white.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class Text;
class Zelto_CarControllerV3;

struct GearDisplay {
  std::string text;
  Color color;
};
// What the gear text says for a gear index (0 first), a direction (1, 0, -1),
// neutral and park.
GearDisplay ShowGear(int gear, int direction, bool neutral, bool park);

class NEW_RAVIK_DashboardInputs : public Component {
 public:
  Ref<Zelto_CarControllerV3> vehicle;
  bool autoAssignVehicle = true;
  Ref<Object> RPMNeedle, KMHNeedle;
  float RPM = 0, KMH = 0;
  int direction = 1;
  float Gear = 0;
  bool changingGear = false, NGear = false, ABS = false, ESP = false, Park = false, Headlights = false,
       FogLights = false;
  Ref<Text> speedText, GearText;
  float gearst = 0;

  void Update() override;
};

}  // namespace ravik
