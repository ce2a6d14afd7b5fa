/*
 * Sorts the garage menu's slots into tabs and gives each a label for its button. The tab comes
 * from searching the slot's English description for key words, so nothing in the slot table stores
 * a group. Listing a tab runs that search over the whole slot table again, which keeps the lists
 * in step with the descriptions. Labels go another way: they are looked up by the slot's field
 * name, with the description as the fallback. The functions keep no state between calls.
 */
#include "scenes/garage/slot_groups.hpp"

#include <string>

namespace ravik::garage {
namespace {
// Plain substring search that respects case: "light" is found inside "headlights", but "LED" does
// not match "led".
bool Has(std::string_view s, std::string_view w) { return s.find(w) != std::string_view::npos; }
}  // namespace

// The result is an index into kSlotGroups, so reordering that array means renumbering the returns
// here. The first matching test wins, which makes the order of the tests part of the rule.
int GroupOf(const SlotInfo& s) {
  std::string_view w = s.what;
  if (Has(w, "driver")) return 6;
  // Lights are tested before places, so a text like "front fog lamp" gives 5 and not the 0 that
  // "front" would give further down.
  if (Has(w, "LED") || Has(w, "light") || Has(w, "lamp")) return 5;
  // Glass also comes before front and rear: "rear window" stops here with 3, though "rear" alone
  // would lead to 2.
  if (Has(w, "window") || Has(w, "windscreen") || Has(w, "glass") || Has(w, "sunroof") || Has(w, "visor")) return 3;
  // Since "front" is tested before "door", a front door part lands in group 0, not in the side
  // group.
  if (Has(w, "front") || Has(w, "grille") || Has(w, "hood") || Has(w, "splitter")) return 0;
  if (Has(w, "rear") || Has(w, "tail") || Has(w, "exhaust") || Has(w, "spoiler") || Has(w, "antenna") ||
      Has(w, "mud") || Has(w, "boot"))
    return 2;
  if (Has(w, "mirror") && !Has(w, "rear-view")) return 1;
  if (Has(w, "rims") || Has(w, "door") || Has(w, "side") || Has(w, "decal")) return 1;
  // Whatever matches no key word falls into the cabin group, so a new slot with an unforeseen
  // description still gets a tab.
  return 4;
}

// The pointers refer to the entries of kSlots itself, so callers have nothing to free. A group
// number outside 0 to 6 matches no slot and gives an empty list.
std::vector<const SlotInfo*> SlotsOfGroup(int group) {
  std::vector<const SlotInfo*> out;
  for (const SlotInfo& s : kSlots)
    if (s.InMenu() && GroupOf(s) == group) out.push_back(&s);
  return out;
}

// The menu's names for the slots, by selection field.
std::string_view SlotLabel(const SlotInfo& s) {
  // Keys are compared exactly, including their uneven capitals ("OnkoltukOrtuID" beside
  // "OnKoltukSusID"), so they must be spelled as in the slot table. Renaming a field there without
  // changing it here loses its label.
  static const std::pair<std::string_view, std::string_view> kLabels[] = {
      {"onTamponID", "Ön tampon"},
      {"karlikID", "Ön tampon lipi"},
      {"PanjurID", "Panjur"},
      {"FarID", "Farlar"},
      {"StopID", "Stoplar"},
      {"KaputID", "Kaput"},
      {"SanrufID", "Sunroof"},
      {"KoltukYastikID", "Koltuk yastıkları"},
      {"OnTamponSisID", "Ön sis farları"},
      {"FarSilecekID", "Far silecekleri"},
      {"AynaID", "Yan aynalar"},
      {"EgzozID", "Egzoz"},
      {"YanEgzozID", "Yan egzoz"},
      {"ArkaTamponSisID", "Arka sis lambaları"},
      {"SpoilerID", "Spoyler"},
      {"ArkaAntenID", "Arka anten"},
      {"ArkaTamponID", "Arka tampon"},
      {"ArkaTamponAltSusID", "Arka tampon alt süsü"},
      {"TekerCamurluguID", "Çamurluklar"},
      {"StopIzgaraID", "Stop ızgaraları"},
      {"ArkaTamponSusID", "Arka tampon süsü"},
      {"ArkaKapiCamSusID", "Arka kapı cam süsü"},
      {"ArkaKapiCamID", "Arka kapı camı"},
      {"BagajHoparlorID", "Bagaj hoparlörü"},
      {"ArkaIcHoparlorID", "Arka iç hoparlör"},
      {"OnKapiHoparlorID", "Ön kapı hoparlörü"},
      {"VitesID", "Vites topuzu"},
      {"OnkoltukOrtuID", "Ön koltuk kılıfı"},
      {"ArkaKoltukOrtuID", "Arka koltuk kılıfı"},
      {"OnKoltukSusID", "Ön koltuk süsü"},
      {"DikizAynaSusleriID", "Dikiz aynası süsü"},
      {"DikizAynaSusleriGoruntuID", "Dikiz süsü görünüşü"},
      {"DireksiyonID", "Direksiyon"},
      {"DireksiyonArkaSusID", "Direksiyon arkası süsü"},
      {"GogusSusID", "Göğüs süsü"},
      {"GogusSusGoruntuID", "Göğüs süsü görünüşü"},
      {"GogusHaliID", "Göğüs halısı"},
      {"YanCamSaatSusID", "Yan cam saat süsü"},
      {"OnCamSusID", "Ön cam süsü"},
      {"UstGuneslikID", "Güneşlikler"},
      {"JantID", "Jantlar"},
      {"KarakterGozlukID", "Sürücü gözlüğü"},
      {"KarakterSapkaID", "Sürücü şapkası"},
      {"KarakterElbiseID", "Sürücü kıyafeti"},
      {"KarakterPantalonID", "Sürücü pantolonu"},
      {"KarakterAyakkabiID", "Sürücü ayakkabısı"},
      {"KarakterGozID", "Sürücü göz rengi"},
      {"KarakterTenID", "Sürücü ten rengi"},
      {"arkaTamponKarlikID", "Arka tampon difüzörü"},
      {"arkaTamponEkIsikID", "Arka tampon ek lambası"},
      {"arkaStopRavikIsikID", "Stop çıkartma ışığı"},
      {"onTamponRavikID", "Ön tampon çıkartması"},
      {"onTamponEkSusID", "Ön tampon ek süsü"},
      {"panjurIsikID", "Panjur ışığı"},
      {"onTamponBayrakID", "Ön tampon bayrağı"},
      {"gogusLaptopID", "Göğüs laptopu"},
      {"pasatGogusID", "Göğüs konsolu çeşidi"},
      {"ekDikizAynaID", "Ek dikiz aynası"},
      {"EkDikizAynaSusleriGoruntuID", "Ek dikiz süsü görünüşü"},
      {"arkaKapiCamRavikID", "Arka kapı cam çıkartmaları"},
      {"paspasID", "Paspaslar"},
      {"gogusPusulaID", "Göğüs pusulası"},
      {"panjurRavikID", "Panjur çıkartması"},
      {"stopRavikID", "Stop çıkartması"},
      {"onPlakaID", "Ön plaka"},
      {"arkaPlakaID", "Arka plaka"},
      {"gogusConsolID", "Göğüs konsolu"},
      {"arkaCamPerdeID", "Arka cam perdesi"},
      {"kapiCitaID", "Kapı çıtaları"},
      {"onTamponSisFarID", "Ön tampon sis farları"},
      {"koltukGogusTextureID", "Koltuk kaplaması"},
      {"gogusTextureID", "Göğüs kaplaması ve renkleri"},
      {"OnCamRavikID", "Ön cam çıkartması"},
      {"OnCamPlakaID", "Ön cam plakası"},
      {"OnCamStickerUstID", "Ön cam çıkartması, üst"},
      {"OnCamStickerOrtaID", "Ön cam çıkartması, orta"},
      {"OnCamStickerAltID", "Ön cam çıkartması, alt"},
      {"YanCamStickerID", "Yan cam çıkartması"},
      {"ArkaCamStickerID", "Arka cam çıkartması"},
      {"panjurLedID", "Panjur LED'leri"},
      {"onTamponLedID", "Ön tampon LED'leri"},
      {"onCamLedID", "Ön cam LED'leri"},
      {"kapiCitaLedID", "Kapı çıtası LED'leri"},
      {"kapiPencereLedID", "Kapı camı LED'leri"},
      {"panjurLedGoruntuID", "Panjur LED görünüşü"},
      {"onTamponLedGoruntuID", "Ön tampon LED görünüşü"},
      {"onCamLedGoruntuID", "Ön cam LED görünüşü"},
      {"kapiCitaLedGoruntuID", "Kapı çıtası LED görünüşü"},
      {"kapiPencereLedGoruntuID", "Kapı camı LED görünüşü"},
      {"kaputYanSiyahID", "Kaput yanı siyah şerit"},
      {"aracIcModifiyeID", "İç mekan"},
      {"koltukOrtuGoruntuID", "Ön koltuk kılıfı görünüşü"},
      {"koltukArkaOrtuGoruntuID", "Arka koltuk kılıfı görünüşü"},
      {"onSagTextureID", "Sağ ön kapı kaplaması"},
      {"onSolTextureID", "Sol ön kapı kaplaması"},
      {"arkaSagTextureID", "Sağ arka kapı kaplaması"},
      {"arkaSolTextureID", "Sol arka kapı kaplaması"},
  };
  // A linear scan that stops at the first equal key; a second entry for the same field would never
  // be reached.
  for (const auto& [field, label] : kLabels)
    if (field == s.field) return label;
  // A slot missing from the table shows its English description instead of an empty button.
  return s.what;
}

}  // namespace ravik::garage
