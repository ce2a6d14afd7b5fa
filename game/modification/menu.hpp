// NEW_Modifiye_Selection_Manager: the garage's modification menu. A tap on a
// variant button previews it on the active car at once; an owned variant is
// stored for the car copy, any other opens the part shop window for it.
//
//   menu->onTampon(4);   // bound to front-bumper button 4
//   menu->AA_NextKoltukOruGoruntu();
//
// The menu acts only once the car's key suffix is in its owned form (while
// the body loads, or for a previewed catalogue model, taps preview only).
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/modification/slot_catalogue.hpp"

namespace ravik {

class NEW_RAVIK_Yeni_Modifiye_2;
class NEW_RAVIK_T_Shop;

// The category handlers: handler name, then the selection field of its slot.
// clang-format off
#define RAVIK_MENU_HANDLERS(H) \
  H(onTampon, onTamponID) \
  H(karlik, karlikID) \
  H(panjur, PanjurID) \
  H(far, FarID) \
  H(stop, StopID) \
  H(kaput, KaputID) \
  H(sanruf, SanrufID) \
  H(koltukYastik, KoltukYastikID) \
  H(onTamponSis, OnTamponSisID) \
  H(farSilecek, FarSilecekID) \
  H(ayna, AynaID) \
  H(egzoz, EgzozID) \
  H(yanEgzoz, YanEgzozID) \
  H(arkaTamponSis, ArkaTamponSisID) \
  H(spoiler, SpoilerID) \
  H(arkaAnten, ArkaAntenID) \
  H(arkaTampon, ArkaTamponID) \
  H(arkaTamponAltSus, ArkaTamponAltSusID) \
  H(tekerCamurlugu, TekerCamurluguID) \
  H(stopIzgara, StopIzgaraID) \
  H(arkaTamponSus, ArkaTamponSusID) \
  H(arkaKapiCamSus, ArkaKapiCamSusID) \
  H(arkaKapiCam, ArkaKapiCamID) \
  H(bagajHoparlor, BagajHoparlorID) \
  H(arkaIcHoparlor, ArkaIcHoparlorID) \
  H(onKapiHoparlor, OnKapiHoparlorID) \
  H(vites, VitesID) \
  H(onkoltukOrtu, OnkoltukOrtuID) \
  H(arkaKoltukOrtu, ArkaKoltukOrtuID) \
  H(onKoltukSus, OnKoltukSusID) \
  H(dikizAynaSusleri, DikizAynaSusleriID) \
  H(direksiyon, DireksiyonID) \
  H(direksiyonArkaSus, DireksiyonArkaSusID) \
  H(gogusSus, GogusSusID) \
  H(aracIcModifiye, aracIcModifiyeID) \
  H(gogusHali, GogusHaliID) \
  H(yanCamSaatSus, YanCamSaatSusID) \
  H(onCamSus, OnCamSusID) \
  H(ustGuneslik, UstGuneslikID) \
  H(jant, JantID) \
  H(SelectKarakterElbise, KarakterElbiseID) \
  H(SelectKarakterGozluk, KarakterGozlukID) \
  H(SelectKarakterSapka, KarakterSapkaID) \
  H(SelectKarakterPantalon, KarakterPantalonID) \
  H(SelectKarakterAyakkabi, KarakterAyakkabiID) \
  H(SelectKarakterGoz, KarakterGozID) \
  H(SelectKarakterTen, KarakterTenID) \
  H(SelectArkaTamponKarlik, arkaTamponKarlikID) \
  H(SelectArkaTamponEkIsik, arkaTamponEkIsikID) \
  H(SelectArkaStopRavikIsik, arkaStopRavikIsikID) \
  H(SelectOnTamponRavik, onTamponRavikID) \
  H(SelectOnTamponEkSus, onTamponEkSusID) \
  H(SelectPanjurIsik, panjurIsikID) \
  H(SelectOnTamponBayrak, onTamponBayrakID) \
  H(SelectGogusLaptop, gogusLaptopID) \
  H(SelectPasatGogus, pasatGogusID) \
  H(SelectEkDikizAyna, ekDikizAynaID) \
  H(SelectArkaKapiCamRavik, arkaKapiCamRavikID) \
  H(SelectPaspas, paspasID) \
  H(SelectGogusPusula, gogusPusulaID) \
  H(SelectPanjurRavik, panjurRavikID) \
  H(SelectStopRavik, stopRavikID) \
  H(SelectOnPlaka, onPlakaID) \
  H(SelectArkaPlaka, arkaPlakaID) \
  H(SelectGogusConsol, gogusConsolID) \
  H(SelectArkaCamPerde, arkaCamPerdeID) \
  H(YanCita, kapiCitaID) \
  H(OnTamponSisFar, onTamponSisFarID) \
  H(KoltukGogusTexture, koltukGogusTextureID) \
  H(GogusTexture, gogusTextureID) \
  H(OnCamRavik, OnCamRavikID) \
  H(OnCamPlaka, OnCamPlakaID) \
  H(OnCamStickerUst, OnCamStickerUstID) \
  H(OnCamStickerOrta, OnCamStickerOrtaID) \
  H(OnCamStickerAlt, OnCamStickerAltID) \
  H(YanCamSticker, YanCamStickerID) \
  H(ArkaCamSticker, ArkaCamStickerID) \
  H(AA_PanjurLed, panjurLedID) \
  H(AA_OnTamponLed, onTamponLedID) \
  H(AA_OnCamLed, onCamLedID) \
  H(AA_KapiCitaLed, kapiCitaLedID) \
  H(AA_KapiPencereLed, kapiPencereLedID) \
  H(AA_PanjurLedGoruntu, panjurLedGoruntuID) \
  H(AA_OnTamponLedGoruntu, onTamponLedGoruntuID) \
  H(AA_OnCamLedGoruntu, onCamLedGoruntuID) \
  H(AA_KapiCitaLedGoruntu, kapiCitaLedGoruntuID) \
  H(AA_KapiPencereLedGoruntu, kapiPencereLedGoruntuID) \
  H(AA_KaputYanSiyah, kaputYanSiyahID)
// clang-format on

// The look slots browsed with steppers: Next, Prev, the slot's field.
#define RAVIK_MENU_STEPPERS(S)                                                         \
  S(AA_NextKoltukOruGoruntu, AA_PrevKoltukOruGoruntu, koltukOrtuGoruntuID)             \
  S(AA_NextKoltukArkaOruGoruntu, AA_PrevKoltukArkaOruGoruntu, koltukArkaOrtuGoruntuID) \
  S(NextDikizGoruntu, PrevDikizGoruntu, DikizAynaSusleriGoruntuID)                     \
  S(NextGogusSusGoruntu, PrevGogusSusGoruntu, GogusSusGoruntuID)                       \
  S(NextEkDikizGoruntu, PrevEkDikizGoruntu, EkDikizAynaSusleriGoruntuID)

class NEW_Modifiye_Selection_Manager : public Component {
 public:
  Ref<NEW_RAVIK_Yeni_Modifiye_2> yeniModifiye;
  Ref<NEW_RAVIK_T_Shop> tShop;

#define RAVIK_MENU_DECLARE(handler, field) void handler(int id);
  RAVIK_MENU_HANDLERS(RAVIK_MENU_DECLARE)
#undef RAVIK_MENU_DECLARE
#define RAVIK_STEPPER_DECLARE(next, prev, field) \
  void next();                                   \
  void prev();
  RAVIK_MENU_STEPPERS(RAVIK_STEPPER_DECLARE)
#undef RAVIK_STEPPER_DECLARE

  void FindYeniModifiye();
  // The handler of a slot by table entry (what every named handler calls).
  void Choose(const SlotInfo& slot, int id, bool wardrobe = false);
  void Step(const SlotInfo& slot, int delta);
  // Whether the car copy owns option `id` of the slot.
  bool Owns(const SlotInfo& slot, int id) const;

 private:
  NEW_RAVIK_Yeni_Modifiye_2* Model(bool wardrobe);
};

}  // namespace ravik
