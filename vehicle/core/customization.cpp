/*
 * Applies tuning to one car: wheel geometry, suspension, engine and brake limits, driving aids,
 * smoke and lamp colours, and swapped wheel models. The setters check the car, and float values
 * for being finite, then write straight into the controller or into the wheels of one axle.
 * SaveStats stores the live values under keys that begin with the car's own suffix, and LoadStats
 * sends the stored numbers back through the same setters, so they meet the same limits. Looks go a
 * separate way: StoredLooks only returns them, and applying them is left to the caller through
 * TintHeadlights and ChangeWheels.
 */
#include "vehicle/core/customization.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/store/prefs.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/car_effects.hpp"
#include "vehicle/core/car_lamp.hpp"
#include "vehicle/core/game_links.hpp"
#include "vehicle/core/prefs.hpp"
#include "vehicle/core/wheel_collider.hpp"

namespace ravik::Zelto_Customization {

namespace {
// Turns a null car into a logged error and a false, so that a setter called without a car does
// nothing instead of dereferencing null.
bool Check(Zelto_CarControllerV3* car) {
  if (car) return true;
  Log::Error("Vehicle is missing!");
  return false;
}
// Refuses values that are not numbers at all.
bool Finite(Zelto_CarControllerV3* car, float v, const char* what) {
  // The car is checked first because the warning below reads its name.
  if (!Check(car)) return false;
  // NaN has to be stopped before std::clamp, whose comparisons are all false for it and which
  // would pass it through. Infinity is refused too, and not pulled to a limit.
  if (std::isfinite(v)) return true;
  Log::Warn(Cat("tuning: ", what, " is not a number; kept as it was on ", car->object().name));
  return false;
}
// Whatever is not one of the two named front wheels counts as rear, so the wheels of a second rear
// axle are tuned together with the first.
bool IsFront(Zelto_CarControllerV3* car, Zelto_WheelCollider* w) {
  return w == car->FrontLeftWheelCollider.get() || w == car->FrontRightWheelCollider.get();
}
void EachWheel(Zelto_CarControllerV3* car, bool front, const std::function<void(Zelto_WheelCollider&)>& fn) {
  for (Zelto_WheelCollider* w : car->AllWheelColliders())
    if (IsFront(car, w) == front) fn(*w);
}
// Wheels that have no physics collider are passed over silently, so a suspension change reaches
// just those that have one.
void EachPhysicsWheel(Zelto_CarControllerV3* car, bool front, const std::function<void(WheelCollider&)>& fn) {
  EachWheel(car, front, [&](Zelto_WheelCollider& zw) {
    if (WheelCollider* w = zw.wheelCollider()) fn(*w);
  });
}
void Scales(Zelto_CarControllerV3* car, bool front, float size) {
  if (!Finite(car, size, "wheel size")) return;
  // The limits are each wheel's own, so one requested size can end up different on two wheels.
  EachWheel(car, front,
            [&](Zelto_WheelCollider& w) { w.wheelSize = std::clamp(size, w.minWheelSize, w.maxWheelSize); });
}
// Camber is stored as given, without limits; only values that are not finite are turned away.
void Cambers(Zelto_CarControllerV3* car, bool front, float camber) {
  if (!Finite(car, camber, "camber")) return;
  EachWheel(car, front, [&](Zelto_WheelCollider& w) { w.camber = camber; });
}
void Offsets(Zelto_CarControllerV3* car, bool front, float offset) {
  if (!Finite(car, offset, "wheel offset")) return;
  // Rear wheels keep their offset in Frontoffset as well, in spite of its name, and SaveStats
  // reads it from there.
  EachWheel(car, front, [&](Zelto_WheelCollider& w) { w.Frontoffset = offset; });
}
void Targets(Zelto_CarControllerV3* car, bool front, float t) {
  if (!Finite(car, t, "suspension height")) return;
  // The scale is turned round: 0 gives a target of 1, 0.25 gives 0.75 and 1 gives 0. Values
  // outside 0 to 1 are clamped before that.
  EachPhysicsWheel(car, front, [&](WheelCollider& w) { w.suspensionSpring.targetPosition = 1 - Clamp01(t); });
}
void Distances(Zelto_CarControllerV3* car, bool front, float d) {
  if (!Finite(car, d, "suspension distance")) return;
  EachPhysicsWheel(car, front,
                   [&](WheelCollider& w) { w.suspensionDistance = std::clamp(d, kMinSuspension, kMaxSuspension); });
}
void Springs(Zelto_CarControllerV3* car, bool front, float f) {
  if (!Finite(car, f, "spring force")) return;
  EachPhysicsWheel(car, front, [&](WheelCollider& w) {
    w.suspensionSpring.spring = std::clamp(f, kMinSpringForce, kMaxSpringForce);
  });
}
}  // namespace

void SetFrontScales(Zelto_CarControllerV3* car, float size) { Scales(car, true, size); }
void SetRearScales(Zelto_CarControllerV3* car, float size) { Scales(car, false, size); }
void SetFrontCambers(Zelto_CarControllerV3* car, float camber) { Cambers(car, true, camber); }
void SetRearCambers(Zelto_CarControllerV3* car, float camber) { Cambers(car, false, camber); }
void SetFrontOffset(Zelto_CarControllerV3* car, float offset) { Offsets(car, true, offset); }
void SetRearOffset(Zelto_CarControllerV3* car, float offset) { Offsets(car, false, offset); }
void SetFrontSuspensionsTargetPos(Zelto_CarControllerV3* car, float t) { Targets(car, true, t); }
void SetRearSuspensionsTargetPos(Zelto_CarControllerV3* car, float t) { Targets(car, false, t); }
void SetAllSuspensionsTargetPos(Zelto_CarControllerV3* car, float t) {
  Targets(car, true, t);
  // The first call has already logged a missing car; this test keeps the error from appearing
  // twice.
  if (car) Targets(car, false, t);
}
void SetFrontSuspensionsDistances(Zelto_CarControllerV3* car, float d) { Distances(car, true, d); }
void SetRearSuspensionsDistances(Zelto_CarControllerV3* car, float d) { Distances(car, false, d); }
void SetFrontSuspensionsSpringForce(Zelto_CarControllerV3* car, float f) { Springs(car, true, f); }
void SetRearSuspensionsSpringForce(Zelto_CarControllerV3* car, float f) { Springs(car, false, f); }
void SetFrontSuspensionsSpringDamper(Zelto_CarControllerV3* car, float f) {
  if (!Finite(car, f, "damper")) return;
  EachPhysicsWheel(car, true, [&](WheelCollider& w) { w.suspensionSpring.damper = std::max(f, 0.f); });
}
void SetRearSuspensionsSpringDamper(Zelto_CarControllerV3* car, float f) {
  if (!Finite(car, f, "damper")) return;
  EachPhysicsWheel(car, false,
                   [&](WheelCollider& w) { w.suspensionSpring.damper = std::clamp(f, kMinDamper, kMaxDamper); });
}

void SetDrivetrainMode(Zelto_CarControllerV3* car, WheelType mode) {
  if (!Check(car)) return;
  int m = int(mode);
  // An enum cast from a stray integer can hold a value outside the four modes; such a value
  // becomes RWD.
  car->wheelTypeChoise = m >= 0 && m <= 3 ? mode : WheelType::RWD;
}
void SetGearShiftingThreshold(Zelto_CarControllerV3* car, float v) {
  if (Finite(car, v, "shift point")) car->gearShiftingThreshold = std::clamp(v, kMinShiftThreshold, kMaxShiftThreshold);
}
void SetClutchThreshold(Zelto_CarControllerV3* car, float v) {
  // The clutch threshold lives in clutchInertia; the stored key "_ClutchingThreshold" refers to
  // the same field.
  if (Finite(car, v, "clutch")) car->clutchInertia = std::clamp(v, kMinClutch, kMaxClutch);
}
void SetCounterSteering(Zelto_CarControllerV3* car, bool on) {
  if (Check(car)) car->useCounterSteering = on;
}
void SetSteeringLimit(Zelto_CarControllerV3* car, bool on) {
  if (Check(car)) car->useSteeringLimiter = on;
}
void SetNOS(Zelto_CarControllerV3* car, bool on) {
  if (Check(car)) car->useNOS = on;
}
void SetTurbo(Zelto_CarControllerV3* car, bool on) {
  if (Check(car)) car->useTurbo = on;
}
void SetUseExhaustFlame(Zelto_CarControllerV3* car, bool on) {
  if (Check(car)) car->useExhaustFlame = on;
}
void SetRevLimiter(Zelto_CarControllerV3* car, bool on) {
  if (Check(car)) car->useRevLimiter = on;
}
void SetESP(Zelto_CarControllerV3* car, bool on) {
  if (Check(car)) car->ESP = on;
}
void SetABS(Zelto_CarControllerV3* car, bool on) {
  if (Check(car)) car->ABS = on;
}
void SetTCS(Zelto_CarControllerV3* car, bool on) {
  if (Check(car)) car->TCS = on;
}
void SetSH(Zelto_CarControllerV3* car, bool on) {
  if (Check(car)) car->steeringHelper = on;
}
void SetTransmission(Zelto_CarControllerV3* car, bool automatic) {
  if (Check(car)) car->AutomaticGear = automatic;
}
// One strength drives both the linear and the angular part. It also switches the helper on, even
// at strength 0, so a caller that wants it off has to call SetSH afterwards.
void SetSHStrength(Zelto_CarControllerV3* car, float v) {
  if (!Finite(car, v, "steering helper")) return;
  car->steerHelperLinearVelStrength = car->steerHelperAngularVelStrength = Clamp01(v);
  car->steeringHelper = true;
}
void SetMaximumSpeed(Zelto_CarControllerV3* car, float v) {
  if (Finite(car, v, "top speed")) car->maxspeed = std::clamp(v, kMinSpeed, kMaxSpeed);
}
void SetMaximumTorque(Zelto_CarControllerV3* car, float v) {
  if (Finite(car, v, "torque")) car->maxEngineTorque = std::clamp(v, kMinTorque, kMaxTorque);
}
void SetMaximumBrake(Zelto_CarControllerV3* car, float v) {
  if (Finite(car, v, "brake")) car->brakeTorque = std::clamp(v, kMinBrake, kMaxBrake);
}
void Repair(Zelto_CarControllerV3* car) {
  if (!Check(car)) return;
  car->ResetCar();
}

// These names are also what SaveStats stores and LoadStats compares with. Changing one would leave
// modes already saved under the old name unmatched.
const char* DrivetrainName(WheelType mode) {
  switch (mode) {
    case WheelType::FWD:
      return "FWD";
    case WheelType::RWD:
      return "RWD";
    case WheelType::AWD:
      return "AWD";
    case WheelType::BIASED:
      return "BIASED";
  }
  // Reached only by a value outside the enum, with the same fallback as SetDrivetrainMode.
  return "RWD";
}

namespace {
// Gives an empty string when the car has no slot link. Callers must take that as "do not store",
// since otherwise different cars would share the same bare keys.
std::string CarKey(Zelto_CarControllerV3* car) {
  if (auto* slots = dynamic_cast<SlotModelLink*>(car->yeniModifiye.get())) return slots->KeySuffix();
  return {};
}
}  // namespace

// Stores what the car holds now, not what was last asked for, so clamped values are saved as
// clamped.
void SaveStats(Zelto_CarControllerV3* car) {
  if (!Check(car)) return;
  PrefStore* store = Zelto_Prefs::Store();
  std::string id = CarKey(car);
  if (!store || id.empty()) {
    Log::Warn("tuning: no store or no car id; the tuning is not saved");
    return;
  }
  // One left wheel speaks for its whole axle, as the setters above give both sides the same
  // request.
  auto* fl = car->FrontLeftWheelCollider.get();
  auto* rl = car->RearLeftWheelCollider.get();
  // When a wheel or its collider is missing, its keys are not written, and values stored earlier
  // stay in place.
  WheelCollider* pfl = fl ? fl->wheelCollider() : nullptr;
  WheelCollider* prl = rl ? rl->wheelCollider() : nullptr;
  if (fl) {
    store->SetFloat(id + "_FrontCamber", fl->camber);
    store->SetFloat(id + "_FrontScale", fl->wheelSize);
    store->SetFloat(id + "_FrontOffset", fl->Frontoffset);
  }
  if (rl) {
    store->SetFloat(id + "_RearCamber", rl->camber);
    store->SetFloat(id + "_RearScale", rl->wheelSize);
    store->SetFloat(id + "_RearOffset", rl->Frontoffset);
  }
  if (pfl) {
    store->SetFloat(id + "_FrontSuspensionsDistance", pfl->suspensionDistance);
    store->SetFloat(id + "_FrontSuspensionsSpring", pfl->suspensionSpring.spring);
    store->SetFloat(id + "_FrontSuspensionsDamper", pfl->suspensionSpring.damper);
  }
  if (prl) {
    store->SetFloat(id + "_RearSuspensionsDistance", prl->suspensionDistance);
    store->SetFloat(id + "_RearSuspensionsSpring", prl->suspensionSpring.spring);
    store->SetFloat(id + "_RearSuspensionsDamper", prl->suspensionSpring.damper);
  }
  // The mode is stored as a name and not as a number, so reordering the enum does not change what
  // a saved car loads.
  store->SetString(id + "_DrivetrainMode", DrivetrainName(car->wheelTypeChoise));
  store->SetFloat(id + "_MaximumSpeed", car->maxspeed);
  store->SetFloat(id + "_MaximumBrake", car->brakeTorque);
  store->SetFloat(id + "_MaximumTorque", car->maxEngineTorque);
  store->SetFloat(id + "_GearShiftingThreshold", car->gearShiftingThreshold);
  store->SetFloat(id + "_ClutchingThreshold", car->clutchInertia);
  Zelto_Prefs::SetBool(id + "_CounterSteering", car->useCounterSteering);
  Zelto_Prefs::SetBool(id + "_ABS", car->ABS);
  Zelto_Prefs::SetBool(id + "_ESP", car->ESP);
  Zelto_Prefs::SetBool(id + "_TCS", car->TCS);
  Zelto_Prefs::SetBool(id + "_SH", car->steeringHelper);
  // This key and the next three have no underscore. LoadStats spells them the same way; changing
  // one side alone would lose the saved values.
  Zelto_Prefs::SetBool(id + "NOS", car->useNOS);
  Zelto_Prefs::SetBool(id + "Turbo", car->useTurbo);
  Zelto_Prefs::SetBool(id + "ExhaustFlame", car->useExhaustFlame);
  Zelto_Prefs::SetBool(id + "RevLimiter", car->useRevLimiter);
  // The smoke colour is read back at the next load, so it is saved with the rest.
  Zelto_Prefs::SetColor(id + kSmokeColorKey, SmokeColor(car));
}

// Only keys that exist have an effect, so a car that was never saved keeps the tuning it came
// with.
void LoadStats(Zelto_CarControllerV3* car) {
  if (!Check(car)) return;
  PrefStore* store = Zelto_Prefs::Store();
  std::string id = CarKey(car);
  // Quiet, unlike SaveStats: having nothing to load from is not reported.
  if (!store || id.empty()) return;
  // Each stored value goes through the same checks as the panel's.
  auto f = [&](const std::string& k, auto set) {
    // Without the HasKey test a missing value would be read as 0 and then clamped to the setter's
    // minimum: a car with no saved top speed would drop to kMinSpeed.
    if (store->HasKey(id + k)) set(car, store->GetFloat(id + k, 0));
  };
  f("_FrontCamber", SetFrontCambers);
  f("_RearCamber", SetRearCambers);
  f("_FrontScale", SetFrontScales);
  f("_RearScale", SetRearScales);
  f("_FrontOffset", SetFrontOffset);
  f("_RearOffset", SetRearOffset);
  f("_FrontSuspensionsDistance", SetFrontSuspensionsDistances);
  f("_RearSuspensionsDistance", SetRearSuspensionsDistances);
  f("_FrontSuspensionsSpring", SetFrontSuspensionsSpringForce);
  f("_RearSuspensionsSpring", SetRearSuspensionsSpringForce);
  f("_FrontSuspensionsDamper", SetFrontSuspensionsSpringDamper);
  f("_RearSuspensionsDamper", SetRearSuspensionsSpringDamper);
  f("_MaximumSpeed", SetMaximumSpeed);
  f("_MaximumBrake", SetMaximumBrake);
  f("_MaximumTorque", SetMaximumTorque);
  f("_GearShiftingThreshold", SetGearShiftingThreshold);
  f("_ClutchingThreshold", SetClutchThreshold);
  // A name that matches none of the four modes leaves the car's present mode alone.
  if (store->HasKey(id + "_DrivetrainMode")) {
    std::string m = store->GetString(id + "_DrivetrainMode");
    for (WheelType t : {WheelType::FWD, WheelType::RWD, WheelType::AWD, WheelType::BIASED})
      if (m == DrivetrainName(t)) car->wheelTypeChoise = t;
  }
  // The present value is passed as the default, so a flag that was never saved stays as it is.
  car->useCounterSteering = Zelto_Prefs::GetBool(id + "_CounterSteering", car->useCounterSteering);
  car->ABS = Zelto_Prefs::GetBool(id + "_ABS", car->ABS);
  car->ESP = Zelto_Prefs::GetBool(id + "_ESP", car->ESP);
  car->TCS = Zelto_Prefs::GetBool(id + "_TCS", car->TCS);
  car->steeringHelper = Zelto_Prefs::GetBool(id + "_SH", car->steeringHelper);
  car->useNOS = Zelto_Prefs::GetBool(id + "NOS", car->useNOS);
  car->useTurbo = Zelto_Prefs::GetBool(id + "Turbo", car->useTurbo);
  car->useExhaustFlame = Zelto_Prefs::GetBool(id + "ExhaustFlame", car->useExhaustFlame);
  car->useRevLimiter = Zelto_Prefs::GetBool(id + "RevLimiter", car->useRevLimiter);
  // The colour is read without a default of its own, so the key is tested first. The 0 fills an
  // index that SetSmokeColor ignores.
  if (store->HasKey(id + kSmokeColorKey)) SetSmokeColor(car, 0, Zelto_Prefs::GetColor(id + kSmokeColorKey));
}

// ---- the show effects ----

namespace {
// Adds the smoke component to a wheel that has none, so callers always get one to write to.
// SmokeColor does its own look-up instead, because merely reading should not add components.
Zelto_WheelSmoke& SmokeOf(Zelto_WheelCollider& w) {
  auto* s = w.GetComponent<Zelto_WheelSmoke>();
  return s ? *s : *w.object().AddComponent<Zelto_WheelSmoke>();
}
bool FiniteColor(Color c) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}
}  // namespace

void SetSmokeParticle(Zelto_CarControllerV3* car, bool on) {
  if (!Check(car)) return;
  for (Zelto_WheelCollider* w : car->AllWheelColliders()) SmokeOf(*w).emitting = on;
}

void SetExhaustFlame(Zelto_CarControllerV3* car, bool on) {
  if (!Check(car)) return;
  // Sets only the preview on each exhaust; useExhaustFlame, the setting that is saved, is
  // untouched.
  for (Zelto_Exhaust* e : car->object().GetComponentsInChildren<Zelto_Exhaust>(true)) e->previewFlame = on;
}

void SetSmokeColor(Zelto_CarControllerV3* car, int /*index*/, Color c) {
  if (!Check(car)) return;
  if (!FiniteColor(c)) {
    Log::Warn("tuning: smoke colour is not a number; kept as it was");
    return;
  }
  for (Zelto_WheelCollider* w : car->AllWheelColliders()) {
    // A reference into the component, so the assignment below changes the smoke itself. Red 1.4 is
    // stored as 1 and -0.2 as 0.
    Color& start = SmokeOf(*w).startColor;
    start = Color(Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), start.a);  // each smoke keeps its thickness
  }
}

// The first wheel with smoke is enough, since SetSmokeColor gives every wheel the same red, green
// and blue. With no car or no smoke yet, the component's default colour is returned and nothing is
// logged.
Color SmokeColor(Zelto_CarControllerV3* car) {
  if (!car) return Zelto_WheelSmoke{}.startColor;
  for (Zelto_WheelCollider* w : car->AllWheelColliders())
    if (auto* s = w->GetComponent<Zelto_WheelSmoke>()) return s->startColor;
  return Zelto_WheelSmoke{}.startColor;
}

void SetHeadlightsColor(Zelto_CarControllerV3* car, Color c) {
  if (!Check(car)) return;
  if (!FiniteColor(c)) {
    Log::Warn("tuning: headlight colour is not a number; kept as it was");
    return;
  }
  // Switches the low beams on as well. TintHeadlights alone changes the colour and leaves the
  // lamps on or off as they were.
  car->lowBeamHeadLightsOn = true;
  TintHeadlights(car, c);
}

// Lamps that do not report themselves as headlights are skipped. Alpha is always set to 1,
// whatever the caller passes, and a colour that is not finite is dropped without a warning.
void TintHeadlights(Zelto_CarControllerV3* car, Color c) {
  if (!Check(car) || !FiniteColor(c)) return;
  for (CarLamp* l : car->AllLights())
    if (l->IsHeadlight()) l->SetLightColor(Color(Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), 1));
}

// Gives the key for use outside this namespace's own saving; a null car yields an empty string
// with no error logged.
std::string StatsKey(Zelto_CarControllerV3* car) { return car ? CarKey(car) : std::string(); }

void SaveLooks(Zelto_CarControllerV3* car, const Looks& looks) {
  if (!Check(car)) return;
  PrefStore* store = Zelto_Prefs::Store();
  std::string id = CarKey(car);
  // A broken headlight colour stops the whole save, so the wheel index is not written either and
  // the two stored looks stay a pair.
  if (!store || id.empty() || !FiniteColor(looks.headlight)) return;
  Zelto_Prefs::SetColor(id + kHeadlightColorKey, looks.headlight);
  store->SetInt(id + kWheelModelKey, std::max(0, looks.wheel));
}

// Without a car, a store or a key the default Looks come back, so the result can be used with no
// further test. Each stored part is read on its own: a missing colour does not prevent the wheel
// from being read.
Looks StoredLooks(Zelto_CarControllerV3* car) {
  Looks out;
  PrefStore* store = Zelto_Prefs::Store();
  std::string id = car ? CarKey(car) : std::string();
  if (!store || id.empty()) return out;
  if (store->HasKey(id + kHeadlightColorKey)) {
    Color c = Zelto_Prefs::GetColor(id + kHeadlightColorKey, Color::White());
    // A broken colour reads as clear: the lamps keep their own.
    if (FiniteColor(c) && c.a > 0) out.headlight = c;
  }
  // A negative stored index is read as 0, matching the floor SaveLooks applies when writing.
  out.wheel = std::max(0, store->GetInt(id + kWheelModelKey, 0));
  return out;
}

void SetcamColor(Zelto_CarControllerV3* car, Color) { Check(car); }

// Fits a copy of wheelModel to each wheel, or with a null wheelModel brings back the car's own.
// What is needed to undo the change is kept per wheel in a Zelto_WheelSwap on the stock model: the
// stock size, the hidden children and the fitted copy. The passed model is only a template and is
// not attached itself.
void ChangeWheels(Zelto_CarControllerV3* car, Object* wheelModel, bool resize) {
  if (!Check(car)) return;
  for (Zelto_WheelCollider* w : car->AllWheelColliders()) {
    Object* model = w->wheelModel.get();
    if (!model) continue;
    auto* swap = model->GetComponent<Zelto_WheelSwap>();
    if (!swap) {
      swap = model->AddComponent<Zelto_WheelSwap>();
      // Recorded once, when the swap component is first added. Later swaps scale from this size
      // and not from an already changed one, so trying several wheels in a row does not add up.
      swap->stockSize = w->wheelSize;
    }
    // The earlier copy goes first in both directions, whether another wheel follows or the stock
    // one returns; otherwise fitted models would pile up under the wheel.
    if (Object* old = swap->fitted.get()) Destroy(old);
    swap->fitted = Ref<Object>();
    // The stock wheel may be drawn by the model's own renderer, by its children or by both. Only
    // the renderer is switched off, because the model object has to stay active for the copy
    // beneath it to show.
    auto* own = model->GetComponent<MeshRenderer>();
    if (!wheelModel) {
      // Back to the car's own wheel.
      if (own) own->SetEnabled(true);
      // Brings back only the children hidden by an earlier swap; those that were inactive before
      // it stay inactive.
      for (Ref<Object>& h : swap->hidden)
        if (Object* o = h.get()) o->SetActive(true);
      swap->hidden.clear();
      if (resize) w->wheelSize = swap->stockSize;
      continue;
    }
    if (own) own->SetEnabled(false);
    // A list already filled by an earlier swap is kept as it is, since it names the stock children
    // that have to return.
    if (swap->hidden.empty())
      for (Transform* child : model->transform().children())
        if (child->object().activeSelf()) {
          child->object().SetActive(false);
          swap->hidden.emplace_back(&child->object());
        }
    // Made after the stock children are hidden: the copy is a child of the same model, and made
    // sooner it would be hidden and listed among them.
    Object* copy = car->world().Instantiate(*wheelModel, &model->transform());
    // The template may be inactive, and its copy with it.
    copy->SetActive(true);
    // The template's own placement is cleared so that the copy sits centred on the wheel.
    copy->transform().SetLocalPosition(Vec3(0));
    copy->transform().SetLocalRotation(Quat(1, 0, 0, 0));
    // The car's wheel models all face outwards along their own -x (the right
    // ones are turned half round), so a fitted model needs no mirror.
    copy->transform().SetLocalScale(Vec3(1));
    swap->fitted = copy;
    if (resize) {
      // The model is made at the wheel's unit size: its largest half extent
      // is how much bigger or smaller than the stock wheel it stands.
      float extent = 0;
      // The largest half extent over all the meshes counts, so a wheel built of rim and tyre is
      // measured by the bigger part.
      for (MeshRenderer* r : copy->GetComponentsInChildren<MeshRenderer>(true))
        if (r->mesh) {
          Vec3 half = r->mesh->bounds().size() * 0.5f;
          extent = std::max({extent, half.x, half.y, half.z});
        }
      // Stays 0 when the copy has no mesh. The wheel then keeps its size and the division below is
      // avoided.
      if (extent > 0) {
        // With a stock size of 1 and an extent of 1.1 the wheel becomes 1.1, and the copy is
        // scaled by 1 / 1.1, about 0.909. Seen under the wheel's scale it measures 1.1 x 0.909 x
        // 1.1 = 1.1. If the limit were 1.05, the same sum gives 1.05, so the two agree after
        // clamping too.
        w->wheelSize = std::clamp(swap->stockSize * extent, w->minWheelSize, w->maxWheelSize);
        // The wheel model is scaled by the new size: the fitted model comes
        // back to unit size under it, so what is seen is what rolls.
        Vec3 s = copy->transform().localScale() / extent;
        copy->transform().SetLocalScale(s);
      }
    }
  }
}

}  // namespace ravik::Zelto_Customization
