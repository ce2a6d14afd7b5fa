// cabin::Zelto_Light: one lamp of a car body, the game's own version of the
// controller's lamp. It drives one light source and the glow of the body's
// lamp materials from the car controller's light states, to whose change
// events it subscribes when the slot model binds it (5 s after the body is
// placed).
//
//   lamp->CarController = car;     // then
//   lamp->LoadLight_Event();       // lit as the car's lights are now, and following them
//
// Indicators blink on game time: on for the first half of every second since
// they were switched on, both sides in phase. One tick sound at a time plays
// across every car: the lock is a moment in game time, so a lamp that
// vanishes mid-tick cannot leave it held.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/statics.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/car_lamp.hpp"

namespace ravik {

class Light;
class MeshRenderer;
class AudioSource;

namespace cabin {

class Zelto_Light : public ravik::CarLamp {
 public:
  enum class LightType {
    HeadLight = 0,
    BrakeLight = 1,
    ReverseLight = 2,
    Indicator = 3,
    ParkLight = 4,
    External = 5,
    UzunHeadLight = 6,  // high beam
    AmericanParkLight = 7,
    FogLight = 8,
    IcLight = 9,     // interior
    GogusLight = 10  // dashboard
  };
  // One lamp material's glow.
  struct Emission {
    Ref<MeshRenderer> renderer;
    int materialIndex = 0;
    float multiplier = 1;     // 0 reads as 1
    Ref<Object> lightObject;  // an extra glow object, switched with indicators
    bool indicator = false;
  };
  using IndicatorsOn = Zelto_CarControllerV3::IndicatorsOn;
  using AmericanParkOn = Zelto_CarControllerV3::AmericanParkOn;

  Ref<Zelto_CarControllerV3> CarController;
  Ref<Light> _light;           // the light component of this object when empty
  float defaultIntensity = 1;  // glow handed to the emission records
  LightType lightType = LightType::HeadLight;
  std::vector<Emission> emission;
  bool useEmissionTexture = true;
  float strength = 10;  // light intensity when lit
  Ref<AudioSource> indicatorSound;
  bool parkYok = false;                  // a brake lamp that is also a tail light with the low beam
  bool isLeft = false;                   // on the car's left (local x <= 0)
  static constexpr float kParkGlow = 3;  // a tail-light brake lamp with the low beam on
  static constexpr float kBrakeThreshold = 0.1f;

  void LoadLight_Event();
  void SetLightIntensity(float v);
  float intensity() const;  // the light's, or the last set value without a light
  void HandleLowBeam(bool on);
  void HandleFog(bool on);
  void HandleReverse(bool on);
  void HandleIcLight(bool on);
  void HandleGogusLight(bool on);
  void HandleUzunBeam(bool on);
  void HandleBrakeLight(float brake);
  void HandleAmericanParkLight(AmericanParkOn state);
  void HandleIndicatorLight(IndicatorsOn state);

  void Awake() override;
  void OnDisable() override;
  bool IsHeadlight() const override { return lightType == LightType::HeadLight; }
  // The light it casts and its lens glow take this colour.
  void SetLightColor(Color c) override;
  Color LightColor() const override { return tint_; }

 private:
  Light* LightSource();
  void Initialise();
  void RefreshEmission();
  void StalkPulse();
  void ReapplyLowBeam(size_t hubLamp);
  void SetGlowObjects(bool on);
  void StartBlink(IndicatorsOn state);
  bool Active() const;
  std::vector<ScopedConnection> subscriptions_;
  std::vector<Color> baseGlow_;  // each record's authored emission colour
  Color tint_ = Color::White();  // the player's headlight colour
  float originalIntesity_ = 1;
  float intensity_ = 0;
  RoutineId blink_ = 0;
};

// The moment (game time) until which an indicator tick holds the lock.
double& IndicatorTickLockUntil();

}  // namespace cabin
}  // namespace ravik
