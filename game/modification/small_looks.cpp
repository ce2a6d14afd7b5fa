/*
 * Colours or scales scene objects through small components that work apart from the slot model.
 * The neon runs on a repeating timer and keeps its place in the palette in renkIndex and
 * startTime. The palette picker and the body loader meet in the preference store: one writes an
 * index under a key built from the car number, the other reads that key when it starts. The picker
 * also paints the loader's material at once, so a choice shows without a restart.
 */
#include "game/modification/small_looks.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/controls.hpp"
#include "game/common/pref_keys.hpp"
#include "game/modification/paint.hpp"
#include "vehicle/core/prefs.hpp"

namespace ravik {

namespace {
constexpr const char* kCarColorStem = "CarColor";  // + car number: a palette index
constexpr const char* kGarageColorKey = "color";   // the one stored garage colour
float GameTime() { return static_cast<float>(Time::time()); }
}  // namespace

// ---- RGB ----

Material* RGB::Lit() {
  // Null means there is nothing to light: no renderer, or an index outside its materials. The
  // range is checked on the shared list, so a bad index returns before the renderer's own copies
  // are asked for.
  MeshRenderer* r = rend.get();
  if (!r || index < 0 || index >= static_cast<int>(r->sharedMaterials.size())) return nullptr;
  auto& mats = r->materials();  // the renderer's own copies: no other object glows with it
  return mats[static_cast<size_t>(index)].get();
}

void RGB::Start() {
  if (!rend) rend = GetComponent<MeshRenderer>();
  // The shader ignores the emission colour while this keyword is off, so it is set before the
  // first colour goes on.
  if (Material* m = Lit()) m->SetKeyword("_EMISSION", true);
  startTime = GameTime();
  if (!renkler.empty()) SetMaterialColor(renkler[0]);
  InvokeRepeating("UpdateLight", kFirstUpdate, kUpdateEvery, [this] { UpdateLight(); });
}

void RGB::SetMaterialColor(Color c) {
  Material* m = Lit();
  if (!m) return;
  m->SetColor("_BaseColor", c);
  // Emission is the base colour times kGlow: grey at 0.5 becomes 10 per channel, well above 1.
  m->SetColor("_EmissionColor", Color(c.r * kGlow, c.g * kGlow, c.b * kGlow, c.a * kGlow));
}

void RGB::UpdateLight() {
  if (renkler.empty()) return;
  const int n = static_cast<int>(renkler.size());
  // Brings any index into 0 to n - 1, even a negative one: with 7 colours, -1 gives (-1 + 7) % 7 =
  // 6.
  renkIndex = ((renkIndex % n) + n) % n;
  const float t = (GameTime() - startTime) * donmeHizi;
  // Ping-pong over [0, 1]: up in one step, back down in the next.
  const float r = t - 2 * std::floor(t / 2);
  // With r in [0, 2), this rises and then falls: r = 0.5 gives 0.5, r = 1 gives 1, r = 1.5 gives
  // 0.5 again.
  const float p = Clamp01(1 - std::fabs(r - 1));
  const Color& a = renkler[static_cast<size_t>(renkIndex)];
  const Color& b = renkler[static_cast<size_t>((renkIndex + 1) % n)];
  SetMaterialColor(Color(a.r + (b.r - a.r) * p, a.g + (b.g - a.g) * p, a.b + (b.b - a.b) * p, a.a + (b.a - a.a) * p));
  // At the peak the colour shown is practically `b`. Making `b` the next start colour and
  // restarting the clock puts the next blend at 0 on that same colour, so there is no jump. After
  // the last entry the palette wraps to the first.
  if (p >= kAdvanceAt) {
    renkIndex = (renkIndex + 1) % n;
    startTime = GameTime();
  }
}

// ---- wheel_scla ----

void wheel_scla::Start() {
  if (!sizeSlider)
    if (Object* o = world().FindWithTag(kSliderTag)) sizeSlider = o->GetComponent<Slider>();
  if (Slider* s = sizeSlider.get()) s->SetValue(1);
}

void wheel_scla::OnSizeChanged(float s) {
  // A NaN or infinite scale would spoil the wheels' transforms, so the last good size stays.
  if (!std::isfinite(s)) return;
  for (auto& w : wheelTransforms)
    if (Object* o = w.get()) o->transform().SetLocalScale(Vec3(s));
}

// ---- ColorLoader and ColorPickers ----

namespace {
// Gives -1 when there is no store or no stored colour. InPalette rejects that, so a car without a
// choice keeps its material as it is.
int StoredIndex(const std::string& carNumber) {
  PrefStore* p = PrefStore::Current();
  return p ? p->GetInt(Cat(kCarColorStem, carNumber), -1) : -1;
}
bool InPalette(int id) { return id >= 0 && id < ColorLoader::kColors; }
}  // namespace

void ColorLoader::Start() { Show(StoredIndex(CarID)); }

void ColorLoader::Update() {
  // Only mirrors the stored index into colorId; the material is not painted here.
  const int id = StoredIndex(CarID);
  if (InPalette(id)) colorId = id;
}

void ColorLoader::Show(int id) {
  // The list can be shorter than kColors, so both limits count: with four colours, id 5 passes
  // InPalette but stops at the size test.
  if (!InPalette(id) || id >= static_cast<int>(Colors.size()) || !mat) return;
  mat->SetColor("_BaseColor", Colors[static_cast<size_t>(id)]);
}

void ColorPickers::SetColor(int id) {
  PrefStore* p = PrefStore::Current();
  if (!p) return;
  const int car = p->GetInt(keys::kLegacyCarID, 0);
  p->SetInt(Cat(kCarColorStem, car), id);
  Object* fm = world().FindWithTag(kLoaderTag);
  ColorLoader* loader = fm ? fm->GetComponentInChildren<ColorLoader>(true) : nullptr;
  if (!loader || !loader->mat || id < 0 || id >= static_cast<int>(Colors.size())) return;
  loader->mat->SetColor("_BaseColor", Colors[static_cast<size_t>(id)]);
}

void ColorPickers::Update() {
  PrefStore* p = PrefStore::Current();
  // The current colorId is the default, so a car with no stored colour leaves it unchanged.
  if (p) colorId = p->GetInt(Cat(kCarColorStem, p->GetInt(keys::kLegacyCarID, 0)), colorId);
}

// ---- BD_UIModificationColor ----

void BD_UIModificationColor::Start() { Selectedcolor = Zelto_Prefs::GetColor(kGarageColorKey); }

void BD_UIModificationColor::Paint(Color newColor) {
  Selectedcolor = Zelto_Prefs::GetColor(kGarageColorKey, newColor);
  // Rebuilt on each call, and Update calls this every frame, so the list follows body parts that
  // come and go.
  paints.clear();
  for (NEW_RAVIK_BodyColor* b : object().GetComponentsInChildren<NEW_RAVIK_BodyColor>(true)) paints.emplace_back(b);
}

}  // namespace ravik
