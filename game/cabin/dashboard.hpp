// NEW_RAVIK_DashboardInputs: the driving HUD's speed, gear and needles, read
// from the player's car each frame.
//
//   auto* dash = hud->AddComponent<NEW_RAVIK_DashboardInputs>();
//   dash->speedText = speed; dash->GearText = gear;   // texts of the HUD
//   dash->RPMNeedle = tachNeedle; dash->KMHNeedle = speedNeedle; dash->fuelNeedle = fuel;
//
// The gear shows the forward gear as 1, 2, ... in green, "R" in red, "N" in
// yellow and "P" in white. A needle turns clockwise from its parent's pose by
// the angle of its reading: the parent holds where zero is drawn.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class Text;
class Slider;
class Image;
class Dropdown;
class Zelto_CarControllerV3;

struct GearDisplay {
  std::string text;
  Color color;
};
// What the gear text says for a gear index (0 first), a direction (1, 0, -1),
// neutral and park.
GearDisplay ShowGear(int gear, int direction, bool neutral, bool park);

// Needle angles in degrees clockwise from zero.
float RpmNeedleDegrees(float rpm);                    // 1000 rpm is 33.3, between 25 and 280
float SpeedNeedleDegrees(float kmh);                  // 1.13 a km/h
float FuelNeedleDegrees(float tank, float capacity);  // a full tank is 270; no tank reads 0

class NEW_RAVIK_DashboardInputs : public Component {
 public:
  Ref<Zelto_CarControllerV3> vehicle;
  bool autoAssignVehicle = true;
  Ref<Object> RPMNeedle, KMHNeedle;
  Ref<Object> fuelGauge, fuelNeedle;                                           // shown while the car burns fuel
  float RPMNeedleRotation = 0, KMHNeedleRotation = 0, fuelNeedleRotation = 0;  // degrees, as last set
  float RPM = 0, KMH = 0;
  int direction = 1;
  float Gear = 0;
  bool changingGear = false, NGear = false, ABS = false, ESP = false, Park = false, Headlights = false,
       AmericanLights = false, FogLights = false, IcLights = false;
  int indicators = 0;  // the car's IndicatorsOn: 0 off, 1 right, 2 left, 3 all
  Ref<Text> speedText, GearText;
  float gearst = 0;

  void Update() override;
};

// NEW_RAVIK_UIDashboardDisplay: lights the HUD's lamp icons from what the
// dashboard inputs read, and lets the steering-mode choice be used only with
// the on-screen controls.
//
//   auto* d = hud->AddComponent<NEW_RAVIK_UIDashboardDisplay>();   // beside the inputs
//   d->Headlights = farIcon; d->leftIndicator = leftIcon; ...
class NEW_RAVIK_UIDashboardDisplay : public Component {
 public:
  enum class DisplayType { Full = 0, Customization = 1, TopButtonsOnly = 2, Off = 3 };
  Ref<NEW_RAVIK_DashboardInputs> inputs;  // of the same object, taken on first use
  DisplayType displayType = DisplayType::Full;
  Ref<Zelto_CarControllerV3> vehicle;
  bool autoAssignVehicle = true;
  Ref<Object> controllerButtons, gauges;  // shown only in the full display
  Ref<Image> Headlights, AmericanLights, FogLights, IcLights, hazardIndicator, leftIndicator, rightIndicator;
  Color color_On{1, 235.f / 255, 4.f / 255, 1};
  Color color_Off{1, 1, 1, 1};
  Ref<Dropdown> mobileControllersDropdown;

  void SetDisplayType(DisplayType t) { displayType = t; }
  void Start() override;
  void Update() override;
  void LateUpdate() override;
};

namespace KODLAR {

// A plain speed text and rev bar: what the clean view keeps of the HUD.
class arac_hiz : public Component {
 public:
  Ref<Zelto_CarControllerV3> vehicle;  // the player's car while empty
  Ref<Text> hizText;
  Ref<Slider> hizslider;  // takes the engine's rpm

  void Update() override;
};

}  // namespace KODLAR

// NEW_RAVIK_ArabaMotor: hides or shows a group of the car's buttons while the
// player drives a car, bound to two buttons (the HUD's clean view).
//
//   motor->arabaButonlarKapat = {switches, hideButton};   // ButonKapa hides these
//   motor->arabaButonlarAc = {showButton};                 // ButonAc shows these
class NEW_RAVIK_ArabaMotor : public Component {
 public:
  bool online = false;
  std::vector<Ref<Object>> arabaButonlarKapat, arabaButonlarAc;
  bool NEW_RAVIK_vehicle = false;  // the player sits in a car

  void ButonKapa();
  void ButonAc();

 private:
  void FindVehicle();
};

}  // namespace ravik
