// The driver's wardrobe slots: clothes, trousers and shoes re-texture the
// driver's skinned renderers; hat, glasses, eyes and skin also switch their
// objects like a group toggle.
#include "game/modification/slot_mechanisms.hpp"

namespace ravik {

using M = NEW_RAVIK_Yeni_Modifiye_2;

namespace {

// Shared by the clothes, trousers and shoes selectors. Their record types name the fields
// differently, so the caller passes pointers to members, and `o.*skin` reads the matching field of
// the chosen record. Another slot of this kind needs only a list, an ID field and those three
// members.
template <class R>
void WardrobeTexture(std::vector<R>& list, int& field, int value, const char* select, TexturePtr R::*skin,
                     Renderers R::*model, std::vector<int> R::*index) {
  // Has to run before the indexing below: a refused value returns here, with the renderers and the
  // ID field left as they were.
  if (!slots::Accepts(list, value, select)) return;
  const R& o = list[static_cast<size_t>(value)];
  slots::Retexture(o.*model, o.*index, o.*skin);
  field = value;
}

// The same pattern for records that also hold `items`, objects that are switched on with their
// option and off with the others.
template <class R>
void WardrobeGroup(std::vector<R>& list, int& field, int value, const char* select, TexturePtr R::*skin,
                   Renderers R::*model, std::vector<int> R::*index) {
  if (!slots::Accepts(list, value, select)) return;
  // Switches off the items of every option, not just those of the one in `field`, so the result
  // does not depend on what was showing before. The chosen items go on last: if options 0 and 2
  // share an object, choosing 2 turns it off here and on again at the end.
  for (const R& option : list) slots::SetActive(option.items, false);
  const R& o = list[static_cast<size_t>(value)];
  slots::Retexture(o.*model, o.*index, o.*skin);
  field = value;
  slots::SetActive(o.items, true);
}

}  // namespace

void M::SelectKarakterElbise(int value) {
  WardrobeTexture(karakterElbise, KarakterElbiseID, value, "SelectKarakterElbise", &KarakterElbise::elbiseSkin,
                  &KarakterElbise::SkinnedelbiseModel, &KarakterElbise::elbiseIndex);
}
void M::SelectKarakterPantalon(int value) {
  WardrobeTexture(karakterPantalon, KarakterPantalonID, value, "SelectKarakterPantalon",
                  &KarakterPantalon::pantalonSkin, &KarakterPantalon::SkinnedpantalonModel,
                  &KarakterPantalon::pantalonIndex);
}
// Shoes use the trousers' record shape, field names included.
void M::SelectKarakterAyakkabi(int value) {
  WardrobeTexture(karakterAyakkabi, KarakterAyakkabiID, value, "SelectKarakterAyakkabi",
                  &KarakterAyakkabi::pantalonSkin, &KarakterAyakkabi::SkinnedpantalonModel,
                  &KarakterAyakkabi::pantalonIndex);
}
void M::SelectKarakterSapka(int value) {
  WardrobeGroup(karakterSapka, KarakterSapkaID, value, "SelectKarakterSapka", &KarakterSapka::sapkaSkin,
                &KarakterSapka::SkinnedsapkaModel, &KarakterSapka::sapkaIndex);
}
void M::SelectKarakterGozluk(int value) {
  WardrobeGroup(karakterGozluk, KarakterGozlukID, value, "SelectKarakterGozluk", &KarakterGozluk::gozlukSkin,
                &KarakterGozluk::SkinnedgozlukModel, &KarakterGozluk::gozlukIndex);
}
void M::SelectKarakterGoz(int value) {
  WardrobeGroup(karakterGoz, KarakterGozID, value, "SelectKarakterGoz", &KarakterGoz::gozSkin,
                &KarakterGoz::SkinnedgozModel, &KarakterGoz::gozIndex);
}
void M::SelectKarakterTen(int value) {
  WardrobeGroup(karakterTen, KarakterTenID, value, "SelectKarakterTen", &KarakterTen::tenSkin,
                &KarakterTen::SkinnedtenModel, &KarakterTen::tenIndex);
}

}  // namespace ravik
