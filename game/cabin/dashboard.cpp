/*
 * Reads the active car once a frame into plain fields, then drives needles, texts and warning
 * icons from them. NEW_RAVIK_DashboardInputs reads the car and turns the needles in Update;
 * NEW_RAVIK_UIDashboardDisplay colours the icons from its fields in LateUpdate, so they show the
 * same frame's values. When the car also carries the second driving model, speed, rpm, fuel and
 * gear come from that model. The remaining classes are a small speed and rpm readout and a pair of
 * button switches that act only while the car has a player.
 */
#include "game/cabin/dashboard.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/graphic.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"
#include "vehicle/core/settings.hpp"
#include "vehicle/pardo/vehicle_controller.hpp"

namespace ravik {

namespace {
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 235.f / 255, 4.f / 255, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr float kRpmPerDegree = 30, kRpmNeedleMin = 25, kRpmNeedleMax = 280;  // degrees
constexpr float kKmhNeedleScale = 1.13f;                                      // degrees per km/h
constexpr float kFuelNeedleFull = 270;                                        // degrees at a full tank
}  // namespace

// The gear counts from zero, so 0 shows "1". The order of the tests matters: park wins over
// reverse, and neutral wins over reverse as well. A negative gear with no park and no reverse
// falls through to "N".
GearDisplay ShowGear(int gear, int direction, bool neutral, bool park) {
  if (gear >= 0 && direction != -1 && !neutral && !park) return {Cat(gear + 1), kGreen};
  if (park) return {"P", kWhite};
  if (direction == -1) return neutral ? GearDisplay{"N", kYellow} : GearDisplay{"R", kRed};
  return {"N", kYellow};
}

// 3000 rpm gives 100 degrees. The needle rests at 25 degrees below 750 rpm and stops at 280 above
// 8400.
float RpmNeedleDegrees(float rpm) { return std::clamp(rpm / kRpmPerDegree, kRpmNeedleMin, kRpmNeedleMax); }

// Reversing reads like driving forward, and there is no upper stop: 100 km/h gives 113 degrees.
float SpeedNeedleDegrees(float kmh) { return std::fabs(kmh) * kKmhNeedleScale; }

float FuelNeedleDegrees(float tank, float capacity) {
  // Written as a negated test so that a NaN capacity is caught along with zero and negative ones.
  // Half a tank gives 135 degrees.
  if (!(capacity > 0) || !Finite(tank)) return 0;
  return std::clamp(tank / capacity, 0.f, 1.f) * kFuelNeedleFull;
}

namespace {
// Sets the needle's own z angle, keeping its x and y; its parent holds the zero.
void TurnNeedle(Ref<Object>& n, float degrees) {
  if (Object* o = n.get()) {
    Vec3 e = EulerAngles(o->transform().localRotation());
    o->transform().SetLocalRotation(Euler(e.x, e.y, -degrees));
  }
}
// Callers run this every frame, so SetActive is called only when the state really changes.
void ShowGauge(Ref<Object>& g, bool on) {
  if (Object* o = g.get(); o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void NEW_RAVIK_DashboardInputs::Update() {
  Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
  // The vehicle follows the scene's active car each frame and becomes empty when there is none.
  if (autoAssignVehicle) vehicle = sm ? sm->activePlayerVehicle.get() : nullptr;
  Zelto_CarControllerV3* car = vehicle.get();
  // Returning here freezes the fields, needles and texts at their last values; nothing is reset.
  if (!car || !car->canControl || car->externalController) return;
  RPM = car->engineRPM;
  KMH = car->speed;
  direction = car->direction;
  Gear = float(car->currentGear);
  changingGear = car->changingGear;
  NGear = car->NGear;
  ABS = car->ABSAct;
  ESP = car->ESPAct;
  // This lamp state comes from the handbrake, past a tenth of its travel; the "P" in the gear text
  // comes from isParkingMode instead.
  Park = car->handbrakeInput > 0.1f;
  Headlights = car->lowBeamHeadLightsOn;
  FogLights = car->FogLightOn;
  AmericanLights = car->americanParkOn == Zelto_CarControllerV3::AmericanParkOn::On;
  IcLights = car->GogusLightOn;
  indicators = int(car->indicatorsOn.get());
  gearst = Gear;
  float fuel = car->fuelTank, capacity = car->fuelTankCapacity;
  bool burnsFuel = car->fuelConsumptionRate > 0;
  // A vehicle of the second driving model shows its own speed and gear name.
  if (auto* heavy = car->object().GetComponent<Pardo::VehiclePhysics2::VehicleController>()) {
    // Only these readings are replaced. Lights, ABS, ESP and Park still come from the car
    // controller, and so do Gear and gearst.
    RPM = heavy->powertrain.rpm();
    KMH = heavy->SpeedKPH();
    fuel = heavy->powertrain.state.fuelTank;
    capacity = heavy->powertrain.tuning.fuelTankCapacity;
    burnsFuel = heavy->powertrain.tuning.fuelConsumptionRate > 0;
    const int g = heavy->powertrain.transmission.Gear();
    // In the default rounding mode nearbyint takes halves to the even number, so 62.5 shows 62,
    // where lround in the other branch would show 63.
    if (Text* t = speedText.get()) t->text = Cat(static_cast<int>(std::nearbyint(std::fabs(heavy->Speed() * 3.6f))));
    if (Text* t = GearText.get()) {
      t->text = heavy->powertrain.transmission.GearName();
      t->color = g == 0 ? kYellow : g < 0 ? kRed : kGreen;
    }
  } else {
    if (Text* t = speedText.get()) t->text = Cat(int(std::lround(std::fabs(KMH))));
    if (Text* t = GearText.get()) {
      GearDisplay g = ShowGear(car->currentGear, direction, NGear, car->isParkingMode);
      t->text = g.text;
      t->color = g.color;
    }
  }
  // A consumption rate of zero hides the gauge, though its needle is still turned below.
  ShowGauge(fuelGauge, burnsFuel);
  RPMNeedleRotation = RpmNeedleDegrees(RPM);
  KMHNeedleRotation = SpeedNeedleDegrees(KMH);
  fuelNeedleRotation = FuelNeedleDegrees(fuel, capacity);
  TurnNeedle(RPMNeedle, RPMNeedleRotation);
  TurnNeedle(KMHNeedle, KMHNeedleRotation);
  TurnNeedle(fuelNeedle, fuelNeedleRotation);
}

void NEW_RAVIK_UIDashboardDisplay::Start() {
  if (Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get(); sm && autoAssignVehicle)
    vehicle = sm->activePlayerVehicle.get();
}

void NEW_RAVIK_UIDashboardDisplay::Update() {
  if (Dropdown* d = mobileControllersDropdown.get()) {
    const Zelto_Settings& s = Zelto_Settings::InstanceOrDefaults();
    d->interactable = s.mobileControllerEnabled;
    // It shows the mode in use, also when a stored choice set it.
    if (d->value() != int(s.mobileController)) d->SetValue(int(s.mobileController), false);
  }
  // Any display type other than Full hides both the buttons and the gauges.
  const bool full = displayType == DisplayType::Full;
  ShowGauge(controllerButtons, full);
  ShowGauge(gauges, full);
}

void NEW_RAVIK_UIDashboardDisplay::LateUpdate() {
  if (!inputs.get()) inputs = object().GetComponent<NEW_RAVIK_DashboardInputs>();
  NEW_RAVIK_DashboardInputs* in = inputs.get();
  if (autoAssignVehicle)
    if (Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get()) vehicle = sm->activePlayerVehicle.get();
  // The vehicle is only checked for presence, since the values come from the inputs. Returning
  // leaves the icons in their last colours.
  if (!in || !in->enabled() || !vehicle.get()) return;
  auto lamp = [this](Ref<Image>& icon, bool on, Color lit) {
    if (Image* i = icon.get()) i->color = on ? lit : color_Off;
  };
  constexpr Color kLampGreen{0, 1, 0, 1};
  lamp(Headlights, in->Headlights, kLampGreen);
  lamp(FogLights, in->FogLights, kLampGreen);
  lamp(AmericanLights, in->AmericanLights, kYellow);
  lamp(IcLights, in->IcLights, kYellow);
  // Arrows: dim unless lit; the hazard lights its own icon and dims both arrows.
  constexpr Color kArrowOff{1, 1, 1, 0.35f}, kArrowOn{0.5f, 0.25f, 0, 0.55f};
  using IO = Zelto_CarControllerV3::IndicatorsOn;
  // The inputs carry the state as an int, cast back here; as it holds a single value, at most one
  // of the three icons is lit.
  const IO io = IO(in->indicators);
  auto arrow = [&](Ref<Image>& icon, bool on) {
    if (Image* i = icon.get()) i->color = on ? kArrowOn : kArrowOff;
  };
  arrow(rightIndicator, io == IO::Right);
  arrow(leftIndicator, io == IO::Left);
  arrow(hazardIndicator, io == IO::All);
}

namespace KODLAR {

void arac_hiz::Update() {
  // An assigned vehicle wins. Otherwise the active car is looked up each frame and not stored, so
  // the readout follows a change of car.
  Zelto_CarControllerV3* car = vehicle.get();
  if (!car)
    if (Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get()) car = sm->activePlayerVehicle.get();
  if (!car) return;
  float kmh = car->speed, rpm = car->engineRPM;
  if (auto* heavy = car->object().GetComponent<Pardo::VehiclePhysics2::VehicleController>()) {
    kmh = heavy->SpeedKPH();
    rpm = heavy->powertrain.rpm();
  }
  if (Text* t = hizText.get()) t->text = Cat(int(std::lround(std::fabs(kmh))));
  // The slider gets the plain rpm, not a share of a maximum, so its own range has to be in rpm.
  if (Slider* s = hizslider.get()) s->SetValue(rpm, false);
}

}  // namespace KODLAR

void NEW_RAVIK_ArabaMotor::FindVehicle() {
  // Only while the player drives: on foot or with no car the buttons stay as they are.
  Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
  Zelto_CarControllerV3* car = sm ? sm->activePlayerVehicle.get() : nullptr;
  // Only the answer is kept, not the car, so both button methods ask again on each call.
  NEW_RAVIK_vehicle = car && car->carPlayer.get();
}

// This list is separate from the one in ButonAc: an object switched off here comes back there only
// if it is in both.
void NEW_RAVIK_ArabaMotor::ButonKapa() {
  FindVehicle();
  if (!NEW_RAVIK_vehicle) return;
  for (Ref<Object>& o : arabaButonlarKapat)
    if (Object* x = o.get()) x->SetActive(false);
}

void NEW_RAVIK_ArabaMotor::ButonAc() {
  FindVehicle();
  if (!NEW_RAVIK_vehicle) return;
  for (Ref<Object>& o : arabaButonlarAc)
    if (Object* x = o.get()) x->SetActive(true);
}

}  // namespace ravik
