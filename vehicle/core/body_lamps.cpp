// The lamp's handlers: each acts only on lamps of its type whose object is
// active, and changes the lamp only through SetLightIntensity.
#include "vehicle/core/body_lamps.hpp"

#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/world.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/core/transform.hpp"
#include "vehicle/core/game_links.hpp"
#include "vehicle/core/settings.hpp"
#include "vehicle/core/sound_sources.hpp"

namespace ravik::cabin {

namespace {
constexpr float kStalkPulse = 0.5f;   // s the driver's hand reaches for the stalk
constexpr double kBlinkPeriod = 1.0;  // s, on for the first half
constexpr double kTickWindow = 0.1;   // s at the start of a period when the tick may start
constexpr const char* kEmission = "_EmissionColor";

// A lens glows in its own emission colour, or in its body colour when it
// has none of its own.
Color GlowOf(const Material& m) { return m.HasColor(kEmission) ? m.GetColor(kEmission) : m.GetColor("_BaseColor"); }

// Game time in seconds, or 0 while no world exists.
double Now() { return World::Current() ? World::Current()->time().time : 0; }

// The car is looked up again after the wait, because it may be destroyed during that half second;
// the Ref then yields null and the flag is left alone.
Routine Pulse(Ref<Zelto_CarControllerV3> car) {
  if (auto* c = car.get()) c->isSinyal = true;
  co_await Wait::Seconds(kStalkPulse);
  if (auto* c = car.get()) c->isSinyal = false;
}

// Runs once a frame for one lamp and keeps the state it was started with, so a new state needs a
// new routine from StartBlink. Phase counts from the start: 2.3 s in, fmod gives 0.3 and the lamp
// is lit; 2.7 s in, it gives 0.7 and the lamp is dark.
Routine Blink(Zelto_Light* self, Zelto_Light::IndicatorsOn state) {
  // The raw pointer may dangle once a frame has passed, so the loop goes through this Ref.
  Ref<Zelto_Light> lamp = self;
  const double start = Now();
  for (;;) {
    Zelto_Light* l = lamp.get();
    Zelto_CarControllerV3* car = l ? l->CarController.get() : nullptr;
    // This test has to come before the next one, which calls through l.
    if (!l) co_return;
    if (!car || car->indicatorsOn == Zelto_Light::IndicatorsOn::Off || !l->enabled() ||
        !l->object().activeInHierarchy()) {
      l->SetLightIntensity(0);
      co_return;
    }
    const double phase = std::fmod(Now() - start, kBlinkPeriod);
    using S = Zelto_Light::IndicatorsOn;
    // A lamp on the side not signalled runs the same loop but is written to 0 every frame.
    const bool side = state == S::All || (state == S::Right && !l->isLeft) || (state == S::Left && l->isLeft);
    if (side && phase < kBlinkPeriod * 0.5) {
      l->SetLightIntensity(l->strength);
      AudioSource* tick = l->indicatorSound.get();
      // The lock makes lamps blinking in phase share one tick. If a lamp plays at 12.00 the lock
      // moves to 12.10, so a second lamp in the same frame finds 12.00 below it and stays silent.
      if (phase < kTickWindow && tick && !tick->isPlaying() && Now() >= IndicatorTickLockUntil()) {
        tick->Play();
        IndicatorTickLockUntil() = Now() + kTickWindow;
      }
    } else {
      l->SetLightIntensity(0);
    }
    co_await Wait::NextFrame();
  }
}

// The car's one tick source, shared by all its indicator lamps.
AudioSource* IndicatorSource(Object& car) {
  // An existing source with this name is looked for first, directly under the car and then under
  // its audio group; a new one is made when neither has it.
  constexpr const char* kName = "Indicator Sound AudioSource";
  for (Transform* c : car.transform().children()) {
    if (c->object().name == kName) return c->object().GetComponent<AudioSource>();
    if (c->object().name == "All Audio Sources")
      if (Transform* t = c->Find(kName)) return t->object().GetComponent<AudioSource>();
  }
  constexpr float kNear = 10, kFar = 11;  // m
  Zelto_Settings* settings = Zelto_Settings::Instance();
  SoundSpec spec{kName, Vec3(0, 0.6f, 0.8f), "", kNear, kFar};
  return NewSoundSource(car, spec, settings ? Zelto_Settings::ResolveClip(settings->indicatorClip) : nullptr);
}

double tickLock = 0;
// At 0 the first tick is free to start. A moment kept from a clock that had run longer would
// silence the lamps until Now() caught up with it.
RAVIK_STATIC_RESET(LampStatics, [] { tickLock = 0; });

}  // namespace

double& IndicatorTickLockUntil() { return tickLock; }

// SetLightIntensity overwrites defaultIntensity with 0 when the lamp goes dark, so the starting
// value is kept here to be restored when it is lit again.
void Zelto_Light::Awake() { originalIntesity_ = defaultIntensity; }

// Found on first use and then kept; while there is no light the search is repeated at each call.
Light* Zelto_Light::LightSource() {
  if (!_light.get()) _light = object().GetComponent<Light>();
  return _light.get();
}

// Tells about the object alone. The component's own enabled flag is a separate matter, which Blink
// and HandleIndicatorLight test themselves.
bool Zelto_Light::Active() const { return object().activeInHierarchy(); }

float Zelto_Light::intensity() const {
  if (const Light* l = _light.get()) return l->intensity;
  return intensity_;
}

// CarController must be set beforehand: without a car the call returns and leaves the lamp as it
// was.
void Zelto_Light::LoadLight_Event() {
  Zelto_CarControllerV3* car = CarController.get();
  if (!car) return;
  // Bound again (a new body, a second call): listen once, not twice.
  subscriptions_.clear();
  // Runs before the connections below, so changes that Initialise itself makes to the car do not
  // come back to this lamp as events.
  Initialise();
  using T = LightType;
  // A lamp hears the event of its own type; types without a case get their starting state from
  // Initialise but no event here.
  switch (lightType) {
    case T::BrakeLight:
      subscriptions_.emplace_back(car->OnBrakeChanged.Connect(this, &Zelto_Light::HandleBrakeLight));
      break;
    case T::HeadLight:
      subscriptions_.emplace_back(car->OnLowBeamChanged.Connect(this, &Zelto_Light::HandleLowBeam));
      break;
    case T::ReverseLight:
      subscriptions_.emplace_back(car->OnReverseChanged.Connect(this, &Zelto_Light::HandleReverse));
      break;
    case T::FogLight:
      subscriptions_.emplace_back(car->OnFogChanged.Connect(this, &Zelto_Light::HandleFog));
      break;
    case T::IcLight:
      subscriptions_.emplace_back(car->OnIcChanged.Connect(this, &Zelto_Light::HandleIcLight));
      break;
    case T::GogusLight:
      subscriptions_.emplace_back(car->OnGogusChanged.Connect(this, &Zelto_Light::HandleGogusLight));
      break;
    case T::Indicator:
      subscriptions_.emplace_back(car->OnIndicdatorChanged.Connect(this, &Zelto_Light::HandleIndicatorLight));
      // An indicator also serves as a park light, so it takes the park event too.
      [[fallthrough]];
    case T::AmericanParkLight:
      subscriptions_.emplace_back(car->OnAmericanParkChanged.Connect(this, &Zelto_Light::HandleAmericanParkLight));
      break;
    default:
      break;
  }
}

// Uses the car without testing it, so it relies on LoadLight_Event having returned early when
// there is none.
void Zelto_Light::Initialise() {
  Zelto_CarControllerV3* car = CarController.get();
  if (Light* l = LightSource()) l->SetEnabled(true);
  if (lightType == LightType::Indicator) {
    if (!indicatorSound.get()) indicatorSound = IndicatorSource(car->object());
    for (Emission& e : emission)
      if (e.lightObject.get()) e.indicator = true;
  }
  // Kept index for index with emission: a record with no usable material still gets a white entry,
  // or later records would read the wrong colour. The colours come from the shared materials,
  // while RefreshEmission writes renderer overrides.
  baseGlow_.clear();
  for (const Emission& e : emission) {
    MeshRenderer* r = e.renderer.get();
    const bool has = r && e.materialIndex >= 0 && e.materialIndex < static_cast<int>(r->sharedMaterials.size()) &&
                     r->sharedMaterials[static_cast<size_t>(e.materialIndex)];
    baseGlow_.push_back(has ? GlowOf(*r->sharedMaterials[static_cast<size_t>(e.materialIndex)]) : Color::White());
  }
  // Must be known before the handlers below run, since HandleIndicatorLight picks the side by it.
  // A lamp exactly on the centre line counts as left.
  isLeft = car->transform().InverseTransformPoint(transform().position()).x <= 0;
  // The lamp starts as the car's lights are now, not as a fixed guess.
  HandleLowBeam(car->lowBeamHeadLightsOn);
  HandleReverse(car->reverseLightsOn);
  HandleFog(car->FogLightOn);
  HandleIcLight(car->IcLightOn);
  HandleGogusLight(car->GogusLightOn);
  HandleBrakeLight(car->brakeInput);
  // Called just for a state that is on, as the Off call would darken the lamp and still pulse the
  // stalk. If park lights and indicators are both on, an active lamp of either type clears
  // indicatorsOn here, so the next line finds it Off and the park light stays.
  if (car->americanParkOn != AmericanParkOn::Off) HandleAmericanParkLight(car->americanParkOn);
  if (car->indicatorsOn != IndicatorsOn::Off) HandleIndicatorLight(car->indicatorsOn);
}

// Does nothing on an inactive object, not even to the remembered value. Otherwise the light, the
// remembered value and the lens glow change together.
void Zelto_Light::SetLightIntensity(float v) {
  if (!Active()) return;
  Light* l = LightSource();
  if (l) l->intensity = v;
  intensity_ = v;
  // Acts as the on/off factor of the glow; how bright it is comes from intensity_ over strength in
  // RefreshEmission.
  defaultIntensity = v != 0 ? originalIntesity_ : 0;
  if (useEmissionTexture) RefreshEmission();
}

void Zelto_Light::SetLightColor(Color c) {
  tint_ = c;
  if (Light* l = LightSource()) l->color = c;
  RefreshEmission();
}

void Zelto_Light::RefreshEmission() {
  // A strength of 0 gives no glow instead of a division by zero.
  const float level = strength > 0 ? intensity_ / strength : 0;
  for (size_t i = 0; i < emission.size(); ++i) {
    const Emission& e = emission[i];
    MeshRenderer* r = e.renderer.get();
    if (!r || e.materialIndex < 0 || e.materialIndex >= static_cast<int>(r->sharedMaterials.size())) continue;
    const float mul = e.multiplier == 0 ? 1 : e.multiplier;
    // Before Initialise has filled baseGlow_, for instance when a colour is set on an unbound
    // lamp, white stands in.
    const Color base = i < baseGlow_.size() ? baseGlow_[i] : Color::White();
    // With strength 10, intensity 3, defaultIntensity 1 and multiplier 2, level is 0.3 and k is
    // 0.6; a base red of 0.8 under a white tint is then written as 0.48.
    const float k = level * defaultIntensity * mul;
    r->SetOverride(static_cast<size_t>(e.materialIndex)).colors[kEmission] =
        Color(base.r * tint_.r * k, base.g * tint_.g * k, base.b * tint_.b * k, 1);
  }
}

// Several lamps answer one switch, so no further pulse starts while isSinyal is set; Pulse clears
// it after its wait.
void Zelto_Light::StalkPulse() {
  if (Zelto_CarControllerV3* car = CarController.get(); car && !car->isSinyal) StartRoutine(Pulse(CarController));
}

void Zelto_Light::SetGlowObjects(bool on) {
  for (const Emission& e : emission)
    if (Object* o = e.lightObject.get()) o->SetActive(on);
}

// Also called by ReapplyLowBeam on a hub lamp, where the type test drops a lamp that is no
// headlamp.
void Zelto_Light::HandleLowBeam(bool on) {
  if (lightType != LightType::HeadLight || !Active()) return;
  SetLightIntensity(on ? strength : 0);
  StalkPulse();
}
void Zelto_Light::HandleFog(bool on) {
  if (lightType != LightType::FogLight || !Active()) return;
  SetLightIntensity(on ? strength : 0);
  StalkPulse();
}
void Zelto_Light::HandleReverse(bool on) {
  if (lightType == LightType::ReverseLight && Active()) SetLightIntensity(on ? strength : 0);
}
void Zelto_Light::HandleIcLight(bool on) {
  if (lightType == LightType::IcLight && Active()) SetLightIntensity(on ? strength : 0);
}
void Zelto_Light::HandleGogusLight(bool on) {
  if (lightType == LightType::GogusLight && Active()) SetLightIntensity(on ? strength : 0);
}
void Zelto_Light::HandleUzunBeam(bool on) {
  if (lightType == LightType::UzunHeadLight && Active()) SetLightIntensity(on ? strength : 0);
}

void Zelto_Light::HandleBrakeLight(float brake) {
  if (lightType != LightType::BrakeLight || !Active()) return;
  const Zelto_CarControllerV3* car = CarController.get();
  // The threshold itself counts as braking: 0.1 gives full strength, while 0.05 gives kParkGlow on
  // a parkYok lamp with the low beam on, and 0 on others. The controller raises the brake event on
  // a low beam change as well, which brings that glow up to date.
  if (brake >= kBrakeThreshold)
    SetLightIntensity(strength);
  else
    SetLightIntensity(parkYok && car && car->lowBeamHeadLightsOn ? kParkGlow : 0);
}

// Park lights and indicators share lamps. The one switched on clears the
// other; switching one off leaves the other alone, so the state pressed last
// stays on instead of both cancelling through each other's events.
void Zelto_Light::HandleAmericanParkLight(AmericanParkOn state) {
  if ((lightType != LightType::Indicator && lightType != LightType::AmericanParkLight) || !Active()) return;
  Zelto_CarControllerV3* car = CarController.get();
  // The indicators are cleared before this lamp is lit, because the indicator handler darkens the
  // lamp when it hears Off; in the other order the park light would be lost.
  if (state == AmericanParkOn::On && car) car->indicatorsOn = IndicatorsOn::Off;
  SetLightIntensity(0);
  if (state == AmericanParkOn::On) SetLightIntensity(strength);
  StalkPulse();
}

// The old routine is stopped first, or two of them with different states would write the same lamp
// every frame.
void Zelto_Light::StartBlink(IndicatorsOn state) {
  if (blink_) StopRoutine(blink_);
  blink_ = StartRoutine(Blink(this, state));
}

// The headlamps and the front indicators share lenses on many bodies: an
// indicator switching its glow redraws the low beam on the hub's first two
// lamps (0 left, 1 right) so that the headlamp glow is not lost.
void Zelto_Light::ReapplyLowBeam(size_t hubLamp) {
  // Lights the low beam without asking whether it is on, so callers test that first. A missing
  // car, hub or lamp makes it do nothing.
  Zelto_CarControllerV3* car = CarController.get();
  if (!car) return;
  auto* hub = dynamic_cast<CarHubLink*>(car->carPlayer.get());
  if (auto* lamp = hub ? dynamic_cast<Zelto_Light*>(hub->HubLamp(hubLamp)) : nullptr) lamp->HandleLowBeam(true);
}

void Zelto_Light::HandleIndicatorLight(IndicatorsOn state) {
  if (lightType != LightType::Indicator || !Active()) return;
  Zelto_CarControllerV3* car = CarController.get();
  if (!car) return;
  // Starts from dark whatever the new state; Blink or a redraw of the low beam lights what is
  // needed.
  SetLightIntensity(0);
  if (state != IndicatorsOn::Off) car->americanParkOn = AmericanParkOn::Off;
  if (blink_) StopRoutine(blink_);
  blink_ = 0;
  // An active object can carry a disabled lamp: it stays dark, silences the tick and starts no
  // blink.
  if (!enabled()) {
    if (AudioSource* s = indicatorSound.get(); s && s->isPlaying()) s->Stop();
    return;
  }
  const bool lowBeam = car->lowBeamHeadLightsOn;
  const bool mine = state == IndicatorsOn::All || (state == IndicatorsOn::Right && !isLeft) ||
                    (state == IndicatorsOn::Left && isLeft);
  if (!isLeft && state == IndicatorsOn::Right && lowBeam) {
    Log::Info("Right");
    ReapplyLowBeam(1);
  }
  if (isLeft && lowBeam) {
    ReapplyLowBeam(0);
    if (state == IndicatorsOn::Left) {
      Log::Info("Left");
      ReapplyLowBeam(0);
    }
  }
  if (state != IndicatorsOn::Off) {
    // The extra glow objects stay on steadily while their side signals; the blinking is done by
    // the light and the lens glow.
    SetGlowObjects(mine);
    StartBlink(state);
  } else {
    SetGlowObjects(false);
    if (AudioSource* s = indicatorSound.get(); s && s->isPlaying()) s->Stop();
  }
  // Hazard lights, which use both sides, do not move the driver's hand to the stalk.
  if (car->indicatorsOn != IndicatorsOn::All && !car->isSinyal) StalkPulse();
  // With the signal over, both headlamps are redrawn, whichever side this lamp is on.
  if (lowBeam && state == IndicatorsOn::Off) {
    ReapplyLowBeam(0);
    ReapplyLowBeam(1);
  }
  if (lowBeam && !isLeft && state == IndicatorsOn::Left) ReapplyLowBeam(0);
}

void Zelto_Light::OnDisable() {
  // Written straight to the light, because SetLightIntensity would ignore the call when the object
  // is already inactive.
  if (Light* l = _light.get()) l->intensity = 0;
  intensity_ = 0;
  // Ends the listening; LoadLight_Event is what connects the lamp again.
  subscriptions_.clear();
}

}  // namespace ravik::cabin
