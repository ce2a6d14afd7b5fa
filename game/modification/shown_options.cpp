// Each mechanism's evidence: switched objects for the toggles, the material
// pictures for the looks. Door textures, which never set their field, are
// read the same way.
#include "game/modification/shown_options.hpp"

#include <set>

#include "game/modification/interior_variant.hpp"
#include "game/modification/slot_mechanisms.hpp"

namespace ravik {

using M = NEW_RAVIK_Yeni_Modifiye_2;

namespace {

// Refs whose object is gone are skipped, so a list of only dead refs passes, as does an empty one;
// ShownGroup deals with options without objects before it calls this.
bool AllOn(const std::vector<Ref<Object>>& items) {
  for (const auto& r : items)
    if (const Object* o = r.get(); o && !o->activeSelf()) return false;
  return true;
}

// The option whose objects are all on while every object no other shown
// option needs is off. When several options qualify (shared objects), the
// one with the most objects wins; an option without objects counts only
// when nothing of the slot is on.
template <class R>
int ShownGroup(const std::vector<R>& list) {
  if (list.empty()) return -1;
  int best = -1;
  size_t bestCount = 0;
  bool anyOn = false;
  for (const R& option : list)
    for (const auto& r : option.items)
      if (const Object* o = r.get(); o && o->activeSelf()) anyOn = true;
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& items = list[i].items;
    if (items.empty()) {
      if (!anyOn && best < 0) best = static_cast<int>(i);
      continue;
    }
    if (!AllOn(items)) continue;
    // Take option 0 with {A} and option 1 with {A, B}. With both on, option 0 is refused because B
    // is on and not in its set, and option 1 is returned; with only A on, option 1 fails AllOn and
    // option 0 is returned.
    std::set<const Object*> mine;
    for (const auto& r : items) mine.insert(r.get());
    bool othersOff = true;
    for (const R& option : list)
      for (const auto& r : option.items)
        if (const Object* o = r.get(); o && o->activeSelf() && !mine.count(o)) othersOff = false;
    // The strict comparison keeps the earlier of two options of equal size.
    if (othersOff && (best < 0 || items.size() > bestCount || list[static_cast<size_t>(best)].items.empty())) {
      best = static_cast<int>(i);
      bestCount = items.size();
    }
  }
  return best;
}

// The first option whose pictures stand on all its listed material slots.
// The rear-door stickers made on the body: the option whose holders are on.
int ShownHolder(const std::vector<M::ArkaKapiCamRavikParents>& parents) {
  // ShownGroup reads a member called items, so each record's TamponitemParents is wrapped in that
  // shape; the order is kept, so the returned index is also the index in parents.
  struct Group {
    std::vector<Ref<Object>> items;
  };
  std::vector<Group> groups;
  for (const auto& p : parents) groups.push_back({p.TamponitemParents});
  return ShownGroup(groups);
}

// The search stops at the first yes, so of two options with the same picture the lower index is
// reported.
template <class R, class F>
int ShownLook(const std::vector<R>& list, F shows) {
  for (size_t i = 0; i < list.size(); ++i)
    if (shows(list[i])) return static_cast<int>(i);
  return -1;
}

// A record with its own lookMaterial is judged by that material alone; the emission texture is
// compared only when there is none.
bool LedShows(const M::LedLook& o) {
  if (o.lookMaterial) return slots::ShowsLook(o.ledMesh, o.meshIndex, o.lookMaterial);
  return slots::Shows(o.ledMesh, o.meshIndex, {o.newEmissionTexture}, true, "_EmissionMap");
}

int Shown(const M& m, const SlotInfo& s);

}  // namespace

namespace {

// One macro per mechanism, picked in Shown by pasting the mech column onto RAVIK_SHOWN_. Each body
// returns from Shown and reads its parameter m. A mechanism in the table without a macro here does
// not compile.
#define RAVIK_SHOWN_GroupToggle(list) return ShownGroup(m.list);
#define RAVIK_SHOWN_GroupToggleWheels(list) return ShownGroup(m.list);
#define RAVIK_SHOWN_InteriorVariant(list) return ShownGroup(m.list);
#define RAVIK_SHOWN_WardrobeGroup(list) return ShownGroup(m.list);
#define RAVIK_SHOWN_TextureLook(list)                                                    \
  return ShownLook(m.list, [](const auto& o) {                                           \
    return o.lookMaterial ? slots::ShowsLook(o.modelMesh, o.modelIndex, o.lookMaterial)  \
                          : slots::Shows(o.modelMesh, o.modelIndex, o.modelSkin, false); \
  });
#define RAVIK_SHOWN_LedLook(list) return ShownLook(m.list, LedShows);
// One match among the four checks is enough, so an option counts as shown even if only its
// koltukDis or only its koltukIc side is on the car.
#define RAVIK_SHOWN_SeatTextures(list)                                                  \
  return ShownLook(m.list, [](const auto& o) {                                          \
    return slots::ShowsLook(o.koltukDisModel, o.koltukDisIndex, o.koltukDisMaterial) || \
           slots::ShowsLook(o.koltukIcModel, o.koltukIcIndex, o.koltukIcMaterial) ||    \
           slots::Shows(o.koltukDisModel, o.koltukDisIndex, o.koltukDisSkins, false) || \
           slots::Shows(o.koltukIcModel, o.koltukIcIndex, o.koltukIcSkins, false);      \
  });
#define RAVIK_SHOWN_DashboardLook(list)                                                    \
  return ShownLook(m.list, [](const auto& o) {                                             \
    return o.lookMaterial ? slots::ShowsLook(o.gogusModel, o.gogusIndex, o.lookMaterial)   \
                          : slots::Shows(o.gogusModel, o.gogusIndex, o.gogusSkins, false); \
  });
// A live spawned object settles the option at once. Only when none is left are the holders in
// arkaKapiCamRavikitemParents tried, whatever list the row names.
#define RAVIK_SHOWN_SpawnedStickers(list)        \
  for (size_t i = 0; i < m.list.size(); ++i)     \
    for (const auto& r : m.list[i].spawnedItems) \
      if (r.get()) return static_cast<int>(i);   \
  return ShownHolder(m.arkaKapiCamRavikitemParents);
// No answer is given here: ShownOptions reads four door fields through ShownDoor, and three driver
// fields in its wardrobe step, which writes over what Shown returned.
#define RAVIK_SHOWN_DoorTexture(list) return -1;
#define RAVIK_SHOWN_WardrobeTexture(list) return -1;

// The slot table expands to one test per row on the field's name, and the matching row runs its
// mechanism's macro. A name in no row falls through to -1.
int Shown(const M& m, const SlotInfo& s) {
#define RAVIK_SHOWN_CASE(kind, kindName, fld, list, record, select, mech, ...) \
  if (s.field == #fld) {                                                       \
    RAVIK_SHOWN_##mech(list)                                                   \
  }
  RAVIK_PART_SLOTS(RAVIK_SHOWN_CASE)
#undef RAVIK_SHOWN_CASE
  return -1;
}

// The four door records name their members differently, so the caller passes member pointers.
// Without a lookMaterial only the first skin is compared, and the empty test has to come before
// the [0].
template <class R>
int ShownDoor(const std::vector<R>& list, std::vector<TexturePtr> R::*skins, Renderers R::*model,
              std::vector<int> R::*index) {
  return ShownLook(list, [&](const R& o) {
    if (o.lookMaterial) return slots::ShowsLook(o.*model, o.*index, o.lookMaterial);
    return !(o.*skins).empty() && slots::Shows(o.*model, o.*index, {(o.*skins)[0]}, true);
  });
}

}  // namespace

// Entry i belongs to SlotsByMessage()[i], so that order may hold at most kSlotCount slots. The
// array starts as zeros, and 0 is a real option, so a slot left unwritten would read as option 0
// instead of -1.
std::array<int, kSlotCount> ShownOptions(const NEW_RAVIK_Yeni_Modifiye_2& m) {
  std::array<int, kSlotCount> out{};
  const auto& order = SlotsByMessage();
  for (size_t i = 0; i < order.size(); ++i) {
    const SlotInfo& s = *order[i];
    if (s.field == "onSagTextureID")
      out[i] = ShownDoor(m.onSagTexture, &M::OnSagTexture::onSagSkins, &M::OnSagTexture::onSagModel,
                         &M::OnSagTexture::onSagIndex);
    else if (s.field == "onSolTextureID")
      out[i] = ShownDoor(m.onSolTexture, &M::OnSolTexture::onSolSkins, &M::OnSolTexture::onSolModel,
                         &M::OnSolTexture::onSolIndex);
    else if (s.field == "arkaSagTextureID")
      out[i] = ShownDoor(m.arkaSagTexture, &M::ArkaSagTexture::arkaSagSkins, &M::ArkaSagTexture::arkaSagModel,
                         &M::ArkaSagTexture::arkaSagIndex);
    else if (s.field == "arkaSolTextureID")
      out[i] = ShownDoor(m.arkaSolTexture, &M::ArkaSolTexture::arkaSolSkins, &M::ArkaSolTexture::arkaSolModel,
                         &M::ArkaSolTexture::arkaSolIndex);
    else
      out[i] = Shown(m, s);
  }
  // The wardrobe textures: the option whose picture the driver wears.
  auto wardrobe = [&](const char* field, auto& list, auto skin, auto model, auto index) {
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i]->field == field)
        out[i] = ShownLook(list, [&](const auto& o) { return slots::Shows(o.*model, o.*index, {o.*skin}, true); });
  };
  using E = M::KarakterElbise;
  using P = M::KarakterPantalon;
  wardrobe("KarakterElbiseID", m.karakterElbise, &E::elbiseSkin, &E::SkinnedelbiseModel, &E::elbiseIndex);
  wardrobe("KarakterPantalonID", m.karakterPantalon, &P::pantalonSkin, &P::SkinnedpantalonModel, &P::pantalonIndex);
  // karakterAyakkabi is read through the KarakterPantalon members, so its records have to be of
  // that type or derived from it.
  wardrobe("KarakterAyakkabiID", m.karakterAyakkabi, &P::pantalonSkin, &P::SkinnedpantalonModel, &P::pantalonIndex);
  return out;
}

}  // namespace ravik
