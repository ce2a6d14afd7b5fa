/*
 * Carries a car's paint from the store or a garage picker to its renderers. A source's Start forms
 * the car key, Load reads the colour under it or falls back to a default, and AfterLoad fills in
 * finish and skin. On a local car a repeating UpdateColor then copies the picker and sliders into
 * the source and raises OnColorChanged; the manager passes that event to its registered parts,
 * whose UpdatePaint writes it out. The order inside a load matters: loaded_ tells a first load
 * from a revert, and seeded_ tells whether a body default may still replace the colour.
 */
#include "game/modification/paint.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/controls.hpp"
#include "game/common/pref_keys.hpp"
#include "game/modification/garage_controls.hpp"
#include "game/modification/color_picker.hpp"
#include "game/modification/slot_model.hpp"
#include "vehicle/core/prefs.hpp"

namespace ravik {
namespace {

constexpr float kSaveDelay = 1.2f;  // s: after the slot model's key switch at 1.1 s
// Joined to the active owned car's name to form the car key, which then follows the row's stem:
// color_body_ + name + _DATA2.
constexpr const char* kOwnedSuffix = "_DATA2";

// The channels' rows: keys, finish defaults and poll rates.
constexpr PaintSource::Row kBodyRow{PaintChannel::Body, "color_body_", "smoot", "metalic", 1, 0, 0.5f, 0.3f};
constexpr PaintSource::Row kGlassRow{PaintChannel::Glass, "Selectedcolorr", "", "", 0, 0, 2, 0.1f};
constexpr PaintSource::Row kSpeakerRow{PaintChannel::Speaker, "hoparlor_body_", "", "", 0, 0, 0.5f, 0.1f};
constexpr PaintSource::Row kRimRow{PaintChannel::Rim, "color_jant_", "jantsmoot", "jantmetalic", 1, 0.5f, 0.5f, 0.1f};
constexpr PaintSource::Row kInteriorRow{PaintChannel::Interior, "color_ic_", "", "", 0, 0, 1, 0.1f};

// The glass default keeps the alpha of 150: the windscreen and inner glass
// cap it, the other glass slots take it as it is.
constexpr Color kGlassDefault{0, 0, 0, 150};
constexpr Color kSpeakerDefault{1, 0, 0, 1};

// One NaN or infinite component, alpha included, is enough to reject the colour.
bool Finite(Color c) { return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a); }

std::string ActiveOwnedCar() {
  PrefStore* p = PrefStore::Current();
  return p ? p->GetString(keys::kActiveOwnedCar, "") : std::string();
}

}  // namespace

// A missing key and a broken value end differently: the first gives the fallback, the second a
// clear colour, so corrupt data does not pass for a default.
Color ReadStoredColor(const std::string& key, Color fallback) {
  PrefStore* p = PrefStore::Current();
  if (!p || !p->HasKey(key)) return fallback;
  Color c = Zelto_Prefs::GetColor(key);  // logs a broken text and gives (0, 0, 0, 0)
  if (!Finite(c)) {
    Log::Warn(Cat("Corrupt preference file for ", key, ": a colour that is not a number"));
    return Color::Clear();
  }
  return c;
}

// ---- sources ----

NEW_RAVIK_Yeni_Modifiye_2* PaintSource::SlotModel() const {
  return object().GetComponentInParent<NEW_RAVIK_Yeni_Modifiye_2>(true);
}

// A source with no slot model above it counts as local, so it may write the store.
bool PaintSource::RemoteCopy() const {
  NEW_RAVIK_Yeni_Modifiye_2* m = SlotModel();
  return m && m->remoteCopy;
}

// The saved flag's mere presence selects the owned copy's key, whatever its value. Without it the
// key is the slot model's prevCarID, or 0 when there is no slot model.
std::string PaintSource::FormCarID() const {
  PrefStore* p = PrefStore::Current();
  if (p && p->HasKey(keys::kSavedFlag)) return ActiveOwnedCar() + kOwnedSuffix;
  NEW_RAVIK_Yeni_Modifiye_2* m = SlotModel();
  return Cat(m ? m->prevCarID : 0);
}

std::string PaintSource::ColorKey() const { return Cat(row_.colorStem, carID); }

// Null outside the garage, and also when the channel's picker is gone; callers treat both as "keep
// the values you have".
NEW_RAVIK_PaintPicker* PaintSource::Picker() const {
  GarageControls* g = GarageControls::Current();
  if (!g) return nullptr;
  switch (row_.channel) {
    case PaintChannel::Body:
      return g->bodyPaintPicker.get();
    case PaintChannel::Glass:
      return g->Campicker.get();
    case PaintChannel::Speaker:
      return g->hoparlorPaintPicker.get();
    case PaintChannel::Rim:
      return g->jantPaintPicker.get();
    case PaintChannel::Interior:
      return g->isikRenk_PaintPicker.get();
  }
  return nullptr;
}

// Used for the first read and for Revert, so it must be repeatable. A stored colour wins;
// otherwise the fallback is taken and, except for the body, written back on a local car so that
// the next load finds it.
void PaintSource::Load() {
  PrefStore* p = PrefStore::Current();
  const bool remote = RemoteCopy();
  std::string key = ColorKey();
  Color fallback = row_.channel == PaintChannel::Glass     ? kGlassDefault
                   : row_.channel == PaintChannel::Speaker ? kSpeakerDefault
                                                           : defaultColor;
  // Another player's car shows what its owner sends, never this player's store.
  storedAtLoad_ = !remote && p && p->HasKey(key);
  if (storedAtLoad_) {
    Selectedcolor = ReadStoredColor(key, fallback);
    seeded_ = true;
  } else {
    Selectedcolor = fallback;
    // Stays false for the body and for remote copies, which leaves the colour open to
    // AdoptBodyDefault.
    seeded_ = false;
    // The body's default comes with its body (AdoptBodyDefault); the others
    // are known now and kept at once.
    if (row_.channel != PaintChannel::Body && !remote && !carID.empty()) {
      Zelto_Prefs::SetColor(key, Selectedcolor);
      seeded_ = true;
    }
  }
  // Has to come before SeedSliders, which pushes the finish read here into the sliders, and before
  // loaded_ is set, since the body loads its skin only on the first pass.
  AfterLoad();
  // The garage shows the stored colour on the picker; the source then takes
  // the picker's colour, which is the same one.
  if (NEW_RAVIK_PaintPicker* picker = Picker(); picker && !remote) {
    picker->Setup(Selectedcolor);
    picker->resultColor = Selectedcolor;
    SeedSliders();
  }
  loaded_ = true;
}

// Before the first load there is nothing to go back to. Afterwards the reload overwrites unsaved
// values and resets the picker, so the next poll does not bring the dropped colour back.
void PaintSource::Revert() {
  if (!loaded_) return;
  Load();
  Raise();
}

// The key is formed first because loading, seeding and saving build on it. The final Raise reaches
// parts whose manager has already subscribed; later ones fetch the values themselves in
// PaintPart::Start.
void PaintSource::Start() {
  carID = FormCarID();
  // The speaker keys need an owned copy; without one the channel stays idle.
  if (row_.channel == PaintChannel::Speaker && carID.empty()) return;
  Load();
  const bool remote = RemoteCopy();
  if (!remote) InvokeRepeating("UpdateColor", row_.firstPoll, row_.pollEvery, [this] { UpdateColor(); });
  // The delayed save carries the colour to the key in force after the switch. Speakers are left
  // out because their key is the owned copy's from the start, the interior because its key is the
  // model's.
  if (!remote && row_.channel != PaintChannel::Speaker && row_.channel != PaintChannel::Interior)
    Invoke("SaveNewID_Color", kSaveDelay, [this] {
      // SaveNewID_Color is not virtual, so the concrete type is looked up here; the rim falls
      // through to a plain SaveColor.
      if (auto* b = dynamic_cast<NEW_RAVIK_BodyColor*>(this))
        b->SaveNewID_Color();
      else if (auto* g = dynamic_cast<NEW_RAVIK_CamColor*>(this))
        g->SaveNewID_Color();
      else
        SaveColor();
    });
  Raise();
}

// With no picker it returns before raising, so the parts keep their paint. With one it raises on
// each poll, even if the colour is unchanged.
void PaintSource::UpdateColor() {
  NEW_RAVIK_PaintPicker* picker = Picker();
  if (!picker) return;
  // Only the car on show follows the garage's pickers.
  NEW_RAVIK_Yeni_Modifiye_2* m = SlotModel();
  if (m && m->remoteCopy) return;
  Selectedcolor = picker->resultColor;
  TakeSliders();
  Raise();
}

void PaintSource::TakeFromPeer(Color c, float smooth, float metal) {
  Selectedcolor = c;
  smoothnessValue = smooth;
  metallicValue = metal;
  seeded_ = true;  // the body's own default no longer replaces it
  Raise();
}

// Sends a null skin; the body overrides this to send its own.
void PaintSource::Raise() { OnColorChanged.Invoke(Selectedcolor, smoothnessValue, metallicValue, nullptr); }

// Does nothing for a remote copy or an empty car key. Marking the colour as seeded afterwards
// keeps a late body default from overwriting a saved choice.
void PaintSource::SaveColor() {
  if (RemoteCopy() || carID.empty()) return;
  PrefStore* p = PrefStore::Current();
  if (!p) return;
  Zelto_Prefs::SetColor(ColorKey(), Selectedcolor);
  // An empty stem means the channel has no such finish value, and no key is written for it.
  if (*row_.smoothStem) p->SetFloat(Cat(row_.smoothStem, carID), smoothnessValue);
  if (*row_.metalStem) p->SetFloat(Cat(row_.metalStem, carID), metallicValue);
  seeded_ = true;
}

// ---- body ----

NEW_RAVIK_BodyColor::NEW_RAVIK_BodyColor() : PaintSource(kBodyRow) {}

void NEW_RAVIK_BodyColor::AfterLoad() {
  PrefStore* p = PrefStore::Current();
  if (!p) return;
  const bool remote = RemoteCopy();
  std::string mk = Cat(row_.metalStem, carID), sk = Cat(row_.smoothStem, carID);
  if (remote) {
    metallicValue = row_.metalDefault;
    smoothnessValue = row_.smoothDefault;
    if (!loaded_) savedTexture = ilkTexture;  // the skin comes from its owner
    return;
  }
  if (p->HasKey(mk)) {
    metallicValue = p->GetFloat(mk);
  } else {
    metallicValue = row_.metalDefault;
    if (!remote) p->SetFloat(mk, metallicValue);
  }
  if (p->HasKey(sk)) {
    smoothnessValue = p->GetFloat(sk);
  } else {
    smoothnessValue = row_.smoothDefault;
    if (!remote) p->SetFloat(sk, smoothnessValue);
  }
  if (!loaded_) LoadSavedSkin();  // once: a revert keeps the skin it has
}

// Called before the load, it just records the default, which Load then uses as its fallback. After
// the load it takes effect only while seeded_ is false, so a stored, saved or peer colour
// survives.
void NEW_RAVIK_BodyColor::AdoptBodyDefault(Color c) {
  defaultColor = c;
  if (seeded_ || !loaded_) return;
  Selectedcolor = c;
  if (!RemoteCopy()) {
    Zelto_Prefs::SetColor(ColorKey(), c);
    // The picker has to move too, or the next poll would put its old colour back over the default.
    if (NEW_RAVIK_PaintPicker* picker = Picker()) {
      picker->Setup(c);
      picker->resultColor = c;
    }
  }
  seeded_ = true;
  Raise();
}

// A slider that does not exist leaves its value as it was.
void NEW_RAVIK_BodyColor::TakeSliders() {
  GarageControls* g = GarageControls::Current();
  if (!g) return;
  if (Slider* s = g->smoot.get()) smoothnessValue = s->value();
  if (Slider* s = g->metalic.get()) metallicValue = s->value();
}

void NEW_RAVIK_BodyColor::SeedSliders() {
  GarageControls* g = GarageControls::Current();
  if (!g) return;
  if (Slider* s = g->smoot.get()) s->SetValue(smoothnessValue, false);
  if (Slider* s = g->metalic.get()) s->SetValue(metallicValue, false);
}

void NEW_RAVIK_BodyColor::Raise() {
  OnColorChanged.Invoke(Selectedcolor, smoothnessValue, metallicValue, savedTexture);
}

// An unseeded colour is just a placeholder. Saving it would set seeded_, and AdoptBodyDefault
// could then no longer replace it.
void NEW_RAVIK_BodyColor::SaveNewID_Color() {
  carID = ActiveOwnedCar() + kOwnedSuffix;
  if (seeded_) SaveColor();
}

// ---- glass ----

NEW_RAVIK_CamColor::NEW_RAVIK_CamColor() : PaintSource(kGlassRow) {}

void NEW_RAVIK_CamColor::SaveNewID_Color() {
  carID = ActiveOwnedCar() + kOwnedSuffix;
  SaveColor();
}

// Sets the picker along with the source, so the next poll keeps the tint. Its alpha of 0.5 reaches
// painted inner glass as 0.3, the windscreen as 0.1 and other panes unchanged.
void NEW_RAVIK_CamColor::applyCam() {
  constexpr Color kClearTint{0, 0, 0, 0.5f};
  if (NEW_RAVIK_PaintPicker* picker = Picker()) {
    picker->Setup(kClearTint);
    picker->resultColor = kClearTint;
  }
  Selectedcolor = kClearTint;
  SaveColor();
  Raise();
}

// The textures are compared by pointer. With a skin other than the model's own, the present tint
// is raised again so the panes pick the skin up; otherwise the picker is polled.
void NEW_RAVIK_CamColor::ApplyCamSkin() {
  if (!isCamSticker) return;
  NEW_RAVIK_BodyColor* body = colorUygula.get();
  if (body && body->savedTexture != body->ilkTexture)
    Raise();
  else
    UpdateColor();
}

// ---- speaker, rim, interior ----

NEW_RAVIK_HoparlorBoya::NEW_RAVIK_HoparlorBoya() : PaintSource(kSpeakerRow) {}

// Gives an empty key rather than a bare suffix when no car is owned; Start relies on that to leave
// the channel idle.
std::string NEW_RAVIK_HoparlorBoya::FormCarID() const {
  std::string owned = ActiveOwnedCar();
  return owned.empty() ? std::string() : owned + kOwnedSuffix;
}

NEW_RAVIK_JantColor::NEW_RAVIK_JantColor() : PaintSource(kRimRow) {}

// The colour key decides for the finish as well, unlike the body's separate tests: with a stored
// colour, a missing finish key reads as 0, not as the row's default.
void NEW_RAVIK_JantColor::AfterLoad() {
  PrefStore* p = PrefStore::Current();
  if (!p) return;
  if (storedAtLoad_) {
    smoothnessValue = p->GetFloat(Cat(row_.smoothStem, carID), 0);
    metallicValue = p->GetFloat(Cat(row_.metalStem, carID), 0);
  } else {
    smoothnessValue = row_.smoothDefault;
    metallicValue = row_.metalDefault;
    if (!RemoteCopy()) {
      p->SetFloat(Cat(row_.smoothStem, carID), smoothnessValue);
      p->SetFloat(Cat(row_.metalStem, carID), metallicValue);
    }
  }
}

void NEW_RAVIK_JantColor::TakeSliders() {
  GarageControls* g = GarageControls::Current();
  if (!g) return;
  if (Slider* s = g->jantSmoot.get()) smoothnessValue = s->value();
  if (Slider* s = g->jantMetalic.get()) metallicValue = s->value();
}

void NEW_RAVIK_JantColor::SeedSliders() {
  GarageControls* g = GarageControls::Current();
  if (!g) return;
  if (Slider* s = g->jantSmoot.get()) s->SetValue(smoothnessValue, false);
  if (Slider* s = g->jantMetalic.get()) s->SetValue(metallicValue, false);
}

ic_boya::ic_boya() : PaintSource(kInteriorRow) {}

// Ignores the saved flag, so owned copies of one model share their interior tint.
std::string ic_boya::FormCarID() const {
  NEW_RAVIK_Yeni_Modifiye_2* m = SlotModel();
  return Cat(m ? m->prevCarID : 0);
}

// ---- managers ----

void PaintManager::Initialize() {
  // Safe to repeat: an existing connection is kept, so parts are not painted twice per event.
  // Without a source it does nothing and can be called again once one is set.
  PaintSource* s = source.get();
  if (!s || sub_.Connected()) return;
  sub_ =
      s->OnColorChanged.Connect(this, [this](Color c, float sm, float me, TexturePtr skin) { Paint(c, sm, me, skin); });
}

// Walks backwards so an erase cannot skip a part: dropping slot 1 of 3 moves slot 2 down to 1, and
// that one has already been painted.
void PaintManager::Paint(Color c, float smooth, float metal, const TexturePtr& skin) {
  for (size_t i = paints.size(); i-- > 0;) {
    PaintPart* part = paints[i].get();
    if (!part) {
      paints.erase(paints.begin() + static_cast<long>(i));
      continue;
    }
    part->UpdatePaint(c, smooth, metal, skin);
  }
}

// Passes over parts whose slot has no override or no base colour in it; `out` is untouched when
// the result is false.
bool PaintManager::AppliedColor(Color& out) const {
  for (const Ref<PaintPart>& p : paints) {
    PaintPart* part = p.get();
    MeshRenderer* r = part ? part->bodyRenderer.get() : nullptr;
    if (!r) continue;
    const PropertyBlock* o = r->GetOverride(static_cast<size_t>(part->index));
    if (!o) continue;
    auto it = o->colors.find("_BaseColor");
    if (it == o->colors.end()) continue;
    out = it->second;
    return true;
  }
  return false;
}

PaintSource* FindPaintSource(Object& root, PaintChannel ch) {
  for (PaintSource* s : root.GetComponents<PaintSource>())
    if (s->channel() == ch) return s;
  return nullptr;
}

// Matches by the source's channel, not the manager's class, so a manager without a source is not
// found.
PaintManager* FindPaintManager(Object& root, PaintChannel ch) {
  for (PaintManager* m : root.GetComponents<PaintManager>())
    if (PaintSource* s = m->source.get(); s && s->channel() == ch) return m;
  return nullptr;
}

// ---- parts ----

void PaintPart::Start() {
  // Sources and managers are looked up on the topmost object, so the part must already be attached
  // to its car when it starts.
  Transform* top = &transform();
  while (top->parent()) top = top->parent();
  Object& root = top->object();
  PaintSource* src = FindPaintSource(root, channel);
  PaintManager* mgr = FindPaintManager(root, channel);
  source_ = src;
  // Registration needs both source and manager. With a source alone the part still gets the
  // applies below, but no later events.
  if (src && mgr) mgr->paints.push_back(this);
  // A source that has already read the store shows on the part at once, so
  // a car never drives its first seconds in the model's stock colour; the
  // timed first apply still runs, as the load order expects.
  if (src && src->loaded()) UpdateColor();
  float delay = channel == PaintChannel::Glass ? kGlassFirstApply : kFirstApply;
  Invoke("UpdateColor", delay, [this] { UpdateColor(); });
}

void PaintPart::UpdateColor() {
  PaintSource* s = source_.get();
  if (!s) return;
  TexturePtr skin;
  if (auto* b = dynamic_cast<NEW_RAVIK_BodyColor*>(s)) skin = b->savedTexture;
  UpdatePaint(s->Selectedcolor, s->smoothnessValue, s->metallicValue, skin);
}

void PaintPart::UpdatePaint(Color, float, float, const TexturePtr&) {}

namespace {
MeshRenderer* RendererOrLog(PaintPart& p, const Ref<MeshRenderer>& r) {
  MeshRenderer* m = r.get();
  if (!m) Log::Warn(Cat("Body renderer is missing on: ", p.object().name));
  return m;
}
}  // namespace

void Zelto_VehicleUpgrade_Paint::UpdatePaint(Color c, float smooth, float metal, const TexturePtr& skin) {
  MeshRenderer* r = RendererOrLog(*this, bodyRenderer);
  if (!r) return;
  PropertyBlock& o = r->SetOverride(static_cast<size_t>(index));
  o.colors["_BaseColor"] = c;
  o.floats["_Smoothness"] = smooth;
  o.floats["_Metallic"] = metal;
  // No skin: the model's own picture shows again.
  if (skinAktifs && skin)
    o.textures["_BaseMap"] = skin;
  else
    o.textures.erase("_BaseMap");
}

// Panes that are not to be painted may lack a renderer without a warning, and still get the skin
// handling at the end.
void Vehicle_CamPaint::UpdatePaint(Color c, float, float, const TexturePtr&) {
  MeshRenderer* r = bodyRenderer.get();
  if (!r) {
    if (isBoyanacak) Log::Warn(Cat("Body renderer is missing on: ", object().name));
    return;
  }
  PropertyBlock& o = r->SetOverride(static_cast<size_t>(index));
  if (isBoyanacak) {
    // Inner glass is tested first and wins if both flags are set. A default alpha of 150 becomes
    // 0.3 here, 0.1 on the windscreen and 0.6 elsewhere, while an alpha of 0.05 passes through all
    // three.
    if (isIcCam) {
      o.colors["_BaseColor"] = {c.r, c.g, c.b, std::min(c.a, kInnerAlpha)};
    } else if (isOnCam) {
      o.colors["_BaseColor"] = {c.r, c.g, c.b, std::min(c.a, kWindscreenAlpha)};
    } else {
      // A stored alpha past 1 (the default tint keeps 150) would draw the
      // glass as a blown-out light; the shared pane keeps a see-through tint.
      Color g{c.r, c.g, c.b, std::clamp(c.a, 0.f, kSharedAlpha)};
      o.colors["_BaseColor"] = g;
      o.colors["_Color"] = g;
    }
  }
  auto* glass = dynamic_cast<NEW_RAVIK_CamColor*>(source_.get());
  NEW_RAVIK_BodyColor* body = glass ? glass->colorUygula.get() : nullptr;
  // The skin is fetched from the body source because the glass channel's own event carries none.
  if (glass && glass->isCamSticker && body && body->savedTexture)
    o.textures["_BaseMap"] = body->savedTexture;
  else
    o.textures.erase("_BaseMap");
}

void Vehicle_HoparlorPaint::UpdatePaint(Color c, float, float, const TexturePtr&) {
  MeshRenderer* r = RendererOrLog(*this, bodyRenderer);
  if (!r) return;
  r->SetOverride(static_cast<size_t>(index)).colors["_BaseColor"] = c;
}

void Vehicle_JantPaint::UpdatePaint(Color c, float smooth, float metal, const TexturePtr&) {
  MeshRenderer* r = RendererOrLog(*this, bodyRenderer);
  if (!r) return;
  PropertyBlock& o = r->SetOverride(static_cast<size_t>(index));
  o.colors["_BaseColor"] = c;
  o.floats["_Smoothness"] = smooth;
  o.floats["_Metallic"] = metal;
}

// Works on a material in the renderer's list instead of an override, hence the range check before
// indexing.
void Vehicle_IcPaint::UpdatePaint(Color c, float, float, const TexturePtr&) {
  MeshRenderer* r = RendererOrLog(*this, bodyRenderer);
  if (!r) return;
  auto& mats = r->sharedMaterials;
  if (index < 0 || index >= static_cast<int>(mats.size())) {
    Log::Warn(Cat("Invalid material index on: ", object().name));
    return;
  }
  // The part's own copy of the material, made once.
  if (!own_) {
    // The untinted base is remembered before the copy is tinted. Multiplying the last result
    // instead would darken it on each poll: 0.8 under a 0.5 tint gives 0.4, then 0.2.
    base_ = mats[static_cast<size_t>(index)]->GetColor("_BaseColor", Color::White());
    own_ = std::make_shared<Material>(*mats[static_cast<size_t>(index)]);
    mats[static_cast<size_t>(index)] = own_;
  }
  own_->SetColor("_TintColor", c);
  // Our surface shader multiplies the base colour; the tint rides on it.
  own_->SetColor("_BaseColor", {base_.r * c.r, base_.g * c.g, base_.b * c.b, base_.a});
}

}  // namespace ravik
