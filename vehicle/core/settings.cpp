/*
 * Holds the one shared settings object of the cars and the two callbacks that feed it: a loader
 * that fetches the asset and a resolver that turns clip names into sounds. Instance loads on
 * demand and caches the result, while InstanceOrDefaults falls back to a built-in set when nothing
 * loads. The scenes have to install the callbacks before a look-up can succeed, but a failed
 * look-up is tried again at the next call.
 */
#include "vehicle/core/settings.hpp"

#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"

namespace ravik {

namespace {
// A static inside a function is built at its first use, so the loader can be set from other static
// initialisers without depending on their order.
Zelto_Settings::Loader& TheLoader() {
  static Zelto_Settings::Loader loader;
  return loader;
}
std::shared_ptr<Zelto_Settings>& TheInstance() {
  static std::shared_ptr<Zelto_Settings> instance;
  return instance;
}
bool warned = false;
}  // namespace

RAVIK_STATIC_RESET(ZeltoSettingsStatics, [] {
  // The cached asset goes but the loader and resolver stay, so the next Instance call loads
  // afresh; ResetForTests clears those as well.
  TheInstance().reset();
  warned = false;
});

void Zelto_Settings::SetResourceLoader(Loader loader) {
  TheLoader() = std::move(loader);
  // Drops the asset that came from the previous loader. This manager's share of it ends here, so
  // pointers from Instance should not be kept across the call.
  TheInstance().reset();
}

namespace {
Zelto_Settings::ClipResolver& TheResolver() {
  static Zelto_Settings::ClipResolver resolver;
  return resolver;
}
}  // namespace

void Zelto_Settings::SetClipResolver(ClipResolver resolver) { TheResolver() = std::move(resolver); }

std::shared_ptr<AudioClip> Zelto_Settings::ResolveClip(std::string_view name) {
  if (name.empty() || !TheResolver()) return nullptr;
  return TheResolver()(name);
}

bool Zelto_Settings::HasResourceLoader() { return bool(TheLoader()); }

void Zelto_Settings::ResetForTests() {
  TheLoader() = nullptr;
  TheResolver() = nullptr;
  TheInstance().reset();
  warned = false;
}

Zelto_Settings* Zelto_Settings::Instance() {
  auto& inst = TheInstance();
  if (!inst && TheLoader()) inst = TheLoader()(kResourcePath);
  // The flag limits the warning to one, as callers may ask for the settings very often while the
  // asset is absent.
  if (!inst && !warned) {
    Log::Warn("car settings: no asset at \"Zelto Assets/Zelto_Settings\"; cabin clips stay silent");
    warned = true;
  }
  return inst.get();
}

const Zelto_Settings& Zelto_Settings::InstanceOrDefaults() {
  if (Zelto_Settings* s = Instance()) return *s;
  // Built once and kept apart from the cached instance, so Instance still returns null and goes on
  // looking for the real asset.
  static std::shared_ptr<Zelto_Settings> defaults = Defaults();
  return *defaults;
}

std::shared_ptr<Zelto_Settings> Zelto_Settings::Defaults() {
  auto s = std::make_shared<Zelto_Settings>();
  BehaviorType sim{"Simulator"};
  sim.steerHelperLinearVelStrength = 0.05f;
  sim.steerHelperAngularVelStrength = 0.05f;
  sim.counterSteering = false;
  BehaviorType racing{"Racing"};
  racing.steerHelperLinearVelStrength = 0.2f;
  racing.highspeedsteerAngle = 10;
  racing.forwardStiffness = 1.1f;
  BehaviorType semi{"SemiArcade"};
  semi.steerHelperLinearVelStrength = 0.15f;
  semi.steerHelperAngularVelStrength = 0.15f;
  // Drift: the rear lets go under power and the counter-steer catches it.
  BehaviorType drift{"Drift"};
  drift.ESP = false;
  drift.TCS = false;
  drift.steeringHelper = true;
  drift.steerHelperLinearVelStrength = 0.05f;
  drift.steerHelperAngularVelStrength = 0.02f;
  drift.counterSteering = true;
  drift.counterSteeringFactor = 0.8f;
  drift.highspeedsteerAngle = 16;
  drift.rearSidewaysStiffness = 0.7f;
  drift.driftMode = true;
  BehaviorType fun{"Fun"};
  fun.steerHelperLinearVelStrength = 0.4f;
  fun.steerHelperAngularVelStrength = 0.3f;
  fun.highspeedsteerAngle = 14;
  s->behaviorTypes = {sim, racing, semi, drift, fun};
  // Counts from zero in the list above, so 2 selects SemiArcade; reordering the list changes the
  // default.
  s->behaviorSelectedIndex = 2;
  s->gearShiftingClips = "gear_click";
  s->kemerClip = "belt_chime_loop";
  s->kemerTikSes = "belt_click";
  s->indicatorClip = "indicator_on";
  return s;
}

const Zelto_Settings::BehaviorType* Zelto_Settings::SelectedBehavior() const {
  if (behaviorSelectedIndex < 0 || behaviorSelectedIndex >= int(behaviorTypes.size())) return nullptr;
  return &behaviorTypes[behaviorSelectedIndex];
}

int Zelto_Settings::BehaviorIndex(std::string_view name) const {
  for (size_t i = 0; i < behaviorTypes.size(); ++i)
    if (behaviorTypes[i].behaviorName == name) return int(i);
  return -1;
}

}  // namespace ravik
