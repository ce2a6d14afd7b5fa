// Choosing a cabin: its objects on and every other cabin's off, and the
// cabin's steering wheel, gear mode, hand IK, hood camera and screen wired
// into the car controller and the hub.
#include "game/modification/interior_variant.hpp"

#include "engine/anim/animation.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/ui/graphic.hpp"
#include "vehicle/core/dashboard_dials.hpp"
#include "game/modification/slot_mechanisms.hpp"
#include "vehicle/core/car_controller.hpp"

namespace ravik {

using M = NEW_RAVIK_Yeni_Modifiye_2;

Arac_Ic_Modifiye* M::CurrentInterior() {
  if (aracIcModifiyeID < 0 || aracIcModifiyeID >= static_cast<int>(aracIcModifiye.size())) return nullptr;
  return &aracIcModifiye[static_cast<size_t>(aracIcModifiyeID)];
}

void M::SelectAracIcModifiye(int value) {
  if (!slots::Accepts(aracIcModifiye, value, "SelectAracIcModifiye")) return;
  for (const Arac_Ic_Modifiye& v : aracIcModifiye) slots::SetActive(v.items, false);
  aracIcModifiyeID = value;
  const Arac_Ic_Modifiye& v = aracIcModifiye[static_cast<size_t>(value)];

  Zelto_CarControllerV3* car = _controller.get();
  if (!car) car = object().GetComponent<Zelto_CarControllerV3>();
  // controllType 0 drives with our car controller; the second kit and
  // motorbikes take none of this wiring.
  if (car && controllType == 0) {
    car->SteeringWheel = Ref<Object>();
    car->orgSteeringWheelRot = Quat(1, 0, 0, 0);
    car->AutomaticGear = v.otoGear;
    car->SteeringWheel = v.steerWheel;
    if (Object* w = v.steerWheel.get()) car->orgSteeringWheelRot = w->transform().localRotation();
    car->steeringWheelAngleMultiplier = v.steerMuliplier;
    car->EL1_SolSinyal_TWOBONE_IK = v.EL1_SolSinyal_TWOBONE_IK;
    car->EL2_SolSinyal_TWOBONE_IK = v.EL2_SolSinyal_TWOBONE_IK;
    car->EL2_SagEl_TWOBONE_IK = v.VitestwoBoneIK_EL2;
    car->EL1_SagEl_TWOBONE_IK = v.SagEltwoBoneIK_EL1;
    car->steeringWheelRotateAround = static_cast<RotateAround>(static_cast<int>(v.rotateType));
    // The cluster's dials point at this cabin's needles, bands and text.
    if (auto* dash = dynamic_cast<Zelto_DashboardObjects*>(zeltoVisual.get())) {
      if (v.rpmImage.get()) dash->rPMDial.filledImage = v.rpmImage;
      if (v.kmImage.get()) dash->speedDial.filledImage = v.kmImage;
      dash->rPMDial.multiplier = v.rpmSpeed;
      dash->speedDial.multiplier = v.kmSpeed;
      auto first = [](std::vector<Ref<Object>>& dials, const Ref<Object>& n) {
        if (!n.get()) return;
        if (dials.empty())
          dials.push_back(n);
        else
          dials.front() = n;
      };
      first(dash->speedDial.dials, v.km_Needle);
      first(dash->rPMDial.dials, v.rpm_Needle);
      // A new needle keeps its own rest.
      dash->speedDial.dialsOrgRotation.clear();
      dash->rPMDial.dialsOrgRotation.clear();
      if (auto* t = dynamic_cast<Text*>(v.speed_Text.get())) dash->speedDial.text = t;
    }
  }
  // The fuel and heat needles turn from their own rests, not from where
  // another cabin's reading left them; on both driving models.
  if (auto* dash = dynamic_cast<Zelto_DashboardObjects*>(zeltoVisual.get()); dash && controllType <= 1) {
    auto small = [](Zelto_DashboardObjects::FuelDial& d, const Ref<Object>& n, Quat rest, float speed) {
      if (!n.get()) return;
      d.dial = n;
      d.dialOrgRotation = rest;
      d.multiplier = speed;
    };
    small(dash->fuelDial, v.fuel_Needle, v.fuelNeedleRest, v.fuelSpeed);
    small(dash->heatDial, v.heat_Needle, v.heatNeedleRest, v.heatSpeed);
  }
  slots::SetActive(v.items, true);
  if (car && v.HoodCamera.get()) car->hoodCam = v.HoodCamera;
  if (car && radyoAnimator.get()) car->Radyoanimator = radyoAnimator;
  videoPlayer = v.player;
}

}  // namespace ravik
