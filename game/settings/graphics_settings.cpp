/*
 * Applies the player's graphics choices to the pipeline settings, the environment, scene objects
 * and materials, and keeps them in the preferences. Start schedules InvokeStart, which ties
 * LoadSetting to the placing of the car's body; LoadSetting then restores stored values or applies
 * defaults. The quality levels share Step, which moves an index, runs the level's apply method and
 * saves. Weather and hour are linked: ChangeWheather calls ChangeSky, which lays the weather's
 * values over those of the hour. The mirror and driver-hand switches pass their state on to the
 * car and the driving scene.
 */
#include "game/settings/graphics_settings.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/pipeline_settings.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/graphic.hpp"
#include "game/flow/car_hub.hpp"
#include "game/flow/driving_scene.hpp"
#include "game/common/pref_keys.hpp"
#include "vehicle/core/camera.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik {

namespace {

// What each level's index applies.
constexpr float kShadowDistance[] = {0, 20, 50, 70, 70};
// The last two shadow levels share a distance of 70 and differ here, with 3 cascades against 4.
constexpr int kShadowCascades[] = {1, 2, 3, 3, 4};
// The length of each table is repeated as a bound in its apply method: six entries here, so
// ApplyCamera clamps to 0..5. Change both together.
constexpr float kFarClip[] = {50, 100, 150, 200, 250, 600};
constexpr float kLodBias[] = {0.15f, 0.25f, 0.35f, 0.5f, 1.0f};
constexpr int kAnisotropy[] = {0, 4, 16};  // disabled, enabled, forced on
constexpr int kExtraLights[] = {0, 4, 8};
// Below this render scale the picture is soft already: edge smoothing is off.
constexpr float kEdgeSmoothingScale = 0.6f;

PrefStore* P() { return PrefStore::Current(); }

// A missing object is skipped, so callers can pass references that a scene leaves empty.
void Show(Object* o, bool on) {
  if (o) o->SetActive(on);
}
void Show(const Ref<Object>& o, bool on) { Show(o.get(), on); }

void SetLabel(const Ref<Text>& t, const std::string& s) {
  if (Text* x = t.get()) x->text = s;
}

// The ambient level: the equator grey, which also scales the sky's own ambient.
void SetAmbient(float level) {
  Environment& env = Environment::Get();
  env.ambientEquator = {level, level, level, 1};
}

}  // namespace

// Shows the place within the range, not the scale itself: 0.8 in a range of 0.4 to 1.2 reads
// "%50". An empty range reads "%100", which also avoids a division by zero.
std::string GrafficSettings::ScaleLabel(float scale, float minScale, float maxScale) {
  float pct = maxScale > minScale ? (scale - minScale) / (maxScale - minScale) * 100 : 100;
  return "%" + std::to_string(int(std::lround(pct)));
}

void GrafficSettings::Start() {
  urpAsset = &PipelineSettings::Get();
  Invoke("InvokeStart", kFirstApply, [this] { InvokeStart(); });
  Instance = this;
}

void GrafficSettings::OnDisable() { loaded_.Disconnect(); }

void GrafficSettings::OnDestroy() {
  // A newer component may have taken Instance since, and its registration must stay.
  if (Instance.get() == this) Instance = nullptr;
}

// LoadSetting runs at once when the body is already placed or there is no event to wait for. The
// connection is made even in the first case, so a later raising of the event applies the settings
// again.
void GrafficSettings::InvokeStart() {
  Object* car = playerCar ? playerCar() : nullptr;
  carPlayer = car ? car->GetComponent<AllCars_Player>() : nullptr;
  if (!car || !bodyPlaced) return;
  bool already = false;
  Event<>* e = bodyPlaced(*car, already);
  // The previous link goes first, so calling this again leaves a single connection.
  loaded_.Disconnect();
  if (e) loaded_ = e->Connect(this, &GrafficSettings::LoadSetting);
  if (already || !e) LoadSetting();
}

void GrafficSettings::LoadSetting() {
  PrefStore* p = P();
  if (!p) return;
  // Without AynaObje neither delayed restore is scheduled, the one for the driver's hands
  // included.
  if (AynaObje.get()) {
    Invoke("SetAynaInvoke", kCarDelay, [this] { SetAynaInvoke(); });
    Invoke("SetSurucuEllerInvoke", kCarDelay, [this] { SetSurucuEllerInvoke(); });
  }
  // This key doubles as the mark of an earlier run. RenderScale writes it, also on the default
  // path below, so the defaults are not applied again once it is stored.
  if (p->HasKey(keys::kRenderScale)) {
    // Restore. A stored scale that is not a number reads as 1; any other is
    // held to the slider's range.
    float s = p->GetFloat(keys::kRenderScale, 1);
    if (!std::isfinite(s)) s = 1;
    s = std::clamp(s, MinScale, MaxScale);
    if (urpAsset) urpAsset->renderScale = s;
    // A step of 0 keeps the scale just set but brings the edge smoothing, the label and the stored
    // value in line with it.
    RenderScale(0);
    // A change of 0 sends the stored index through the clamp in Step: a stored 9 with five labels
    // becomes 4 and is saved back as 4. A missing key keeps the index the level already has.
    auto restore = [&](Level& l, const char* key, void (GrafficSettings::*apply)()) {
      l.index = p->GetInt(key, l.index);
      Step(l, 0, apply, key);
    };
    restore(shadow, keys::kShadowQualityIndex, &GrafficSettings::ApplyShadow);
    restore(cameraMesafe, keys::kCameraDistance, &GrafficSettings::ApplyCamera);
    restore(objeMesafe, keys::kObjeDistance, &GrafficSettings::ApplyObje);
    restore(dokuKalite, keys::kDokuKalite, &GrafficSettings::ApplyDoku);
    restore(light, keys::kLightss, &GrafficSettings::ApplyLight);
    // A sky index with no entry is ignored (the scene keeps its sky).
    int sky = p->GetInt(keys::kSkyBoxexx, 0);
    if (!skyClass.empty() && sky >= 0 && sky < int(skyClass.size())) ChangeSky(sky);
  } else {
    // These are steps added to the values each level starts with, not target indexes. A shadow
    // step of 2 from index 0 gives 2, or the last label if there are fewer than three.
    RenderScale(2);
    AdjustShadowQuality(2);
    CameraDistance(3);
    ObjeMesafe(2);
    DokuKalite(2);
    lightKalite(0);
    if (!skyClass.empty()) ChangeSky(0);
    if (!havaDurumu.empty()) ChangeWheather(0);
  }
  // Weather follows the sky because ChangeWheather calls ChangeSky with the current hour, so the
  // hour restored above is kept and the weather is laid over it.
  if (p->GetInt(keys::kIsSnow, 0) == 1)
    ChangeWheather(2);
  else if (!havaDurumu.empty())
    ChangeWheather(0);
  BindButtons();
  if (p->HasKey(keys::kSaveYap)) {
    ApplyFogBloom();
  } else {
    p->SetString(keys::kSaveYap, keys::kSaveOldu);
    p->SetInt(keys::kSaveBloom, 1);
    p->SetInt(keys::kSaveKontrast, 0);
    p->SetInt(keys::kSaveFog, 0);
    p->Save();
  }
  OnChanged();
}

// A stored switch counts as on only when it is exactly 1. A missing key means bloom on and fog
// off, while without a store both are off.
void GrafficSettings::ApplyFogBloom() {
  PrefStore* p = P();
  bool bloom = p && p->GetInt(keys::kSaveBloom, 1) == 1;
  bool fog = p && p->GetInt(keys::kSaveFog, 0) == 1;
  if (urpAsset) urpAsset->bloom.enabled = bloom;
  Show(bloomObje, bloom);
  Environment& env = Environment::Get();
  env.fog = fog;
  // In rain and snow the density set by ChangeWheather is left alone.
  if (fog && wheatherType == WheatherType::Normal) env.fogDensity = normalFogDensity;
  Show(fogObje, fog);
}

void GrafficSettings::BindButtons() {
  // LoadSetting can run more than once, and a button connected twice would move two steps for one
  // click.
  for (Connection& c : buttons_) c.Disconnect();
  buttons_.clear();
  // In each pair the first button steps up and the second down; further entries are ignored and
  // empty ones skipped.
  auto bind = [this](const std::vector<Ref<Button>>& pair, std::function<void(int)> step) {
    for (size_t i = 0; i < pair.size() && i < 2; ++i)
      if (Button* b = pair[i].get()) {
        int dir = i == 0 ? 1 : -1;
        // step and dir are copied into the handler, because both end with this call while the
        // connection lives on.
        buttons_.push_back(b->onClick.Connect(this, [step, dir] { step(dir); }));
      }
  };
  bind(RenderScaleButonlar, [this](int d) { RenderScale(d * kScaleStep); });
  bind(shadow.buttons, [this](int d) { AdjustShadowQuality(d); });
  bind(cameraMesafe.buttons, [this](int d) { CameraDistance(d); });
  bind(objeMesafe.buttons, [this](int d) { ObjeMesafe(d); });
  bind(dokuKalite.buttons, [this](int d) { DokuKalite(d); });
  bind(light.buttons, [this](int d) { lightKalite(d); });
}

void GrafficSettings::RenderScale(float step) {
  if (!urpAsset) return;
  float s = urpAsset->renderScale;
  // std::clamp hands a NaN back unchanged, and it would then be stored, so it is replaced first.
  if (!std::isfinite(s)) s = 1;
  s = std::clamp(s + step, MinScale, MaxScale);
  urpAsset->renderScale = s;
  urpAsset->edgeSmoothing = s >= kEdgeSmoothingScale;
  SetLabel(RenderScale_Result, ScaleLabel(s, MinScale, MaxScale));
  if (PrefStore* p = P()) {
    p->SetFloat(keys::kRenderScale, s);
    p->Save();
  }
  OnChanged();
}

// The labels set the range of a level: with five of them, a step of +1 from index 4 stays at 4.
// With none the index is 0. The clamp must come before the apply method, which reads labels[index]
// unchecked.
void GrafficSettings::Step(Level& l, int change, void (GrafficSettings::*apply)(), const char* key) {
  int n = int(l.labels.size());
  l.index = std::clamp(l.index + change, 0, std::max(0, n - 1));
  (this->*apply)();
  if (PrefStore* p = P()) {
    p->SetInt(key, l.index);
    p->Save();
  }
  OnChanged();
}

void GrafficSettings::AdjustShadowQuality(int c) {
  Step(shadow, c, &GrafficSettings::ApplyShadow, keys::kShadowQualityIndex);
}
void GrafficSettings::CameraDistance(int c) {
  Step(cameraMesafe, c, &GrafficSettings::ApplyCamera, keys::kCameraDistance);
}
void GrafficSettings::ObjeMesafe(int c) { Step(objeMesafe, c, &GrafficSettings::ApplyObje, keys::kObjeDistance); }
void GrafficSettings::DokuKalite(int c) { Step(dokuKalite, c, &GrafficSettings::ApplyDoku, keys::kDokuKalite); }
void GrafficSettings::lightKalite(int c) { Step(light, c, &GrafficSettings::ApplyLight, keys::kLightss); }

void GrafficSettings::ApplyShadow() {
  if (!urpAsset) return;
  // Step bounds the index by the number of labels, not by the tables. With seven labels, index 6
  // applies entry 4 but still shows its own label.
  int i = std::clamp(shadow.index, 0, 4);
  urpAsset->shadowDistance = kShadowDistance[i];
  urpAsset->shadowCascades = kShadowCascades[i];
  SetLabel(shadow.result, shadow.labels.empty() ? "" : shadow.labels[size_t(shadow.index)]);
}

void GrafficSettings::ApplyCamera() {
  if (!urpAsset) return;
  int i = std::clamp(cameraMesafe.index, 0, 5);
  for (auto& c : cameras)
    if (Camera* cam = c.get()) cam->farClipPlane = kFarClip[i];
  SetLabel(cameraMesafe.result, cameraMesafe.labels.empty() ? "" : cameraMesafe.labels[size_t(cameraMesafe.index)]);
}

void GrafficSettings::ApplyObje() {
  if (!urpAsset) return;
  // An index past the table leaves the current LOD bias as it is, where the shadow and camera
  // levels fall back to the last entry.
  if (objeMesafe.index >= 0 && objeMesafe.index <= 4) urpAsset->lodBias = kLodBias[objeMesafe.index];
  SetLabel(objeMesafe.result, objeMesafe.labels.empty() ? "" : objeMesafe.labels[size_t(objeMesafe.index)]);
}

void GrafficSettings::ApplyDoku() {
  // The label below is set even without pipeline settings, as in ApplyLight; the shadow, camera
  // and object levels return before theirs.
  if (urpAsset && dokuKalite.index >= 0 && dokuKalite.index <= 2)
    urpAsset->anisotropicFiltering = kAnisotropy[dokuKalite.index];
  SetLabel(dokuKalite.result, dokuKalite.labels.empty() ? "" : dokuKalite.labels[size_t(dokuKalite.index)]);
}

void GrafficSettings::ApplyLight() {
  if (urpAsset && light.index >= 0 && light.index <= 2) urpAsset->additionalLights = kExtraLights[light.index];
  SetLabel(light.result, light.labels.empty() ? "" : light.labels[size_t(light.index)]);
}

// The index selects both the scene group, in the order Sabah, Ogle, Aksam, Gece, and the entry in
// skyClass. An index outside either leaves the scene untouched, as does a scene without SabahObje.
void GrafficSettings::ChangeSky(int index) {
  if (!SabahObje.get()) return;
  if (index < 0 || index >= int(skyClass.size()) || index > 3) return;
  Object* groups[] = {SabahObje.get(), OgleObje.get(), AksamObje.get(), GeceObje.get()};
  for (int i = 0; i < 4; ++i) Show(groups[i], i == index);
  wheatherTime = WheatherTine(index);
  // MeshList and IndexList run in parallel and the shorter one ends the loop. Renderers marked 2
  // lose their brightness at this hour, if their material has that value.
  if (wheatherTime == WheatherTine::Aksam)
    for (size_t i = 0; i < MeshList.size() && i < IndexList.size(); ++i)
      if (MeshRenderer* r = MeshList[i].get(); r && IndexList[i] == 2)
        if (Material* m = r->material(); m && m->floats().count("_Brightness")) m->SetFloat("_Brightness", 0);
  const SkyClass& s = skyClass[size_t(index)];
  Environment& env = Environment::Get();
  Light* sun = sunLight.get();
  if (sun) sun->intensity = s.SunIntensity;
  env.skybox = s.skyboxes;
  SetAmbient(s.HDRIntensity);
  env.reflectionIntensity = s.reflectionIntensity;
  if (Object* pivot = LightPos.get()) pivot->transform().SetLocalRotation(s.lightPos);
  if (sun) sun->color = s.sunColor;
  // Zero or less means the record has no sun size of its own, so the current one stays.
  if (s.flareInstesity > 0) env.sunSize = s.flareInstesity;
  // This must follow the hour's values, because the overlay replaces the skybox, the reflection
  // and the sun's strength set above. The ambient level and the sun's colour remain those of the
  // hour.
  if (wheatherType != WheatherType::Normal && int(wheatherType) < int(havaDurumu.size()))
    WeatherOverlay(havaDurumu[size_t(wheatherType)]);
  if (hasFogColors)
    env.fogColor = wheatherType == WheatherType::Normal ? fogColors[size_t(index)] : cloudFogColors[size_t(index)];
  DimParticles();
  DimWindows();
  if (PrefStore* p = P()) p->SetInt(keys::kSkyBoxexx, index);
  OnChanged();
}

void GrafficSettings::DimParticles() {
  // Unlit streaks would glow at night: they take the light of the hour.
  constexpr float kByTime[] = {1, 1, 0.7f, 0.28f};
  // The brightness is set, not multiplied, so repeated calls do not darken it further: the last
  // hour gives 0.28 each time.
  for (Object* g : {YagmurObje.get(), KarObje.get()})
    if (g)
      for (auto* p : g->GetComponentsInChildren<ParticleField>(true)) p->brightness = kByTime[int(wheatherTime)];
}

// The first call keeps each material's own glow, and later calls scale from that copy, so changes
// of hour do not add up. With a stored red of 0.8 and a factor of 0.5 the result is 0.4 however
// often it runs. An empty material gets a black entry to keep the indexes aligned.
void GrafficSettings::DimWindows() {
  if (nightGlow_.size() != windowMaterials.size()) {
    nightGlow_.clear();
    for (auto& m : windowMaterials)
      nightGlow_.push_back(m ? m->GetColor("_EmissionColor", Color::Black()) : Color::Black());
  }
  const float f = kWindowGlowByTime[std::clamp(int(wheatherTime), 0, 3)];
  for (size_t i = 0; i < windowMaterials.size(); ++i)
    if (Material* m = windowMaterials[i].get()) {
      Color c = nightGlow_[i];
      m->SetColor("_EmissionColor", Color(c.r * f, c.g * f, c.b * f, c.a));
    }
}

void GrafficSettings::ApplyRoad() {
  // The dry look has to be read before the loop below first writes a wet one, or the wet values
  // would be kept as dry. A change in the number of materials reads them all again.
  if (dryRoad_.size() != roadMaterials.size()) {
    dryRoad_.clear();
    for (auto& m : roadMaterials)
      dryRoad_.push_back(
          {m ? m->GetColor("_BaseColor") : Color(1, 1, 1, 1), m ? m->GetFloat("_Smoothness", 0.5f) : 0.5f});
  }
  bool wet = wheatherType == WheatherType::Yagmur;
  for (size_t i = 0; i < roadMaterials.size(); ++i)
    if (Material* m = roadMaterials[i].get()) {
      auto [colour, smooth] = dryRoad_[i];
      Color c = colour;
      // Wet asphalt is darker and slightly blue: a dry grey of 0.5 becomes 0.275 in red and green
      // and 0.3 in blue.
      if (wet) c = Color(c.r * 0.55f, c.g * 0.55f, c.b * 0.6f, c.a);
      m->SetColor("_BaseColor", c);
      m->SetFloat("_Smoothness", wet ? 0.82f : smooth);
    }
}

// The hour picks both the skybox and the sun's strength, so wheatherTime must be set before the
// call and the record needs a skybox for that hour.
void GrafficSettings::WeatherOverlay(const WheatherTime& w) {
  Environment& env = Environment::Get();
  int t = int(wheatherTime);
  env.skybox = w.skyboxes[size_t(t)];
  env.reflectionIntensity = w.reflectionIntensity;
  if (w.flareInstesity > 0) env.sunSize = w.flareInstesity;
  const float suns[] = {w.sabahSun, w.ogleSun, w.aksamSun, w.geceSun};
  if (Light* sun = sunLight.get()) sun->intensity = suns[t];
}

// Index 0 is normal weather, 1 rain and 2 snow. A scene without NormalObje takes no weather at
// all.
void GrafficSettings::ChangeWheather(int index) {
  if (!NormalObje.get()) return;
  if (index < 0 || index > 2) return;
  // A weather the scene has no record for is not applied (the snow map's
  // record is checked before use).
  if (index > 0 && index >= int(havaDurumu.size())) return;
  Show(NormalObje, index == 0);
  Show(YagmurObje, index == 1);
  Show(KarObje, index == 2);
  // Set ahead of ApplyRoad and ChangeSky, which both read it.
  wheatherType = WheatherType(index);
  if (AllCars_Player* hub = carPlayer.get()) {
    Show(hub->rainObje, index == 1);
    Show(hub->karObje, index == 2);
  }
  Environment& env = Environment::Get();
  PrefStore* p = P();
  if (index == 0) {
    // Rain and snow force fog on without touching the stored switch, so the player's own choice
    // returns with normal weather.
    env.fog = p && p->GetInt(keys::kSaveFog, 0) == 1;
    env.fogDensity = normalFogDensity;
  } else {
    env.fog = true;
    env.fogDensity = kWeatherFogDensity;
  }
  AudioSource* sounds[] = {normalSound.get(), rainSound.get(), snowSound.get()};
  for (int i = 0; i < 3; ++i)
    if (AudioSource* a = sounds[i]) {
      // A sound already playing for this weather runs on, so applying the same weather again does
      // not restart it.
      if (i == index && !a->isPlaying())
        a->Play();
      else if (i != index)
        a->Stop();
    }
  // This value lasts only if ChangeSky returns early; otherwise the record of the hour replaces
  // it.
  if (index == 0) env.reflectionIntensity = 1;
  ApplyRoad();
  ChangeSky(int(wheatherTime));  // the weather's overlay follows inside
  // Placed after ChangeSky, which would overwrite it with the reflection from the weather's
  // record.
  if (index == 2) env.reflectionIntensity = kSnowReflection;
  if (p) p->SetInt(keys::kHavaDurumu, index);
  OnChanged();
}

bool GrafficSettings::fogOn() const { return Environment::Get().fog; }
bool GrafficSettings::bloomOn() const { return urpAsset && urpAsset->bloom.enabled; }

void GrafficSettings::setFog() {
  Object* marker = fogObje.get();
  // The marker's visibility holds the state of the switch, so the new value is the opposite of
  // what is on show. Without a marker the result is on.
  bool on = !(marker && marker->activeInHierarchy());
  Environment& env = Environment::Get();
  env.fog = on;
  if (on && wheatherType == WheatherType::Normal) env.fogDensity = normalFogDensity;
  Show(marker, on);
  if (PrefStore* p = P()) {
    p->SetInt(keys::kSaveFog, marker && marker->activeInHierarchy() ? 1 : 0);
    p->Save();
  }
  OnChanged();
}

void GrafficSettings::setBloom() {
  Object* marker = bloomObje.get();
  bool on = !(marker && marker->activeInHierarchy());
  if (urpAsset) urpAsset->bloom.enabled = on;
  Show(marker, on);
  if (PrefStore* p = P()) {
    p->SetInt(keys::kSaveBloom, marker && marker->activeInHierarchy() ? 1 : 0);
    p->Save();
  }
  OnChanged();
}

namespace {
// The scene's copy of the car's groups follows the switches.
void Refresh(NEW_RAVIK_DrivingScene* scene, AllCars_Player* hub, bool mirrors) {
  if (!scene) return;
  scene->aynaOpened = mirrors;
  // Without a car the scene keeps the hand setting it has.
  if (hub) scene->cabin.isSurucEl = hub->isSurucEl;
  scene->Denetleme();
}

// A missing scene manager or camera counts as not being in the cockpit, so callers then leave the
// driver's objects alone.
bool Cockpit() {
  Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
  Zelto_Camera* cam = sm ? sm->activePlayerCamera.get() : nullptr;
  return cam && cam->cameraMode == Zelto_Camera::CameraMode::FPS;
}

AllCars_Player* ActiveHub() {
  Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
  auto* car = sm ? sm->activePlayerVehicle.get() : nullptr;
  return car ? car->object().GetComponent<AllCars_Player>() : nullptr;
}
}  // namespace

void GrafficSettings::SetAyna() {
  aynaOpened = !aynaOpened;
  Show(AynaObje, aynaOpened);
  if (AllCars_Player* hub = carPlayer.get())
    for (auto& m : hub->Aynalar) Show(m, aynaOpened);
  if (PrefStore* p = P()) {
    p->SetInt(keys::kAynaBool, aynaOpened ? 1 : 0);
    p->Save();
  }
  Refresh(drivingScene.get(), carPlayer.get(), aynaOpened);
  OnChanged();
}

void GrafficSettings::SetAynaInvoke() {
  // The active vehicle's hub takes the place of the one found in InvokeStart; if there is none,
  // the earlier one stays.
  if (AllCars_Player* hub = ActiveHub()) carPlayer = hub;
  PrefStore* p = P();
  if (!p) return;
  // The presence of this key marks the first run as done; its stored 0 is not read here.
  if (!p->HasKey(keys::kSetAyna)) {
    p->SetInt(keys::kSetAyna, 0);
    p->SetInt(keys::kAynaBool, 0);
    p->Save();
    // The scene no longer shows mirrors by a constant: the stored "off" decides.
    aynaOpened = false;
    Show(AynaObje, false);
    Refresh(drivingScene.get(), carPlayer.get(), aynaOpened);
    return;
  }
  aynaOpened = p->GetInt(keys::kAynaBool, 0) == 1;
  Show(AynaObje, aynaOpened);
  if (AllCars_Player* hub = carPlayer.get())
    for (auto& m : hub->Aynalar) Show(m, aynaOpened);
  Refresh(drivingScene.get(), carPlayer.get(), aynaOpened);
  OnChanged();
}

void GrafficSettings::SetSurucuEl() {
  AllCars_Player* hub = carPlayer.get();
  if (!hub) return;
  hub->isSurucEl = !hub->isSurucEl;
  Show(SurucuElObje, false);
  if (hub->isSurucEl) Show(SurucuElObje, true);
  // Outside the cockpit view the driver's objects are not touched; the choice is still kept on the
  // hub and in the preferences.
  if (Cockpit())
    for (auto& o : hub->surenKarakter) Show(o, hub->isSurucEl);
  if (PrefStore* p = P()) {
    p->SetInt(keys::kSurucuElBool, hub->isSurucEl ? 1 : 0);
    p->Save();
  }
  Refresh(drivingScene.get(), hub, aynaOpened);
  OnChanged();
}

void GrafficSettings::SetSurucuEllerInvoke() {
  if (AllCars_Player* h = ActiveHub()) carPlayer = h;
  AllCars_Player* hub = carPlayer.get();
  PrefStore* p = P();
  // Hidden first, so it stays off when there is no car or no store to read from.
  Show(SurucuElObje, false);
  if (!hub || !p) return;
  if (p->HasKey(keys::kSetSurucuEl)) {
    // The hands default to on when their value is missing, while the mirrors default to off.
    hub->isSurucEl = p->GetInt(keys::kSurucuElBool, 1) == 1;
    Show(SurucuElObje, hub->isSurucEl);
    if (Cockpit())
      for (auto& o : hub->surenKarakter) Show(o, hub->isSurucEl);
  } else {
    p->SetInt(keys::kSetSurucuEl, 1);
    p->SetInt(keys::kSurucuElBool, 1);
    p->Save();
    hub->isSurucEl = true;
    Show(SurucuElObje, true);
    if (Cockpit())
      for (auto& o : hub->surenKarakter) Show(o, false);
  }
  Refresh(drivingScene.get(), hub, aynaOpened);
  OnChanged();
}

}  // namespace ravik
