/*
 * Carries the second driving model's state one way, into cluster lamps, the car controller's light
 * fields and a brake sound; nothing here writes back to that model. Pardo_Dahs_UI polls on a
 * repeating timer, while the other two components work in Update. Each one skips a pass in which
 * it has no controller to read, so a controller may turn up late.
 */
#include "game/cabin/heavy_cabin.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"
#include "vehicle/core/settings.hpp"
#include "vehicle/core/sound_sources.hpp"
#include "vehicle/pardo/vehicle_controller.hpp"

namespace ravik {

using Heavy = Pardo::VehiclePhysics2::VehicleController;

// --- Pardo_Dahs_UI ----------------------------------------------------------

void Pardo_Dahs_UI::Start() {
  // OnDisable cancels the timer by this name, so the two strings must stay the same.
  InvokeRepeating("InvokeUpdate", kFirstPoll, kPollEvery, [this] { InvokeUpdate(); });
}

void Pardo_Dahs_UI::OnDisable() { CancelInvoke("InvokeUpdate"); }

void Pardo_Dahs_UI::InvokeUpdate() {
  // The search is repeated at each poll until a player vehicle with this controller exists. Once
  // found it is kept, so a later change of the active vehicle does not replace it while the handle
  // still resolves.
  if (!vehicleController.get())
    if (Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get())
      if (Zelto_CarControllerV3* car = sm->activePlayerVehicle.get())
        vehicleController = car->object().GetComponent<Heavy>();
  Heavy* vc = vehicleController.get();
  if (!vc) return;
  const auto& lm = vc->lightsManager;
  auto paint = [](const std::vector<DashLamp>& lamps, bool on) {
    // An unlit lamp is painted opaque black, not made transparent.
    for (const DashLamp& l : lamps) l.Set(on ? Color::White() : Color(0, 0, 0, 1));
  };
  paint(leftBlinkerDashLight, lm.LeftBlinkerLit());
  paint(rightBlinkerDashLight, lm.RightBlinkerLit());
  paint(lowBeamDashLight, lm.lowBeamLights.On);
  paint(extraLight, lm.extraLights.On);
}

// --- Vehicle_Pardo_Light ----------------------------------------------------

void Vehicle_Pardo_Light::Awake() {
  if (!carController.get()) carController = object().GetComponentInChildren<Heavy>(true);
}

void Vehicle_Pardo_Light::Start() {
  if (!carController.get()) Log::Warn(Cat("[", object().name, "] CarLighting component bulunamadı."));
}

void Vehicle_Pardo_Light::Update() {
  Heavy* vc = carController.get();
  auto* car = object().GetComponent<Zelto_CarControllerV3>();
  if (!vc || !car) return;
  using IO = Zelto_CarControllerV3::IndicatorsOn;
  const auto& lm = vc->lightsManager;
  car->lowBeamHeadLightsOn = lm.lowBeamLights.On;
  // The value comes from the lamp group, not the pedal, so it is 0 or 1 and nothing between.
  car->brakeInput = lm.brakeLights.On ? 1.f : 0.f;
  car->reverseLightsOn = lm.reverseLights.On;
  // The hazard flag goes first: with both blinker groups on, neither one-sided test holds and the
  // result would be Off.
  const IO ind = lm.hazardLightsOn                            ? IO::All
                 : lm.leftBlinkers.On && !lm.rightBlinkers.On ? IO::Left
                 : lm.rightBlinkers.On && !lm.leftBlinkers.On ? IO::Right
                                                              : IO::Off;
  car->indicatorsOn = ind;
}

// --- Zelto_AirBrake ---------------------------------------------------------

void Zelto_AirBrake::Start() {
  // A source assigned beforehand is kept, and without clips none is made.
  if (airbrakeSound.get() || airbrakeClip.empty()) return;
  constexpr float kNear = 4, kFar = 10;  // m
  Zelto_Settings* s = Zelto_Settings::Instance();
  SoundSpec spec{"Air Brake Sound AudioSource", Vec3(0), s && !s->audioMixer.empty() ? s->audioMixer : "Car", kNear,
                 kFar};
  airbrakeSound = NewSoundSource(object(), spec, Zelto_Settings::ResolveClip(airbrakeClip.front()));
}

void Zelto_AirBrake::Update() {
  Heavy* vc = object().GetComponent<Heavy>();
  if (!vc) return;
  const float brake = vc->input.Brake;
  // A release is a brake value lower than the previous one. For 0.8, 0.5, 0.2, 0.2 the hiss comes
  // at 0.5, the further drop to 0.2 is held back by the flag, and the repeated 0.2 clears it for
  // the next release.
  if (brake < wasBrake && !airbrakePlayed) {
    const int pick = world().random().Range(0, static_cast<int>(airbrakeClip.size()));
    AudioSource* s = airbrakeSound.get();
    if (s && !s->isPlaying() && !airbrakeClip.empty()) {
      s->clip = Zelto_Settings::ResolveClip(airbrakeClip[static_cast<size_t>(pick)]);
      s->Play();
    }
    // Set even if the source was busy or absent, so a release gets one attempt and not one a
    // frame.
    airbrakePlayed = true;
  } else if (!(brake < wasBrake)) {
    airbrakePlayed = false;
  }
  wasBrake = brake;
}

}  // namespace ravik
