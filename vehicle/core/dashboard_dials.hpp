// Zelto_DashboardObjects: the instrument cluster's dials. It turns the
// engine-speed, speed, fuel and heat needles every frame, fills the gauge
// bands and writes the value texts.
//
//   auto* dials = car->AddComponent<Zelto_DashboardObjects>();
//   dials->speedDial.dials = {needle};  dials->speedDial.multiplier = 1;  // degrees per km/h
//
// Every needle keeps the rotation it had when first turned as its rest and
// turns from there by -value × multiplier degrees about its axis. Choosing a
// cabin points the dials at that cabin's needles, bands and text.
#pragma once

#include <functional>

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "vehicle/core/car_controller.hpp"

namespace ravik {

class Text;
class Image;

class Zelto_DashboardObjects : public Component {
 public:
  struct RPMDial {
    std::vector<Ref<Object>> dials;
    float multiplier = 0.05f;
    RotateAround rotateAround = RotateAround::Z;
    std::vector<Quat> dialsOrgRotation;
    Ref<Text> text;
    Ref<Image> filledImage;
  };
  struct SpeedoMeterDial : RPMDial {
    SpeedoMeterDial() { multiplier = 1; }
  };
  struct FuelDial {
    Ref<Object> dial;
    float multiplier = 0.1f;
    RotateAround rotateAround = RotateAround::Z;
    Quat dialOrgRotation{1, 0, 0, 0};
    Ref<Text> text;
  };
  using HeatDial = FuelDial;
  static constexpr float kRpmFull = 14000;  // rpm that fills the band
  static constexpr float kSpeedFull = 340;  // degrees of needle that fill the band

  Ref<Zelto_CarControllerV3> carController;
  RPMDial rPMDial;
  SpeedoMeterDial speedDial;
  FuelDial fuelDial;
  HeatDial heatDial;
  // A vehicle of the second driving model keeps its tank and engine heat in
  // its own drivetrain (this controller is gated off there): set, it writes
  // them in the units of this controller's tank, and says whether it did.
  std::function<bool(float& tank, float& heat)> secondModelReadings;

  Zelto_CarControllerV3* CarController();
  // Turns one needle dial by value v (also the band and the text).
  static void TurnDial(RPMDial& d, float v, bool rpm);

  void Awake() override;
  void Update() override;

 private:
  void Record(FuelDial& d);
  static void TurnOne(FuelDial& d, float v);
};

}  // namespace ravik
