/*
 * Turns the tuning panel's control events into Zelto_Customization calls on the active player car,
 * which is looked up again for each event. Most handlers pass their value straight on; some clamp
 * it first, and the number fields also read the result back into the text. The drivetrain choice
 * has its own key in the preference store and is replayed shortly after start. Headlight colour
 * and wheel entry are kept in the panel, because SaveStats writes them and RestoreLooks reads them
 * back.
 */
#include "game/modification/tuning.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/input_field.hpp"
#include "game/modification/active_car.hpp"
#include "game/modification/color_picker.hpp"
#include "game/modification/garage_controls.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/customization.hpp"

namespace ravik {
namespace {
constexpr const char* kSaveDriveTrain = "SaveDriveTrain";  // one for every car: the last choice in the panel
// Index 1 is RWD in the order used by SetDriveTrainModeByDropdown.
constexpr int kDefaultDriveTrain = 1;
namespace ZC = Zelto_Customization;
}  // namespace

// Checks only that the text is a finite number, not its range: "abc" with a default of 200 gives
// 200, while "-50" gives -50 and is left for the operation to limit.
float NEW_RAVIK_CustomizerExample::StringToFloat(const std::string& text, float defaultValue) {
  float v = 0;
  // The parser may accept text that yields NaN or infinity, hence the second test.
  if (!ParseFloat(text, v) || !std::isfinite(v)) return defaultValue;
  return v;
}

// Nothing is cached, so a change of car takes effect at the next control event. The result is null
// when there is no active car or it has no controller; code that reads from the car must check for
// that.
Zelto_CarControllerV3* NEW_RAVIK_CustomizerExample::Car() const {
  Object* car = ActivePlayerCar();
  return car ? car->GetComponent<Zelto_CarControllerV3>() : nullptr;
}

void NEW_RAVIK_CustomizerExample::Start() {
  Invoke("LoadDriveTrain", kStartDelay, [this] {
    // Tested when the delayed call runs, not when it is scheduled. Without the AWD marker the
    // stored drivetrain is not applied at all.
    if (!awdObje.get()) return;
    PrefStore* p = PrefStore::Current();
    SetDriveTrainModeByDropdown(p ? p->GetInt(kSaveDriveTrain, kDefaultDriveTrain) : kDefaultDriveTrain);
  });
}

// The index picks from two parallel arrays, so modes and markers must keep the same order: 0 is
// FWD, 1 is RWD, 2 is AWD. Choosing 2 sets AWD, shows awdObje and hides the other two.
void NEW_RAVIK_CustomizerExample::SetDriveTrainModeByDropdown(int index) {
  if (index >= 0 && index <= 2) {
    const WheelType modes[3] = {WheelType::FWD, WheelType::RWD, WheelType::AWD};
    ZC::SetDrivetrainMode(Car(), modes[index]);
    Object* marks[3] = {fwdObje.get(), rwdObje.get(), awdObje.get()};
    for (int i = 0; i < 3; ++i)
      if (marks[i]) marks[i]->SetActive(i == index);
  }
  // The delayed call in Start comes through here as well and writes back the value it has just
  // read.
  if (PrefStore* p = PrefStore::Current()) p->SetInt(kSaveDriveTrain, index);
}

// This handler and the ones like it hold no state and pass the value on unchanged, so a new limit
// for them belongs in the operation.
void NEW_RAVIK_CustomizerExample::SetFrontScalesBySlider(float v) { ZC::SetFrontScales(Car(), v); }
void NEW_RAVIK_CustomizerExample::SetRearScalesBySlider(float v) { ZC::SetRearScales(Car(), v); }
void NEW_RAVIK_CustomizerExample::SetFrontCambersBySlider(float v) { ZC::SetFrontCambers(Car(), v); }
void NEW_RAVIK_CustomizerExample::SetRearCambersBySlider(float v) { ZC::SetRearCambers(Car(), v); }
void NEW_RAVIK_CustomizerExample::SetFrontOffsetBySlider(float v) { ZC::SetFrontOffset(Car(), v); }
void NEW_RAVIK_CustomizerExample::SetRearOffsetsBySlider(float v) { ZC::SetRearOffset(Car(), v); }
void NEW_RAVIK_CustomizerExample::SetFrontSuspensionTargetsBySlider(float v) {
  ZC::SetFrontSuspensionsTargetPos(Car(), v);
}
void NEW_RAVIK_CustomizerExample::SetRearSuspensionTargetsBySlider(float v) {
  ZC::SetRearSuspensionsTargetPos(Car(), v);
}
void NEW_RAVIK_CustomizerExample::SetAllSuspensionTargetsByButton(float v) { ZC::SetAllSuspensionsTargetPos(Car(), v); }
void NEW_RAVIK_CustomizerExample::SetFrontSuspensionDistancesBySlider(float v) {
  ZC::SetFrontSuspensionsDistances(Car(), v);
}
void NEW_RAVIK_CustomizerExample::SetRearSuspensionDistancesBySlider(float v) {
  ZC::SetRearSuspensionsDistances(Car(), v);
}
void NEW_RAVIK_CustomizerExample::SetFrontSuspensionsSpringForceBySlider(float v) {
  // The bounds are Zelto_Customization's own constants, which keeps the panel's limits in step
  // with that module. A value below kMinSpringForce becomes kMinSpringForce, and one above
  // kMaxSpringForce becomes kMaxSpringForce.
  ZC::SetFrontSuspensionsSpringForce(Car(), std::clamp(v, ZC::kMinSpringForce, ZC::kMaxSpringForce));
}
void NEW_RAVIK_CustomizerExample::SetRearSuspensionsSpringForceBySlider(float v) {
  ZC::SetRearSuspensionsSpringForce(Car(), std::clamp(v, ZC::kMinSpringForce, ZC::kMaxSpringForce));
}
void NEW_RAVIK_CustomizerExample::SetFrontSuspensionsSpringDamperBySlider(float v) {
  ZC::SetFrontSuspensionsSpringDamper(Car(), v);
}
void NEW_RAVIK_CustomizerExample::SetRearSuspensionsSpringDamperBySlider(float v) {
  ZC::SetRearSuspensionsSpringDamper(Car(), std::clamp(v, ZC::kMinDamper, ZC::kMaxDamper));
}
void NEW_RAVIK_CustomizerExample::SetGearShiftingThresholdBySlider(float v) {
  ZC::SetGearShiftingThreshold(Car(), std::clamp(v, ZC::kMinShiftThreshold, ZC::kMaxShiftThreshold));
}
void NEW_RAVIK_CustomizerExample::SetClutchThresholdBySlider(float v) {
  ZC::SetClutchThreshold(Car(), std::clamp(v, ZC::kMinClutch, ZC::kMaxClutch));
}
void NEW_RAVIK_CustomizerExample::SetCounterSteeringByToggle(bool on) { ZC::SetCounterSteering(Car(), on); }
void NEW_RAVIK_CustomizerExample::SetSteeringLimitByToggle(bool on) { ZC::SetSteeringLimit(Car(), on); }
void NEW_RAVIK_CustomizerExample::SetNOSByToggle(bool on) { ZC::SetNOS(Car(), on); }
void NEW_RAVIK_CustomizerExample::SetExhaustFlameByToggle(bool on) { ZC::SetUseExhaustFlame(Car(), on); }
void NEW_RAVIK_CustomizerExample::SetRevLimiterByToggle(bool on) { ZC::SetRevLimiter(Car(), on); }
void NEW_RAVIK_CustomizerExample::SetESP(bool on) { ZC::SetESP(Car(), on); }
void NEW_RAVIK_CustomizerExample::SetABS(bool on) { ZC::SetABS(Car(), on); }
void NEW_RAVIK_CustomizerExample::SetTCS(bool on) { ZC::SetTCS(Car(), on); }
void NEW_RAVIK_CustomizerExample::SetSH(bool on) { ZC::SetSH(Car(), on); }
void NEW_RAVIK_CustomizerExample::SetTransmission(bool automatic) { ZC::SetTransmission(Car(), automatic); }
void NEW_RAVIK_CustomizerExample::SetSHStrength(float v) { ZC::SetSHStrength(Car(), v); }

namespace {
// Parse, set, then show what the car really took.
template <class Set, class Get>
void NumberField(InputField* f, float fallback, Zelto_CarControllerV3* car, Set set, Get get) {
  // Without a field there is no text to read, so the car is left alone.
  if (!f) return;
  set(car, NEW_RAVIK_CustomizerExample::StringToFloat(f->text(), fallback));
  // Shows the controller's value rather than the typed one, so a limited or defaulted entry
  // corrects itself on screen. With no car the typed text stays.
  if (car) f->SetText(NumberText(get(*car)));
}
}  // namespace

void NEW_RAVIK_CustomizerExample::SetMaximumSpeedByInputField(InputField* f) {
  // The getter has to read the same quantity that the setter changes, or the field would show an
  // unrelated number after each entry.
  NumberField(f, kDefaultSpeed, Car(), ZC::SetMaximumSpeed, [](Zelto_CarControllerV3& c) { return c.maxspeed; });
}
void NEW_RAVIK_CustomizerExample::SetMaximumTorqueByInputField(InputField* f) {
  NumberField(f, kDefaultTorque, Car(), ZC::SetMaximumTorque,
              [](Zelto_CarControllerV3& c) { return c.maxEngineTorque; });
}
void NEW_RAVIK_CustomizerExample::SetMaximumBrakeByInputField(InputField* f) {
  NumberField(f, kDefaultBrake, Car(), ZC::SetMaximumBrake, [](Zelto_CarControllerV3& c) { return c.brakeTorque; });
}
void NEW_RAVIK_CustomizerExample::TogglePreviewSmokeByToggle(bool on) { ZC::SetSmokeParticle(Car(), on); }
// Calls SetExhaustFlame, while SetExhaustFlameByToggle calls SetUseExhaustFlame: two separate
// operations, not to be swapped.
void NEW_RAVIK_CustomizerExample::TogglePreviewExhaustFlameByToggle(bool on) { ZC::SetExhaustFlame(Car(), on); }
void NEW_RAVIK_CustomizerExample::SetSmokeColorByColorPicker(Color c) { ZC::SetSmokeColor(Car(), 0, c); }
void NEW_RAVIK_CustomizerExample::SetHeadlightColorByColorPicker(Color c) {
  // Remembered even when there is no car, since SaveStats takes the colour from this field and not
  // from the lamps.
  headlightColor = c;
  ZC::SetHeadlightsColor(Car(), c);
}
void NEW_RAVIK_CustomizerExample::SetcamColorByColorPicker(Color c) {
  Zelto_CarControllerV3* car = Car();
  ZC::SetcamColor(car, c);
  // The glass tint is the paint's glass channel: its picker is what the
  // channel takes its colour from, so the tint shows and saves with the paint.
  GarageControls* g = GarageControls::Current();
  if (!car || !g) return;
  // Only red, green and blue come from the chosen colour. The picker's own alpha is passed back
  // in, so changing the tint does not alter how transparent the glass is.
  if (NEW_RAVIK_PaintPicker* glass = g->Campicker.get()) glass->SetColor(Color(c.r, c.g, c.b, glass->alpha));
}
void NEW_RAVIK_CustomizerExample::ChangeWheelsBySlider(float v) {
  if (!std::isfinite(v)) return;
  // The cast drops the fraction, so a slider at 2.9 selects entry 2. With four models, 4 or -1
  // falls back to entry 0.
  int n = static_cast<int>(v);
  if (n < 0 || n >= static_cast<int>(wheelModels.size())) n = 0;
  wheelModel = n;
  // The size is tested again because entry 0 does not exist in an empty list; null is passed then,
  // as it is for an empty entry.
  ZC::ChangeWheels(
      Car(), n < static_cast<int>(wheelModels.size()) ? wheelModels[static_cast<size_t>(n)].get() : nullptr, true);
}
void NEW_RAVIK_CustomizerExample::RepairCar() { ZC::Repair(Car()); }
// Writes two records: the tuning read from the car, and the looks taken from this panel's fields.
// The fields must therefore match what is shown before this is called.
void NEW_RAVIK_CustomizerExample::SaveStats() {
  ZC::SaveStats(Car());
  ZC::SaveLooks(Car(), {headlightColor, wheelModel});
}
void NEW_RAVIK_CustomizerExample::RestoreLooks() {
  Zelto_CarControllerV3* car = Car();
  // Returns before the fields are touched, so with no car the panel keeps its current colour and
  // wheel.
  if (!car) return;
  const ZC::Looks stored = ZC::StoredLooks(car);
  headlightColor = stored.headlight;
  ZC::TintHeadlights(car, stored.headlight);
  // Goes through the slider handler so that a stored wheel gets the same range check: an index
  // beyond the current list shows entry 0, and wheelModel is updated to match.
  ChangeWheelsBySlider(static_cast<float>(stored.wheel));
}

}  // namespace ravik
