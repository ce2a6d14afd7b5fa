// Arac_Ic_Modifiye: one interior variant of a car, a whole cabin (objects,
// steering wheel, gear mode, hand IK targets, gauges, interior light, hood
// camera point and limits, window opener, start delay, video screen). The
// slot model lists them in `aracIcModifiye`; the chosen one is at
// `aracIcModifiyeID`, and cabin components read it there when they need it
// (`model.CurrentInterior()`), holding no copy.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/modification/slot_model.hpp"

namespace ravik {

class Light;
class Image;
class Animator;
class TwoBoneIK;

struct Arac_Ic_Modifiye {
  enum class RotateType { x = 0, y = 1, z = 2 };
  enum class Pardo_SteerType { steer1 = 0, steer2 = 1, steer3 = 2 };

  float startDelay = 1.8f;         // s, the engine-start delay of an automatic cabin
  Ref<Component> player;           // the cabin's video screen
  std::vector<Ref<Object>> items;  // shown only while this cabin is chosen
  bool otoGear = false;            // automatic gearbox
  Ref<Object> steerWheel;
  float steerMuliplier = -9;  // wheel turn per steering angle
  Ref<Object> kornaPos_EL1, originalPos_EL1, kornaPos_EL2, originalPos_EL2;
  Ref<Object> Suren_El1, Suren_El2;
  Ref<TwoBoneIK> twoBoneIK_EL1, twoBoneIK_EL2, VitestwoBoneIK_EL2, SagEltwoBoneIK_EL1;
  Ref<TwoBoneIK> EL1_SolSinyal_TWOBONE_IK, EL2_SolSinyal_TWOBONE_IK;
  Ref<Object> El1_sinyalOrjinalKonum, originalSag_EL2_Konum;
  Ref<Animator> steerAnim_EL1, steerAnim_EL2;
  RotateType rotateType = RotateType::x;
  Pardo_SteerType pardo_SteerType = Pardo_SteerType::steer1;
  Ref<Light> icLight;               // tinted by the dashboard look
  Renderers gostergeUI_Image;       // gauge faces, tinted by the dashboard look
  float kmSpeed = 0, rpmSpeed = 0;  // dial multipliers
  Ref<Image> kmImage, rpmImage;     // filled speed and rpm bands
  Renderers ledMesh;                // dashboard LEDs and their material slots
  std::vector<int> ledIndex;
  float cameraMax_Height = 0, cameraMin_Height = 0, cameraMax_Horizontal = 0, cameraMin_Horizontal = 0;
  Ref<Object> HoodCamera;  // the cockpit camera point
  Ref<Object> km_Needle, rpm_Needle;
  // The small fuel and heat gauges of this cabin's cluster: each needle, the
  // rest the content gave it, and its degrees per litre and per degree C.
  Ref<Object> fuel_Needle, heat_Needle;
  Quat fuelNeedleRest{1, 0, 0, 0}, heatNeedleRest{1, 0, 0, 0};
  float fuelSpeed = 0, heatSpeed = 0;
  std::vector<Ref<Component>> pardoGauges;  // this cabin's gauges on the second driving model
  Ref<Component> speed_Text, rpmText;
  Ref<Component> OnSolCamAcma;  // front-left window opener
};

}  // namespace ravik
