/*
 * Lets a panel adjust the sky, ambient light, reflection and sun, and separately keeps a
 * reflection probe up to date as its target moves. The panel's methods write straight to the
 * shared Environment, the sun light or the car's probe, then show the value in a label. The probe
 * controller works on timers that start once Start has run and stop while it is disabled.
 */
#include "game/settings/lighting.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "game/flow/car_hub.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik {

namespace {
// A typed number: finite, or nothing.
bool Typed(const InputField& f, float& v) {
  std::string_view t = Trim(f.text());
  return !t.empty() && ParseFloat(t, v) && std::isfinite(v);
}

std::string Fixed2(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", double(v));
  return buf;
}

void Set(const Ref<Text>& t, const std::string& s) {
  if (Text* x = t.get()) x->text = s;
}

void SetAmbient(float v) { Environment::Get().ambientEquator = {v, v, v, 1}; }
}  // namespace

void ManuelHava::ChangeSkybox(int step) {
  if (skyboxes.empty()) return;
  // Stepping past either end wraps to the other: with four skies, 3 + 1 gives 0 and 0 - 1 gives 3.
  // A larger overshoot is not carried over, so 2 + 3 also gives 0.
  skyboxIndex += step;
  if (skyboxIndex < 0) skyboxIndex = int(skyboxes.size()) - 1;
  if (skyboxIndex >= int(skyboxes.size())) skyboxIndex = 0;
  Environment::Get().skybox = skyboxes[size_t(skyboxIndex)];
}

void ManuelHava::IncreaseHDRIntensity(float step) {
  // The red channel stands for the whole grey level, as SetAmbient writes the same value to all
  // three colours.
  float r = std::clamp(Environment::Get().ambientEquator.r + step, minIntensity, maxIntensity);
  SetAmbient(r);
  Set(cevreIsikText, Fixed2(r));
}

void ManuelHava::IncreaseHDRIntensity(InputField& field) {
  float v = 0;
  if (!Typed(field, v)) return;
  // The field is corrected before v is clamped, since afterwards an out-of-range entry could no
  // longer be told apart. With the default range, 4 becomes 3 in the field, the label and the
  // light.
  if (v > maxIntensity) field.SetText(NumberText(maxIntensity), false);
  if (v < minIntensity) field.SetText(NumberText(minIntensity), false);
  v = std::clamp(v, minIntensity, maxIntensity);
  Set(cevreIsikText, field.text());
  SetAmbient(v);
}

// Both references are kept while they resolve, so a car or probe assigned beforehand is not
// replaced. A gap anywhere between the scene manager and the probe gives false, and a later call
// tries again.
bool ManuelHava::FindProbe() {
  if (!carPlayer.get()) {
    Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
    auto* car = sm ? sm->activePlayerVehicle.get() : nullptr;
    carPlayer = car ? car->object().GetComponent<AllCars_Player>() : nullptr;
  }
  if (!reflectionProbe.get())
    if (AllCars_Player* hub = carPlayer.get())
      if (Object* r = hub->reflection.get()) reflectionProbe = r->GetComponent<ReflectionProbe>();
  return reflectionProbe.get() != nullptr;
}

void ManuelHava::IncreaseReflection(float step) {
  if (!FindProbe()) return;
  ReflectionProbe* p = reflectionProbe.get();
  p->intensity = std::clamp(p->intensity + step, 0.f, kMaxReflection);
  Set(reflectionText, NumberText(p->intensity));
}

void ManuelHava::IncreaseReflection(InputField& field) {
  FindProbe();
  float v = 0;
  if (!Typed(field, v)) return;
  if (v > kMaxReflection) field.SetText("0.75", false);
  if (v < 0) field.SetText("0", false);
  v = std::clamp(v, 0.f, kMaxReflection);
  Set(reflectionText, field.text());
  if (ReflectionProbe* p = reflectionProbe.get()) p->intensity = v;
}

void ManuelHava::ChangeIntensity(float step) {
  Light* sun = sunLight.get();
  if (!sun) return;
  sun->intensity = std::clamp(sun->intensity + step, 0.f, kMaxSun);
  Set(gunesText, NumberText(sun->intensity));
}

void ManuelHava::ChangeIntensity(InputField& field) {
  float v = 0;
  if (!Typed(field, v)) return;
  if (v < 0) field.SetText("0", false);
  if (v > kSunFieldMax) field.SetText(NumberText(kSunFieldMax), false);
  if (Light* sun = sunLight.get()) sun->intensity = std::clamp(v, 0.f, kMaxSun);
  Set(gunesText, field.text());
}

void MobileReflectionProbeController::Start() {
  if (!probe.get()) probe = GetComponent<ReflectionProbe>();
  if (ReflectionProbe* p = probe.get()) {
    p->timeSlicing = true;
    p->resolution = 128;
  }
  if (Object* t = target.get()) {
    lastPosition = t->transform().position();
    rb = t->GetComponent<Rigidbody>();
  }
  started_ = true;
  // An OnEnable arriving before Start returns early, so Start calls it by hand once the probe and
  // target are known. Later enables schedule the timers themselves, after OnDisable has cancelled
  // the old ones.
  OnEnable();
}

void MobileReflectionProbeController::OnEnable() {
  if (!started_) return;
  InvokeRepeating("CheckAndUpdateProbe", checkIntervals, checkIntervals, [this] { CheckAndUpdateProbe(); });
  Invoke("FirstUpdate", kFirstUpdate, [this] { FirstUpdate(); });
}

void MobileReflectionProbeController::OnDisable() { CancelInvoke(); }

void MobileReflectionProbeController::Render() {
  if (ReflectionProbe* p = probe.get()) p->RenderProbe();
}

void MobileReflectionProbeController::FirstUpdate() { Render(); }

void MobileReflectionProbeController::CheckAndUpdateProbe() {
  Object* t = target.get();
  if (!t) return;
  Vec3 pos = t->transform().position();
  // Measured from the last render, not the last check, so slow travel adds up: at 20 m a check
  // without a Rigidbody, the third check reaches 60 m and renders. With the default speed
  // threshold of 0, any velocity above zero is enough.
  float distance = glm::length(pos - lastPosition);
  bool moving = false;
  if (Rigidbody* body = rb.get()) moving = glm::length(body->velocity()) > speedThresholds;
  if (distance > movementThresholds || moving) {
    Render();
    lastPosition = pos;
  }
}

}  // namespace ravik
