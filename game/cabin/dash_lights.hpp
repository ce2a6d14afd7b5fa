// The instrument cluster of a car: its warning lamps and its dials.
//
//   NEW_RAVIK_dashLight      polls the car's light states twice a second and
//                            lights the cluster's headlight, fog, indicator and
//                            hazard lamps (the indicators blink on their own)
//   Zelto_DashboardObjects   turns the engine-speed, speed, fuel and heat
//                            needles every frame, fills the gauge bands and
//                            writes the value texts
//
//   auto* dials = car->AddComponent<Zelto_DashboardObjects>();
//   dials->speedDial.dials = {needle};  dials->speedDial.multiplier = 1;  // degrees per km/h
//
// Every needle keeps the rotation it had when first turned as its rest and
// turns from there by -value × multiplier degrees about its axis. Lamps of
// the cluster are mesh lenses: lit they glow in their own colour.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "vehicle/core/car_controller.hpp"

namespace ravik {

class MeshRenderer;
class Text;
class Image;
class NEW_RAVIK_Yeni_Modifiye_2;

// One lamp lens of the cluster.
struct DashLamp {
  Ref<MeshRenderer> renderer;
  Color glow = Color::White();  // its colour when lit
  void Set(const Color& c) const;
};

class NEW_RAVIK_dashLight : public Component {
 public:
  static constexpr float kFirstPoll = 1, kPollEvery = 0.5f;  // s after the body is placed

  Ref<Zelto_CarControllerV3> carController;
  Ref<NEW_RAVIK_Yeni_Modifiye_2> yeniModifiye;
  std::vector<DashLamp> lightImage, fogImage, leftIndi, rightIndi, hazardIndi;
  Color offColor{0, 0, 0, 1};
  Color onColor{1, 1, 1, 1};
  float blinkInterval = 0.47f;  // s
  RoutineId RightblinkCoroutine = 0, LeftblinkCoroutine = 0, HazardblinkCoroutine = 0;

  void Start() override;
  void OnDestroy() override;
  void InvokeLoad();
  void InvokeUpdate();

 private:
  void Paint(const std::vector<DashLamp>& lamps, bool on) const;
  Routine Blink(const std::vector<DashLamp>* lamps);
  Connection placed_;
};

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
