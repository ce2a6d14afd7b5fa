#include "game/cabin/dashboard.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/graphic.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"
#include "vehicle/pardo/vehicle_controller.hpp"

namespace ravik {

namespace {
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 235.f / 255, 4.f / 255, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr float kRpmPerDegree = 30, kRpmNeedleMin = 25, kRpmNeedleMax = 280;  // degrees
constexpr float kKmhNeedleScale = 1.13f;                                      // degrees per km/h
}  // namespace

GearDisplay ShowGear(int gear, int direction, bool neutral, bool park) {
  if (gear >= 0 && direction != -1 && !neutral && !park) return {Cat(gear + 1), kGreen};
  if (park) return {"P", kWhite};
  if (direction == -1) return neutral ? GearDisplay{"N", kYellow} : GearDisplay{"R", kRed};
  return {"N", kYellow};
}

void NEW_RAVIK_DashboardInputs::Update() {
  Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
  if (autoAssignVehicle) vehicle = sm ? sm->activePlayerVehicle.get() : nullptr;
  Zelto_CarControllerV3* car = vehicle.get();
  if (!car || !car->canControl || car->externalController) return;
  RPM = car->engineRPM;
  KMH = car->speed;
  direction = car->direction;
  Gear = float(car->currentGear);
  changingGear = car->changingGear;
  NGear = car->NGear;
  ABS = car->ABSAct;
  ESP = car->ESPAct;
  Park = car->handbrakeInput > 0.1f;
  Headlights = car->lowBeamHeadLightsOn;
  FogLights = car->FogLightOn;
  gearst = Gear;
  // A vehicle of the second driving model shows its own speed and gear name.
  if (auto* heavy = car->object().GetComponent<Pardo::VehiclePhysics2::VehicleController>()) {
    RPM = heavy->powertrain.rpm();
    KMH = heavy->SpeedKPH();
    const int g = heavy->powertrain.transmission.Gear();
    if (Text* t = speedText.get()) t->text = Cat(static_cast<int>(std::nearbyint(std::fabs(heavy->Speed() * 3.6f))));
    if (Text* t = GearText.get()) {
      t->text = heavy->powertrain.transmission.GearName();
      t->color = g == 0 ? kYellow : g < 0 ? kRed : kGreen;
    }
    return;
  }
  if (Text* t = speedText.get()) t->text = Cat(int(std::lround(std::fabs(KMH))));
  if (Text* t = GearText.get()) {
    GearDisplay g = ShowGear(car->currentGear, direction, NGear, car->isParkingMode);
    t->text = g.text;
    t->color = g.color;
  }
  auto needle = [](Ref<Object>& n, float degrees) {
    if (Object* o = n.get()) {
      Vec3 e = EulerAngles(o->transform().localRotation());
      o->transform().SetLocalRotation(Euler(e.x, e.y, -degrees));
    }
  };
  needle(RPMNeedle, std::clamp(RPM / kRpmPerDegree, kRpmNeedleMin, kRpmNeedleMax));
  needle(KMHNeedle, std::fabs(KMH) * kKmhNeedleScale);
}

}  // namespace ravik
