// The slot model's material mechanisms: texture looks, LED looks, door
// textures, seat textures and the dashboard look. Every change goes to the
// renderer's own material instances, so no other car that shares the
// authored material changes with it.
#include "engine/render/light.hpp"
#include "game/modification/interior_variant.hpp"
#include "game/modification/slot_mechanisms.hpp"

namespace ravik {

using M = NEW_RAVIK_Yeni_Modifiye_2;

namespace {

// An LED look's two pictures under the names its material takes them by; the
// renderer lights the mask through its emission map, so that gets it too.
constexpr const char* kAnimTexture = "_AnimTex";
constexpr const char* kEmissionTexture = "_EmissionTex";
constexpr const char* kEmissionMap = "_EmissionMap";
constexpr const char* kBaseColor = "_BaseColor";

void TextureLookSelect(std::vector<M::TextureLook>& list, int& field, int value, const char* select) {
  if (!slots::Accepts(list, value, select)) return;
  const M::TextureLook& o = list[static_cast<size_t>(value)];
  slots::Retexture(o.modelMesh, o.modelIndex, o.modelSkin, false, o.lookMaterial);
  field = value;
}

// A new material copy in each listed slot, carrying the look's pictures; the
// previous copy is simply replaced.
void LedLookSelect(std::vector<M::LedLook>& list, int& field, int value, const char* select) {
  if (!slots::Accepts(list, value, select)) return;
  const M::LedLook& o = list[static_cast<size_t>(value)];
  // A look authored as a whole material replaces the slot's first; the
  // pictures then go on that copy.
  if (o.lookMaterial) slots::Retexture(o.ledMesh, o.meshIndex, {}, false, o.lookMaterial);
  for (size_t k = 0; k < o.ledMesh.size(); ++k) {
    MeshRenderer* r = o.ledMesh[k].get();
    const int slot = slots::IndexAt(o.meshIndex, k);
    if (!r || slot < 0 || slot >= static_cast<int>(r->sharedMaterials.size()) ||
        !r->sharedMaterials[static_cast<size_t>(slot)])
      continue;
    if (!o.newAnimTexture && !o.newEmissionTexture) continue;
    auto& mats = r->materials();
    auto copy = o.lookMaterial ? mats[static_cast<size_t>(slot)] : mats[static_cast<size_t>(slot)]->Clone();
    if (o.newAnimTexture) copy->SetTexture(kAnimTexture, o.newAnimTexture);
    if (o.newEmissionTexture) {
      copy->SetTexture(kEmissionTexture, o.newEmissionTexture);
      copy->SetTexture(kEmissionMap, o.newEmissionTexture);
    }
    mats[static_cast<size_t>(slot)] = copy;
  }
  // The replaced slot is this renderer's own copy from now on.
  for (const auto& ref : o.ledMesh)
    if (MeshRenderer* r = ref.get()) r->materials();
  field = value;
}

// Door textures show the option's first picture on every listed panel; the
// field is never changed (it is sent as 0).
template <class R>
void DoorSelect(std::vector<R>& list, int value, const char* select, std::vector<TexturePtr> R::*skins,
                Renderers R::*model, std::vector<int> R::*index) {
  if (!slots::Accepts(list, value, select)) return;
  const R& o = list[static_cast<size_t>(value)];
  if (o.lookMaterial) {
    slots::Retexture(o.*model, o.*index, {}, false, o.lookMaterial);
    return;
  }
  if ((o.*skins).empty()) return;
  slots::Retexture(o.*model, o.*index, (o.*skins)[0]);
}

}  // namespace

#define RAVIK_SELECT_TextureLook(field, list, select) \
  void M::select(int value) { TextureLookSelect(list, field, value, #select); }
#define RAVIK_SELECT_LedLook(field, list, select) \
  void M::select(int value) { LedLookSelect(list, field, value, #select); }
#define RAVIK_SELECT_GroupToggle(field, list, select)
#define RAVIK_SELECT_GroupToggleWheels(field, list, select)
#define RAVIK_SELECT_WardrobeGroup(field, list, select)
#define RAVIK_SELECT_WardrobeTexture(field, list, select)
#define RAVIK_SELECT_SeatTextures(field, list, select)
#define RAVIK_SELECT_DashboardLook(field, list, select)
#define RAVIK_SELECT_SpawnedStickers(field, list, select)
#define RAVIK_SELECT_InteriorVariant(field, list, select)
#define RAVIK_SELECT_DEF(kind, kindName, field, list, record, select, mech, ...) \
  RAVIK_SELECT_##mech(field, list, select)
RAVIK_PART_SLOTS(RAVIK_SELECT_DEF)
#undef RAVIK_SELECT_DEF

void M::SelectOnSagTexture(int value) {
  DoorSelect(onSagTexture, value, "SelectOnSagTexture", &OnSagTexture::onSagSkins, &OnSagTexture::onSagModel,
             &OnSagTexture::onSagIndex);
}
void M::SelectOnSolTexture(int value) {
  DoorSelect(onSolTexture, value, "SelectOnSolTexture", &OnSolTexture::onSolSkins, &OnSolTexture::onSolModel,
             &OnSolTexture::onSolIndex);
}
void M::SelectArkaSagTexture(int value) {
  DoorSelect(arkaSagTexture, value, "SelectArkaSagTexture", &ArkaSagTexture::arkaSagSkins,
             &ArkaSagTexture::arkaSagModel, &ArkaSagTexture::arkaSagIndex);
}
void M::SelectArkaSolTexture(int value) {
  DoorSelect(arkaSolTexture, value, "SelectArkaSolTexture", &ArkaSolTexture::arkaSolSkins,
             &ArkaSolTexture::arkaSolModel, &ArkaSolTexture::arkaSolIndex);
}

void M::SelectKoltukGogusTexture(int value) {
  if (!slots::Accepts(koltukTexture, value, "SelectKoltukGogusTexture")) return;
  const KoltukTexture& o = koltukTexture[static_cast<size_t>(value)];
  slots::Retexture(o.koltukDisModel, o.koltukDisIndex, o.koltukDisSkins, false, o.koltukDisMaterial);
  slots::Retexture(o.koltukIcModel, o.koltukIcIndex, o.koltukIcSkins, false, o.koltukIcMaterial);
  koltukGogusTextureID = value;
}

// The dashboard look also tints the current cabin's gauges, interior light
// and LEDs; another cabin chosen later keeps its authored colours.
void M::SelectGogusTexture(int value) {
  if (!slots::Accepts(gogusTexture, value, "SelectGogusTexture")) return;
  const GogusTexture& o = gogusTexture[static_cast<size_t>(value)];
  slots::Retexture(o.gogusModel, o.gogusIndex, o.gogusSkins, false, o.lookMaterial);
  Arac_Ic_Modifiye* cabin = CurrentInterior();
  if (cabin)
    for (const auto& gauge : cabin->gostergeUI_Image)
      if (Material* m = slots::OwnMaterial(gauge, 0)) m->SetColor(kBaseColor, o.gostergeColor);
  gogusTextureID = value;
  if (!cabin) return;
  if (Light* l = cabin->icLight.get()) l->color = o.gostergeColor;
  for (size_t k = 0; k < cabin->ledMesh.size(); ++k)
    if (Material* m = slots::OwnMaterial(cabin->ledMesh[k], slots::IndexAt(cabin->ledIndex, k)))
      m->SetColor(kBaseColor, o.ledColor);
}

}  // namespace ravik
