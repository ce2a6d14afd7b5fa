/*
 * Reads the car controller once a frame and turns its values into needle rotations, band fills and
 * texts. Fuel and heat needles have their rest recorded in Awake, while TurnDial records that of
 * the engine-speed and speed needles on first use. Each turn is computed from the rest rotation
 * and not from the current one, so errors do not add up over frames.
 */
#include "vehicle/core/dashboard_dials.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/graphic.hpp"

namespace ravik {

namespace {
Vec3 Axis(RotateAround a) { return a == RotateAround::X ? Vec3Right : a == RotateAround::Y ? Vec3Up : Vec3Forward; }
}  // namespace

void Zelto_DashboardObjects::Awake() {
  Record(fuelDial);
  Record(heatDial);
}

void Zelto_DashboardObjects::Record(FuelDial& d) {
  if (Object* o = d.dial.get()) d.dialOrgRotation = o->transform().localRotation();
}

Zelto_CarControllerV3* Zelto_DashboardObjects::CarController() {
  // Looked up again whenever the reference is empty, so it also recovers after the controller is
  // replaced.
  if (!carController.get()) carController = object().GetComponentInParent<Zelto_CarControllerV3>();
  return carController.get();
}

void Zelto_DashboardObjects::TurnDial(RPMDial& d, float v, bool rpm) {
  // The first needle stands for the whole dial: without it, band and text are left as they are
  // too.
  if (d.dials.empty() || !d.dials.front().get()) return;
  if (d.dialsOrgRotation.empty()) d.dialsOrgRotation.push_back(d.dials.front()->transform().localRotation());
  const Vec3 axis = Axis(d.rotateAround);
  for (size_t i = 0; i < d.dials.size(); ++i) {
    Object* n = d.dials[i].get();
    // A further needle with no rest of its own rests as the first one does.
    if (!n) continue;
    const Quat rest = i < d.dialsOrgRotation.size() ? d.dialsOrgRotation[i] : d.dialsOrgRotation.front();
    n->transform().SetLocalRotation(rest * AngleAxis(-v * d.multiplier, axis));
  }
  // The engine-speed band follows the value and the speed band the needle's angle: 7000 rpm fills
  // half, and so do 170 degrees, which is 170 km/h at a multiplier of 1.
  if (Image* img = d.filledImage.get())
    img->fillAmount = rpm ? Clamp01(v / kRpmFull) : std::min(1.f, std::fabs(v * d.multiplier) / kSpeedFull);
  if (Text* t = d.text.get()) t->text = Cat(static_cast<int>(std::lround(v)));
}

void Zelto_DashboardObjects::TurnOne(FuelDial& d, float v) {
  Object* n = d.dial.get();
  if (!n) return;
  n->transform().SetLocalRotation(d.dialOrgRotation * AngleAxis(-v * d.multiplier, Axis(d.rotateAround)));
  if (Text* t = d.text.get()) t->text = Cat(static_cast<int>(std::lround(v)));
}

void Zelto_DashboardObjects::Update() {
  Zelto_CarControllerV3* car = CarController();
  const bool rpmNeedle = !rPMDial.dials.empty() && rPMDial.dials.front().get();
  const bool speedNeedle = !speedDial.dials.empty() && speedDial.dials.front().get();
  if (!car) return;
  // On a car of the second driving model the controller's gate is off, and
  // that model's own gauges turn the engine-speed and speed needles.
  if (car->Vehicle && (rpmNeedle || speedNeedle)) {
    if (rpmNeedle) TurnDial(rPMDial, car->engineRPM, true);
    if (speedNeedle) TurnDial(speedDial, std::fabs(car->speed), false);
    if (Text* t = speedDial.text.get()) t->object().SetActive(car->engineRunning);
  }
  // These are local copies, so secondModelReadings can replace them without touching the
  // controller; values it leaves alone show the controller's own.
  float tank = car->fuelTank, heat = car->engineHeat;
  if (!car->Vehicle && secondModelReadings) secondModelReadings(tank, heat);
  TurnOne(fuelDial, tank);
  TurnOne(heatDial, heat);
}

}  // namespace ravik
