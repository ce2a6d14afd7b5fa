// NEW_RAVIK_CustomizerExample: the garage's tuning panel. Each handler is
// bound to one control and forwards its value to one Zelto_Customization
// operation for the car on show; the operations keep every value inside
// the ranges the physics can carry, so a value typed or dragged past a
// limit lands on the limit.
//
//   panel->SetMaximumSpeedByInputField(field);   // "1000" sets 400 and shows "400"
//   panel->SaveStats();                          // the copy keeps its tuning
//
// Number fields are read the same whatever the machine's language ("12.5",
// never "12,5"), and text that is not a finite number gives the field's
// default.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class Object;
class InputField;
class Zelto_CarControllerV3;

class NEW_RAVIK_CustomizerExample : public Component {
 public:
  static constexpr float kStartDelay = 4;  // s before the stored drivetrain is shown
  static constexpr float kDefaultSpeed = 200, kDefaultTorque = 2000, kDefaultBrake = 2000;

  Ref<Object> fwdObje, rwdObje, awdObje;  // the drivetrain markers

  void Start() override;

  void SetDriveTrainModeByDropdown(int index);
  void SetFrontScalesBySlider(float v);
  void SetRearScalesBySlider(float v);
  void SetFrontCambersBySlider(float v);
  void SetRearCambersBySlider(float v);
  void SetFrontOffsetBySlider(float v);
  void SetRearOffsetsBySlider(float v);
  void SetFrontSuspensionTargetsBySlider(float v);
  void SetRearSuspensionTargetsBySlider(float v);
  void SetAllSuspensionTargetsByButton(float v);
  void SetFrontSuspensionDistancesBySlider(float v);
  void SetRearSuspensionDistancesBySlider(float v);
  void SetFrontSuspensionsSpringForceBySlider(float v);
  void SetRearSuspensionsSpringForceBySlider(float v);
  void SetFrontSuspensionsSpringDamperBySlider(float v);
  void SetRearSuspensionsSpringDamperBySlider(float v);
  void SetGearShiftingThresholdBySlider(float v);
  void SetClutchThresholdBySlider(float v);
  void SetCounterSteeringByToggle(bool on);
  void SetSteeringLimitByToggle(bool on);
  void SetNOSByToggle(bool on);
  void SetExhaustFlameByToggle(bool on);
  void SetRevLimiterByToggle(bool on);
  void SetESP(bool on);
  void SetABS(bool on);
  void SetTCS(bool on);
  void SetSH(bool on);
  void SetTransmission(bool automatic);
  void SetSHStrength(float v);
  void SetMaximumSpeedByInputField(InputField* field);
  void SetMaximumTorqueByInputField(InputField* field);
  void SetMaximumBrakeByInputField(InputField* field);
  void SetFrontSuspensionsSpringDamper(float v) { SetFrontSuspensionsSpringDamperBySlider(v); }
  void SetTurboByToggle(bool) {}  // the turbo is the car model's, not the panel's
  void RepairCar();
  // The tuning record, with the headlight colour and the wheel shown.
  void SaveStats();
  // Back to the copy's stored headlight colour and wheel (on opening the
  // panel, and leaving it unsaved).
  void RestoreLooks();
  void BackButton() {}

  // The show effects: smoke and flame previews, the smoke's, the
  // headlights' and the glass's colours, and a wheel model from `wheelModels`
  // (entry 0, or any empty entry, is the car's own wheel).
  void TogglePreviewSmokeByToggle(bool on);
  void TogglePreviewExhaustFlameByToggle(bool on);
  void SetSmokeColorByColorPicker(Color c);
  void SetHeadlightColorByColorPicker(Color c);
  void SetcamColorByColorPicker(Color c);
  void ChangeWheelsBySlider(float v);
  std::vector<Ref<Object>> wheelModels;
  int wheelModel = 0;                     // the entry shown
  Color headlightColor = Color::White();  // the colour last given to the headlights

  // A number in the game's own format, or `defaultValue` for anything that
  // is not a finite number.
  static float StringToFloat(const std::string& text, float defaultValue);

 private:
  Zelto_CarControllerV3* Car() const;
};

}  // namespace ravik
