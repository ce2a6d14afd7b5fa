// The 97 part slots of a car: one table, from which every slot's field,
// option list, Select operation, camera anchor, stored keys, menu handler,
// showroom button, menu group and label, and its positions in the appearance
// message and the load order are expanded. A slot is changed in its one row.
//
//   for (const SlotInfo& s : kSlots)
//     if (s.Saved()) prefs.SetInt(Cat(s.selectionKey, carId), value);
//
// RAVIK_PART_SLOTS(X) calls X once for each of the 93 slots with a kind, in
// the order of the kinds; RAVIK_DOOR_SLOTS(D) calls D for the four door
// textures, which have no kind, keys or menu. The arguments:
//   kind          ItemType value (X only)
//   kindName      ItemType name (X only)
//   field         the selection field of the slot model
//   list          the option-list field
//   record        the option record type
//   select        the Select operation
//   mechanism     how Select shows an option (SlotMechanism)
//   selectionKey  stored selection key, without the car suffix ("" for none)
//   ownershipStem stored ownership stem ("" for none)
//   anchor        the showroom camera anchor field (_ for none)
//   msg           1-based position in the appearance message
//   load          1-based position in the load-time apply order, 0 for none
//   flags         R applied by the appearance receiver, H highlighted in the menu
//   what          the part of the car, in plain words
//   handler       the menu's handler: H(name) takes an option index,
//                 S(next, prev) steps through the options, _ for none
//   button        the showroom camera's button handler: B(name), or _
//   group         the menu tab the slot sits under (SlotGroup)
//   label         the slot's name on its menu button
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ravik {

enum class SlotMechanism : uint8_t {
  GroupToggle,
  GroupToggleWheels,
  TextureLook,
  LedLook,
  WardrobeGroup,
  WardrobeTexture,
  DoorTexture,
  SeatTextures,
  DashboardLook,
  SpawnedStickers,
  InteriorVariant,
};

// The menu tabs, in the order they are shown.
enum class SlotGroup : uint8_t { Front, Side, Rear, Glass, Cabin, Lights, Driver };
inline constexpr int kSlotGroupCount = 7;

// clang-format off
#define RAVIK_PART_SLOTS(X) \
  X(0, onTampon, onTamponID, onTampon, OnTampon, SelectOnTampon, GroupToggle, "onTamponID", "onTampon", onTamponCam, 1, 4, "RH", "front bumper", H(onTampon), B(OnBumperButtonClick), Front, "Ön tampon") \
  X(1, karlik, karlikID, karlik, Karlik, SelectKarlik, GroupToggle, "karlikID", "karlik", karlikCam, 2, 8, "RH", "front bumper lip (splitter)", H(karlik), B(OnTamponKarlikButtonClick), Front, "Ön tampon lipi") \
  X(2, panjur, PanjurID, panjur, Panjur, SelectPanjur, GroupToggle, "panjurID", "panjur", panjurCam, 3, 9, "RH", "grille", H(panjur), B(_PanjurButtonClick), Front, "Panjur") \
  X(3, far, FarID, far, Far, SelectFar, GroupToggle, "farID", "far", farCam, 4, 10, "RH", "headlights", H(far), B(_FarButtonClick), Lights, "Farlar") \
  X(4, stop, StopID, stop, Stop, SelectStop, GroupToggle, "stopID", "stop", stopCam, 5, 11, "RH", "tail lights", H(stop), B(YY_StopButtonClick), Lights, "Stoplar") \
  X(5, kaput, KaputID, kaput, Kaput, SelectKaput, GroupToggle, "kaputID", "kaput", kaputCam, 6, 12, "RH", "hood", H(kaput), B(EE_KaputButtonClick), Front, "Kaput") \
  X(6, sanruf, SanrufID, sanruf, Sanruf, SelectSanruf, GroupToggle, "sanrufID", "sanruf", sanrufCam, 7, 13, "RH", "sunroof", H(sanruf), B(EE_SanrufButtonClick), Glass, "Sunroof") \
  X(7, koltukYastik, KoltukYastikID, koltukYastik, KoltukYastik, SelectKoltukYastik, GroupToggle, "koltukYastikID", "koltukYastik", koltukYastikCam, 8, 14, "RH", "seat cushions", H(koltukYastik), B(WW_OnKoltukYastikButtonClick), Cabin, "Koltuk yastıkları") \
  X(8, onTamponSis, OnTamponSisID, onTamponSis, OnTamponSis, SelectOnTamponSis, GroupToggle, "onTamponSisID", "onTamponSis", onTamponSisCam, 9, 15, "RH", "front-bumper fog lamps", H(onTamponSis), B(OnTamponSisButtonClick), Lights, "Ön sis farları") \
  X(9, farSilecek, FarSilecekID, farSilecek, FarSilecek, SelectFarSilecek, GroupToggle, "farSilecekID", "farSilecek", farSilecekCam, 10, 16, "RH", "headlight wipers", H(farSilecek), B(_FarSilecekButtonClick), Lights, "Far silecekleri") \
  X(10, ayna, AynaID, ayna, Ayna, SelectAyna, GroupToggle, "aynaID", "ayna", aynaCam, 11, 17, "RH", "side mirrors", H(ayna), B(EE_AynaButtonClick), Side, "Yan aynalar") \
  X(11, egzoz, EgzozID, egzoz, Egzoz, SelectEgzoz, GroupToggle, "egzozID", "egzoz", egzozCam, 12, 18, "RH", "exhaust", H(egzoz), B(YY_EgzozButtonClick), Rear, "Egzoz") \
  X(12, yanEgzoz, YanEgzozID, yanEgzoz, YanEgzoz, SelectYanEgzoz, GroupToggle, "yanEgzozID", "yanEgzoz", yanEgzozCam, 13, 19, "RH", "side exhaust", H(yanEgzoz), B(EE_YanEgzozButtonClick), Side, "Yan egzoz") \
  X(13, arkaTamponSis, ArkaTamponSisID, arkaTamponSis, ArkaTamponSis, SelectArkaTamponSis, GroupToggle, "arkaTamponSisID", "arkaTamponSis", arkaTamponSisCam, 14, 20, "RH", "rear-bumper fog lamps", H(arkaTamponSis), _, Lights, "Arka sis lambaları") \
  X(14, spoiler, SpoilerID, spoiler, Spoiler, SelectSpoiler, GroupToggle, "spoilerID", "spoiler", spoilerCam, 15, 21, "RH", "spoiler", H(spoiler), B(EE_SpoilerButtonClick), Rear, "Spoyler") \
  X(15, arkaAnten, ArkaAntenID, arkaAnten, ArkaAnten, SelectArkaAnten, GroupToggle, "arkaAntenID", "arkaAnten", arkaAntenCam, 16, 22, "RH", "rear antenna", H(arkaAnten), B(YY_ArkaAntenButtonClick), Rear, "Arka anten") \
  X(16, arkaTampon, ArkaTamponID, arkaTampon, ArkaTampon, SelectArkaTampon, GroupToggle, "arkaTamponID", "arkaTampon", arkaTamponCam, 17, 23, "RH", "rear bumper", H(arkaTampon), B(YY_ArkaTamponButtonClick), Rear, "Arka tampon") \
  X(17, arkaTamponAltSus, ArkaTamponAltSusID, arkaTamponAltSus, ArkaTamponAltSus, SelectArkaTamponAltSus, GroupToggle, "arkaTamponAltSusID", "arkaTamponAltSus", arkaTamponAltSusCam, 18, 24, "RH", "rear-bumper lower trim", H(arkaTamponAltSus), B(YY_ArkaTamponRavikButtonClick), Rear, "Arka tampon alt süsü") \
  X(18, tekerCamurlugu, TekerCamurluguID, tekerCamurlugu, TekerCamurlugu, SelectTekerCamurlugu, GroupToggle, "tekerCamurluguID", "tekerCamurlugu", tekerCamurluguCam, 19, 25, "RH", "mud flaps", H(tekerCamurlugu), B(YY_TekerCamurluguButtonClick), Side, "Çamurluklar") \
  X(19, stopIzgara, StopIzgaraID, stopIzgara, StopIzgara, SelectStopIzgara, GroupToggle, "stopIzgaraID", "stopIzgara", stopIzgaraCam, 20, 26, "RH", "tail-light grilles", H(stopIzgara), B(YY_StopIzgaraButtonClick), Rear, "Stop ızgaraları") \
  X(20, arkaTamponSus, ArkaTamponSusID, arkaTamponSus, ArkaTamponSus, SelectArkaTamponSus, GroupToggle, "arkaTamponSusID", "arkaTamponSus", arkaTamponSusCam, 21, 27, "RH", "rear-bumper trim", H(arkaTamponSus), B(YY_ArkaTamponSusButtonClick), Rear, "Arka tampon süsü") \
  X(21, arkaKapiCamSus, ArkaKapiCamSusID, arkaKapiCamSus, ArkaKapiCamSus, SelectArkaKapiCamSus, GroupToggle, "arkaKapiCamSusID", "arkaKapiCamSus", arkaKapiCamSusCam, 22, 28, "RH", "rear-door glass trim", H(arkaKapiCamSus), _, Glass, "Arka kapı cam süsü") \
  X(22, arkaKapiCam, ArkaKapiCamID, arkaKapiCam, ArkaKapiCam, SelectArkaKapiCam, GroupToggle, "arkaKapiCamID", "arkaKapiCam", arkaKapiCamCam, 23, 6, "RH", "rear-door glass", H(arkaKapiCam), B(EE_ArkaKapiCamButtonClick), Glass, "Arka kapı camı") \
  X(23, bagajHoparlor, BagajHoparlorID, bagajHoparlor, BagajHoparlor, SelectBagajHoparlor, GroupToggle, "bagajHoparlorID", "bagajHoparlor", bagajHoparlorCam, 24, 84, "RH", "boot speakers", H(bagajHoparlor), B(CC_BagajHoparlor), Cabin, "Bagaj hoparlörü") \
  X(24, arkaIcHoparlor, ArkaIcHoparlorID, arkaIcHoparlor, ArkaIcHoparlor, SelectArkaIcHoparlor, GroupToggle, "arkaIcHoparlorID", "arkaIcHoparlor", arkaIcHoparlorCam, 25, 29, "RH", "rear interior speakers", H(arkaIcHoparlor), B(EE_ArkaIcHoparlorButtonClick), Cabin, "Arka iç hoparlör") \
  X(25, onKapiHoparlor, OnKapiHoparlorID, onKapiHoparlor, OnKapiHoparlor, SelectOnKapiHoparlor, GroupToggle, "onKapiHoparlorID", "onKapiHoparlor", onKapiHoparlorCam, 26, 30, "RH", "front-door speakers", H(onKapiHoparlor), B(YY_OnKapiHoparlorButtonClick), Cabin, "Ön kapı hoparlörü") \
  X(26, vites, VitesID, vites, Vites, SelectVites, GroupToggle, "vitesID", "vites", vitesCam, 27, 31, "RH", "gear knob", H(vites), B(WW_VitesButtonClick), Cabin, "Vites topuzu") \
  X(27, onkoltukOrtu, OnkoltukOrtuID, onKoltukOrtu, OnKoltukOrtu, SelectOnkoltukOrtu, GroupToggle, "onkoltukOrtuID", "onkoltukOrtu", onkoltukOrtuCam, 28, 32, "RH", "front seat covers", H(onkoltukOrtu), B(WW_OnKoltukOrtuButtonClick), Cabin, "Ön koltuk kılıfı") \
  X(28, arkaKoltukOrtu, ArkaKoltukOrtuID, arkaKoltukOrtu, ArkaKoltukOrtu, SelectArkaKoltukOrtu, GroupToggle, "arkaKoltukOrtuID", "arkaKoltukOrtu", arkaKoltukOrtuCam, 29, 33, "RH", "rear seat covers", H(arkaKoltukOrtu), B(WW_ArkaKoltukOrtuButtonClick), Cabin, "Arka koltuk kılıfı") \
  X(29, onKoltukSus, OnKoltukSusID, onKoltukSus, OnKoltukSus, SelectOnKoltukSus, GroupToggle, "onKoltukSusID", "onKoltukSus", onKoltukSusCam, 30, 34, "RH", "front-seat ornament", H(onKoltukSus), B(WW_OnKoltukSusButtonClick), Cabin, "Ön koltuk süsü") \
  X(30, dikizAynaSusleri, DikizAynaSusleriID, dikizAynaSusleri, DikizAynaSusleri, SelectDikizAynaSusleri, GroupToggle, "dikizAynaSusleriID", "dikizAynaSusleri", dikizAynaSusleriCam, 31, 35, "RH", "rear-view mirror ornaments", H(dikizAynaSusleri), B(WW_DikizAynaSuslerButtonClick), Cabin, "Dikiz aynası süsü") \
  X(31, dikizAynaSusleriGoruntu, DikizAynaSusleriGoruntuID, dikizAynaSusleriGoruntu, DikizAynaSusleriGoruntu, SelectDikizAynaSusleriGoruntu, TextureLook, "dikizAynaSusleriGoruntuID", "dikizAynaSusleriGoruntu", dikizAynaSusleriGoruntuCam, 32, 36, "R", "rear-view mirror ornament look", S(NextDikizGoruntu, PrevDikizGoruntu), _, Cabin, "Dikiz süsü görünüşü") \
  X(32, direksiyon, DireksiyonID, direksiyon, Direksiyon, SelectDireksiyon, GroupToggle, "direksiyonID", "direksiyon", direksiyonCam, 34, 61, "RH", "steering wheel", H(direksiyon), B(YY_DireksiyonButtonClick), Cabin, "Direksiyon") \
  X(33, direksiyonArkaSus, DireksiyonArkaSusID, direksiyonArkaSus, DireksiyonArkaSus, SelectDireksiyonArkaSus, GroupToggle, "direksiyonArkaSusID", "direksiyonArkaSus", direksiyonArkaSusCam, 35, 7, "RH", "steering-wheel back ornament", H(direksiyonArkaSus), B(YY_DireksiyonBezButtonClick), Cabin, "Direksiyon arkası süsü") \
  X(34, gogusSus, GogusSusID, gogusSus, GogusSus, SelectGogusSus, GroupToggle, "gogusSusID", "gogusSus", gogusSusCam, 36, 38, "RH", "dashboard ornament", H(gogusSus), B(WW_GogusSaatSusButtonClick), Cabin, "Göğüs süsü") \
  X(35, gogusSusGoruntu, GogusSusGoruntuID, gogusSusGoruntu, GogusSusGoruntu, SelectGogusSusGoruntu, TextureLook, "gogusSusGoruntuID", "gogusSusGoruntu", _, 37, 39, "R", "dashboard ornament look", S(NextGogusSusGoruntu, PrevGogusSusGoruntu), _, Cabin, "Göğüs süsü görünüşü") \
  X(36, gogusHali, GogusHaliID, gogusHali, GogusHali, SelectGogusHali, GroupToggle, "gogusHaliID", "gogusHali", gogusHaliCam, 38, 59, "RH", "dashboard carpet", H(gogusHali), B(YY_GogusHaliButtonClick), Cabin, "Göğüs halısı") \
  X(37, yanCamSaatSus, YanCamSaatSusID, yanCamSaatSus, YanCamSaatSus, SelectYanCamSaatSus, GroupToggle, "yanCamSaatSusID", "yanCamSaatSus", yanCamSaatSusCam, 39, 40, "RH", "side-window clock ornament", H(yanCamSaatSus), B(WW_GogusYanSaatButtonClick), Cabin, "Yan cam saat süsü") \
  X(38, onCamSus, OnCamSusID, onCamSus, OnCamSus, SelectOnCamSus, GroupToggle, "onCamSusID", "onCamSus", onCamSusCam, 40, 58, "RH", "windscreen ornament", H(onCamSus), B(EE_OnCamSusButtonClick), Cabin, "Ön cam süsü") \
  X(39, ustGuneslik, UstGuneslikID, ustGuneslik, UstGuneslik, SelectUstGuneslik, GroupToggle, "ustGuneslikID", "ustGuneslik", ustGuneslikCam, 41, 41, "RH", "sun visors", H(ustGuneslik), B(WW_UstGuneslikButtonClick), Cabin, "Güneşlikler") \
  X(40, jant, JantID, jant, Jant, SelectJant, GroupToggleWheels, "jantID", "jant", jantCam, 42, 5, "RH", "rims (with brake calipers and discs)", H(jant), B(EE_JantButtonClick), Side, "Jantlar") \
  X(41, KarakterGozluk, KarakterGozlukID, karakterGozluk, KarakterGozluk, SelectKarakterGozluk, WardrobeGroup, "KarakterGozlukID", "KarakterGozluk", karakterGozlukCam, 44, 86, "RH", "driver's glasses", H(SelectKarakterGozluk), B(YY_KarakterGozluk), Driver, "Sürücü gözlüğü") \
  X(42, KarakterSapka, KarakterSapkaID, karakterSapka, KarakterSapka, SelectKarakterSapka, WardrobeGroup, "KarakterSapkaID", "KarakterSapka", karakterSapkaCam, 45, 87, "RH", "driver's hat", H(SelectKarakterSapka), B(YY_KarakterSapka), Driver, "Sürücü şapkası") \
  X(43, KarakterElbise, KarakterElbiseID, karakterElbise, KarakterElbise, SelectKarakterElbise, WardrobeTexture, "KarakterElbiseID", "KarakterElbise", karakterElbiseCam, 43, 85, "RH", "driver's clothes", H(SelectKarakterElbise), B(YY_KarakterElbise), Driver, "Sürücü kıyafeti") \
  X(44, KarakterPantalon, KarakterPantalonID, karakterPantalon, KarakterPantalon, SelectKarakterPantalon, WardrobeTexture, "KarakterPantalonID", "KarakterPantalon", karakterPantalonCam, 46, 88, "RH", "driver's trousers", H(SelectKarakterPantalon), B(YY_KarakterPantalon), Driver, "Sürücü pantolonu") \
  X(45, KarakterAyakkabi, KarakterAyakkabiID, karakterAyakkabi, KarakterAyakkabi, SelectKarakterAyakkabi, WardrobeTexture, "KarakterAyakkabiID", "KarakterAyakkabi", karakterAyakkabiCam, 47, 89, "RH", "driver's shoes", H(SelectKarakterAyakkabi), B(YY_KarakterAyakkabi), Driver, "Sürücü ayakkabısı") \
  X(46, KarakterGoz, KarakterGozID, karakterGoz, KarakterGoz, SelectKarakterGoz, WardrobeGroup, "KarakterGozID", "KarakterGoz", karakterGozCam, 48, 90, "RH", "driver's eye colour", H(SelectKarakterGoz), B(YY_KarakterGoz), Driver, "Sürücü göz rengi") \
  X(47, KarakterTen, KarakterTenID, karakterTen, KarakterTen, SelectKarakterTen, WardrobeGroup, "KarakterTenID", "KarakterTen", karakterTenCam, 49, 91, "RH", "driver's skin tone", H(SelectKarakterTen), B(YY_KarakterTen), Driver, "Sürücü ten rengi") \
  X(48, arkaTamponKarlik, arkaTamponKarlikID, arkaTamponKarlik, ArkaTamponKarlik, SelectArkaTamponKarlik, GroupToggle, "arkaTamponKarlikID", "arkaTamponKarlik", arkaTamponKarlikCam, 50, 42, "RH", "rear-bumper lip (diffuser)", H(SelectArkaTamponKarlik), B(YY_ArkaTamponKarlikButtonClick), Rear, "Arka tampon difüzörü") \
  X(49, arkaTamponEkIsik, arkaTamponEkIsikID, arkaTamponEkIsik, ArkaTamponEkIsik, SelectArkaTamponEkIsik, GroupToggle, "arkaTamponEkIsikID", "arkaTamponEkIsik", arkaTamponEkIsikCam, 51, 83, "RH", "rear-bumper extra light", H(SelectArkaTamponEkIsik), B(YY_ArkaTamponEkIsikButtonClick), Lights, "Arka tampon ek lambası") \
  X(50, arkaStopRavikIsik, arkaStopRavikIsikID, arkaStopRavikIsik, ArkaStopRavikIsik, SelectArkaStopRavikIsik, GroupToggle, "arkaStopRavikIsikID", "arkaStopRavikIsik", arkaStopRavikIsikCam, 52, 0, "H", "tail-light sticker light", H(SelectArkaStopRavikIsik), B(YY_ArkaTamponRavikIsikButtonClick), Lights, "Stop çıkartma ışığı") \
  X(51, onTamponRavik, onTamponRavikID, onTamponRavik, OnTamponRavik, SelectOnTamponRavik, GroupToggle, "onTamponRavikID", "onTamponRavik", onTamponRavikCam, 53, 43, "RH", "front-bumper sticker", H(SelectOnTamponRavik), B(OnTamponRavikSusButtonClick), Front, "Ön tampon çıkartması") \
  X(52, onTamponEkSus, onTamponEkSusID, onTamponEkSus, OnTamponEkSus, SelectOnTamponEkSus, GroupToggle, "onTamponEkSusID", "onTamponEkSus", onTamponEkSusCam, 54, 44, "RH", "front-bumper extra ornament", H(SelectOnTamponEkSus), B(OnTamponSusButtonClick), Front, "Ön tampon ek süsü") \
  X(53, panjurIsik, panjurIsikID, panjurIsik, PanjurIsik, SelectPanjurIsik, GroupToggle, "panjurIsikID", "panjurIsik", panjurIsikCam, 55, 45, "RH", "grille light", H(SelectPanjurIsik), B(_PanjurIsikButtonClick), Lights, "Panjur ışığı") \
  X(54, onTamponBayrak, onTamponBayrakID, onTamponBayrak, OnTamponBayrak, SelectOnTamponBayrak, GroupToggle, "onTamponBayrakID", "onTamponBayrak", onTamponBayrakCam, 56, 46, "RH", "front-bumper flag", H(SelectOnTamponBayrak), B(OnTamponBayrakButtonClick), Front, "Ön tampon bayrağı") \
  X(55, gogusLaptop, gogusLaptopID, gogusLaptop, GogusLaptop, SelectGogusLaptop, GroupToggle, "gogusLaptopID", "gogusLaptop", gogusLaptopCam, 57, 47, "RH", "dashboard laptop", H(SelectGogusLaptop), B(YY_GogusBezButtonClick), Cabin, "Göğüs laptopu") \
  X(56, pasatGogus, pasatGogusID, pasatGogus, PasatGogus, SelectPasatGogus, GroupToggle, "pasatGogusID", "pasatGogus", pasatGogusCam, 58, 48, "RH", "dashboard console variant", H(SelectPasatGogus), B(WW_PasatGogusConsolButtonClick), Cabin, "Göğüs konsolu çeşidi") \
  X(57, ekDikizAyna, ekDikizAynaID, ekDikizAyna, EkDikizAyna, SelectEkDikizAyna, GroupToggle, "ekDikizAynaID", "ekDikizAyna", ekDikizAynaCam, 59, 49, "RH", "extra rear-view mirror", H(SelectEkDikizAyna), B(WW_EkDikizAynaButtonClick), Cabin, "Ek dikiz aynası") \
  X(58, ekDikizAynaGoruntu, EkDikizAynaSusleriGoruntuID, ekdikizAynaSusleriGoruntu, EkDikizAynaSusleriGoruntu, SelectEkDikizAynaSusleriGoruntu, TextureLook, "ekDikizAynaSusleriGoruntuID", "ekDikizAynaSusleriGoruntu", ekdikizAynaSusleriGoruntuCam, 33, 37, "R", "extra rear-view mirror ornament look", S(NextEkDikizGoruntu, PrevEkDikizGoruntu), _, Cabin, "Ek dikiz süsü görünüşü") \
  X(59, arkaKapiCamRavik, arkaKapiCamRavikID, arkaKapiCamRavik, ArkaKapiCamRavik, SelectArkaKapiCamRavik, SpawnedStickers, "arkaKapiCamRavikID", "arkaKapiCamRavik", arkaKapiCamRavikCam, 60, 0, "H", "rear-door-glass stickers (spawned asynchronously)", H(SelectArkaKapiCamRavik), B(EE_ArkaCamRavikButtonClick), Glass, "Arka kapı cam çıkartmaları") \
  X(60, paspas, paspasID, paspas, Paspas, SelectPaspas, GroupToggle, "paspasID", "paspas", paspasCam, 61, 64, "RH", "floor mats", H(SelectPaspas), B(CC_PaspasButtonClick), Cabin, "Paspaslar") \
  X(61, gogusPusula, gogusPusulaID, gogusPusula, GogusPusula, SelectGogusPusula, GroupToggle, "gogusPusulaID", "gogusPusula", gogusPusulaCam, 62, 50, "RH", "dashboard compass", H(SelectGogusPusula), B(YY_GogusPusulaButtonClick), Cabin, "Göğüs pusulası") \
  X(62, panjurRavik, panjurRavikID, panjurRavik, PanjurRavik, SelectPanjurRavik, GroupToggle, "panjurRavikID", "panjurRavik", panjurRavikCam, 63, 56, "RH", "grille sticker", H(SelectPanjurRavik), B(_PanjurRavikButtonClick), Front, "Panjur çıkartması") \
  X(63, stopRavik, stopRavikID, stopRavik, StopRavik, SelectStopRavik, GroupToggle, "stopRavikID", "stopRavik", stopRavikCam, 64, 51, "RH", "tail-light sticker", H(SelectStopRavik), B(YY_StopRavikButtonClick), Rear, "Stop çıkartması") \
  X(64, onPlaka, onPlakaID, onPlaka, OnPlaka, SelectOnPlaka, GroupToggle, "onPlakaID", "onPlaka", onPlakaCam, 65, 52, "RH", "front plate", H(SelectOnPlaka), B(OnPlakaButtonClick), Front, "Ön plaka") \
  X(65, arkaPlaka, arkaPlakaID, arkaPlaka, ArkaPlaka, SelectArkaPlaka, GroupToggle, "arkaPlakaID", "arkaPlaka", arkaPlakaCam, 66, 53, "RH", "rear plate", H(SelectArkaPlaka), B(YY_ArkaTamponPlakaButtonClick), Rear, "Arka plaka") \
  X(66, gogusConsol, gogusConsolID, gogusConsol, GogusConsol, SelectGogusConsol, GroupToggle, "gogusConsolID", "gogusConsol", gogusConsolCam, 67, 54, "RH", "dashboard console", H(SelectGogusConsol), B(YY_GogusConsolButtonClick), Cabin, "Göğüs konsolu") \
  X(67, arkaCamPerde, arkaCamPerdeID, arkaCamPerde, ArkaCamPerde, SelectArkaCamPerde, GroupToggle, "arkaCamPerdeID", "arkaCamPerde", arkaCamPerdeCam, 68, 55, "RH", "rear-window curtain", H(SelectArkaCamPerde), B(EE_ArkaCamPerdeButtonClick), Glass, "Arka cam perdesi") \
  X(68, yanCita, kapiCitaID, kapiCita, KapiCita, SelectKapiCita, GroupToggle, "kapiCitaID", "yanCita", kapiCitaCam, 69, 57, "RH", "door trim strips", H(YanCita), B(EE_YanCitaButtonClick), Side, "Kapı çıtaları") \
  X(69, OnTamponSisFar, onTamponSisFarID, onTamponSisFar, OnTamponSisFar, SelectOnTamponSisFar, GroupToggle, "onTamponSisFarID", "onTamponSisFar", onTamponSisFarCam, 70, 60, "RH", "front-bumper fog headlights", H(OnTamponSisFar), B(OnTamponSisFarButtonClick), Lights, "Ön tampon sis farları") \
  X(70, KoltukGogusTexture, koltukGogusTextureID, koltukTexture, KoltukTexture, SelectKoltukGogusTexture, SeatTextures, "koltukGogusTextureID", "koltukGogusTexture", koltukGogusTextureCam, 71, 62, "RH", "seat textures (outer and inner)", H(KoltukGogusTexture), B(CC_KoltukTextureButtonClick), Cabin, "Koltuk kaplaması") \
  X(71, GogusTexture, gogusTextureID, gogusTexture, GogusTexture, SelectGogusTexture, DashboardLook, "GogusTextureID", "GogusTexture", gogusTextureCam, 72, 63, "RH", "dashboard texture with gauge, interior-light and LED colours", H(GogusTexture), B(CC_GogusTextureButtonClick), Cabin, "Göğüs kaplaması ve renkleri") \
  X(72, OnCamRavik, OnCamRavikID, onCamRavik, OnCamRavik, SelectOnCamRavik, GroupToggle, "onCamRavikID", "onCamRavik", onCamRavikCam, 77, 70, "RH", "windscreen sticker", H(OnCamRavik), B(CC_OnCamRavikButtonClick), Glass, "Ön cam çıkartması") \
  X(73, OnCamPlaka, OnCamPlakaID, onCamPlaka, OnCamPlaka, SelectOnCamPlaka, GroupToggle, "onCamPlakaID", "onCamPlaka", onCamPlakaCam, 78, 71, "RH", "windscreen plate", H(OnCamPlaka), B(CC_OnCamPlakaButtonClick), Glass, "Ön cam plakası") \
  X(74, onCamStickerUst, OnCamStickerUstID, onCamStickerUst, OnCamStickerUst, SelectOnCamStickerUst, GroupToggle, "onCamStickerUstID", "onCamStickerUst", onCamStickerUstCam, 79, 65, "RH", "windscreen sticker, top", H(OnCamStickerUst), B(CC_OnCamStickerUstButtonClick), Glass, "Ön cam çıkartması, üst") \
  X(75, onCamStickerOrta, OnCamStickerOrtaID, onCamStickerOrta, OnCamStickerOrta, SelectOnCamStickerOrta, GroupToggle, "onCamStickerOrtaID", "onCamStickerOrta", onCamStickerOrtaCam, 80, 66, "RH", "windscreen sticker, middle", H(OnCamStickerOrta), B(CC_OnCamStickerOrtaButtonClick), Glass, "Ön cam çıkartması, orta") \
  X(76, onCamStickerAlt, OnCamStickerAltID, onCamStickerAlt, OnCamStickerAlt, SelectOnCamStickerAlt, GroupToggle, "onCamStickerAltID", "onCamStickerAlt", onCamStickerAltCam, 81, 67, "RH", "windscreen sticker, bottom", H(OnCamStickerAlt), B(CC_OnCamStickerAltButtonClick), Glass, "Ön cam çıkartması, alt") \
  X(77, yanCamSticker, YanCamStickerID, yanCamSticker, YanCamSticker, SelectYanCamSticker, GroupToggle, "yanCamStickerID", "yanCamSticker", yanCamStickerCam, 82, 68, "RH", "side-window sticker", H(YanCamSticker), B(CC_YanCamStickerButtonClick), Glass, "Yan cam çıkartması") \
  X(78, arkaCamSticker, ArkaCamStickerID, arkaCamSticker, ArkaCamSticker, SelectArkaCamSticker, GroupToggle, "arkaCamStickerID", "arkaCamSticker", arkaCamStickerCam, 83, 69, "RH", "rear-window sticker", H(ArkaCamSticker), B(CC_ArkaCamStickerButtonClick), Glass, "Arka cam çıkartması") \
  X(79, PanjurLed, panjurLedID, panjurLed, PanjurLed, SelectPanjurLed, GroupToggle, "PanjurLedID", "PanjurLed", PanjurLedCam, 85, 72, "RH", "grille LEDs", H(AA_PanjurLed), B(CC_PanjurLed), Lights, "Panjur LED'leri") \
  X(80, OnTamponLed, onTamponLedID, onTamponLed, OnTamponLed, SelectOnTamponLed, GroupToggle, "OnTamponLedIDs", "OnTamponLed", OnTamponLedCam, 86, 73, "RH", "front-bumper LEDs", H(AA_OnTamponLed), B(CC_OnTamponLed), Lights, "Ön tampon LED'leri") \
  X(81, OnCamLed, onCamLedID, onCamLed, OnCamLed, SelectOnCamLed, GroupToggle, "OnCamLedID", "OnCamLed", OnCamLedCam, 87, 74, "RH", "windscreen LEDs", H(AA_OnCamLed), B(CC_OnCamLed), Lights, "Ön cam LED'leri") \
  X(82, KapiCitaLed, kapiCitaLedID, kapiCitaLed, KapiCitaLed, SelectKapiCitaLed, GroupToggle, "KapiCitaLedID", "KapiCitaLed", KapiCitaLedCam, 88, 75, "RH", "door-strip LEDs", H(AA_KapiCitaLed), B(CC_KapiCitaLed), Lights, "Kapı çıtası LED'leri") \
  X(83, KapiPencereLed, kapiPencereLedID, kapiPencereLed, KapiPencereLed, SelectKapiPencereLed, GroupToggle, "KapiPencereLedID", "KapiPencereLed", KapiPencereLedCam, 89, 76, "RH", "door-window LEDs", H(AA_KapiPencereLed), B(CC_KapiPencereLed), Lights, "Kapı camı LED'leri") \
  X(84, PanjurLedGoruntu, panjurLedGoruntuID, panjurLedGoruntu, PanjurLedGoruntu, SelectPanjurLedGoruntu, LedLook, "PanjurLedGoruntuID", "PanjurLedGoruntu", PanjurLedGoruntuCam, 90, 77, "RH", "grille LED animation look", H(AA_PanjurLedGoruntu), B(CC_PanjurLedGoruntu), Lights, "Panjur LED görünüşü") \
  X(85, OnTamponLedGoruntu, onTamponLedGoruntuID, onTamponLedGoruntu, OnTamponLedGoruntu, SelectOnTamponLedGoruntu, LedLook, "OnTamponLedGoruntuID", "OnTamponLedGoruntu", OnTamponLedGoruntuCam, 91, 78, "RH", "front-bumper LED animation look", H(AA_OnTamponLedGoruntu), B(CC_OnTamponLedGoruntu), Lights, "Ön tampon LED görünüşü") \
  X(86, OnCamLedGoruntu, onCamLedGoruntuID, onCamLedGoruntu, OnCamLedGoruntu, SelectOnCamLedGoruntu, LedLook, "OnCamLedGoruntuID", "OnCamLedGoruntu", OnCamLedGoruntuCam, 92, 79, "RH", "windscreen LED animation look", H(AA_OnCamLedGoruntu), B(CC_OnCamLedGoruntu), Lights, "Ön cam LED görünüşü") \
  X(87, KapiCitaLedGoruntu, kapiCitaLedGoruntuID, kapiCitaLedGoruntu, KapiCitaLedGoruntu, SelectKapiCitaLedGoruntu, LedLook, "KapiCitaLedGoruntuID", "KapiCitaLedGoruntu", KapiCitaLedGoruntuCam, 93, 80, "RH", "door-strip LED animation look", H(AA_KapiCitaLedGoruntu), B(CC_KapiCitaLedGoruntu), Lights, "Kapı çıtası LED görünüşü") \
  X(88, KapiPencereLedGoruntu, kapiPencereLedGoruntuID, kapiPencereLedGoruntu, KapiPencereLedGoruntu, SelectKapiPencereLedGoruntu, LedLook, "KapiPencereLedGoruntuID", "KapiPencereLedGoruntu", KapiPencereLedGoruntuCam, 94, 81, "RH", "door-window LED animation look", H(AA_KapiPencereLedGoruntu), B(CC_KapiPencereLedGoruntu), Lights, "Kapı camı LED görünüşü") \
  X(89, kaputYanSiyah, kaputYanSiyahID, kaputYanSiyah, KaputYanSiyah, SelectKaputYanSiyah, GroupToggle, "kaputYanSiyahID", "kaputYanSiyah", kaputYanSiyahCam, 84, 82, "RH", "black hood-side decal", H(AA_KaputYanSiyah), B(CC_KaputYanSiyah), Front, "Kaput yanı siyah şerit") \
  X(90, aracIcModifiye, aracIcModifiyeID, aracIcModifiye, Arac_Ic_Modifiye, SelectAracIcModifiye, InteriorVariant, "aracIcModifiyeID", "aracIcModifiye", aracIcModifiyeCam, 95, 1, "H", "interior variant", H(aracIcModifiye), B(AAA_AracIcButtonClick), Cabin, "İç mekan") \
  X(91, koltukGoruntu, koltukOrtuGoruntuID, koltukOrtuGoruntu, KoltukOrtuGoruntu, SelectKoltukOrtuGoruntu, TextureLook, "koltukOrtuGoruntuID", "koltukOrtuGoruntu", koltukOrtuGoruntuCam, 96, 2, "R", "front seat-cover look", S(AA_NextKoltukOruGoruntu, AA_PrevKoltukOruGoruntu), _, Cabin, "Ön koltuk kılıfı görünüşü") \
  X(92, koltukArkaGoruntu, koltukArkaOrtuGoruntuID, koltukArkaOrtuGoruntu, KoltukArkaOrtuGoruntu, SelectArkaKoltukOrtuGoruntu, TextureLook, "koltukArkaOrtuGoruntuID", "koltukArkaOrtuGoruntu", koltukArkaOrtuGoruntuCam, 97, 3, "R", "rear seat-cover look", S(AA_NextKoltukArkaOruGoruntu, AA_PrevKoltukArkaOruGoruntu), _, Cabin, "Arka koltuk kılıfı görünüşü")

#define RAVIK_DOOR_SLOTS(D) \
  D(onSagTextureID, onSagTexture, OnSagTexture, SelectOnSagTexture, DoorTexture, "", "", onSagTextureCam, 73, 0, "", "front-right door texture", _, _, Side, "Sağ ön kapı kaplaması") \
  D(onSolTextureID, onSolTexture, OnSolTexture, SelectOnSolTexture, DoorTexture, "", "", onSolTextureCam, 74, 0, "", "front-left door texture", _, _, Side, "Sol ön kapı kaplaması") \
  D(arkaSagTextureID, arkaSagTexture, ArkaSagTexture, SelectArkaSagTexture, DoorTexture, "", "", arkaSagTextureCam, 75, 0, "", "rear-right door texture", _, _, Side, "Sağ arka kapı kaplaması") \
  D(arkaSolTextureID, arkaSolTexture, ArkaSolTexture, SelectArkaSolTexture, DoorTexture, "", "", arkaSolTextureCam, 76, 0, "", "rear-left door texture", _, _, Side, "Sol arka kapı kaplaması")
// clang-format on

// The 93 unlockable part kinds that number the shop's items.
enum class ItemType : int {
#define RAVIK_ITEM_TYPE(kind, kindName, ...) kindName = kind,
  RAVIK_PART_SLOTS(RAVIK_ITEM_TYPE)
#undef RAVIK_ITEM_TYPE
};
inline constexpr int kItemTypeCount = 93;
inline constexpr int kSlotCount = 97;

struct SlotInfo {
  int kind;  // ItemType, -1 for the door textures
  std::string_view kindName;
  std::string_view field;
  std::string_view list;
  std::string_view record;
  std::string_view select;
  SlotMechanism mechanism;
  std::string_view selectionKey;   // "" when not stored
  std::string_view ownershipStem;  // "" when not owned
  std::string_view anchor;         // "" without a camera anchor
  int msg;                         // 1-based, appearance message
  int load;                        // 1-based, load order; 0 when not loaded
  std::string_view flags;
  std::string_view what;
  std::string_view handler;  // the menu handler, "" for none; for a stepper the Next one
  std::string_view button;   // the showroom button handler, "" for none
  SlotGroup group;
  std::string_view label;

  bool Saved() const { return load > 0; }
  bool Received() const { return flags.find('R') != std::string_view::npos; }
  bool InMenu() const { return !handler.empty(); }
  bool Highlighted() const { return flags.find('H') != std::string_view::npos; }
  bool HasShowroomButton() const { return !button.empty(); }
};

namespace detail {
constexpr std::string_view AnchorName(std::string_view s) { return s == "_" ? std::string_view{} : s; }
}  // namespace detail

// The names carried by the handler and button columns, as text.
#define RAVIK_SLOT_NAME_H(name) #name
#define RAVIK_SLOT_NAME_S(next, prev) #next
#define RAVIK_SLOT_NAME_B(name) #name
#define RAVIK_SLOT_NAME__ ""

// Every slot, in table order: the 93 kinds, then the four door textures.
inline constexpr std::array<SlotInfo, kSlotCount> kSlots = {{
#define RAVIK_SLOT_INFO(kind, kindName, field, list, record, select, mech, key, stem, anchor, msg, load, flags, what, \
                        handler, button, group, label)                                                         \
  {kind,  #kindName, #field, #list, #record, #select, SlotMechanism::mech, key,  stem, detail::AnchorName(#anchor), \
   msg,   load,      flags,  what,  RAVIK_SLOT_NAME_##handler, RAVIK_SLOT_NAME_##button, SlotGroup::group, label},
#define RAVIK_DOOR_INFO(field, list, record, select, mech, key, stem, anchor, msg, load, flags, what, handler, button, \
                        group, label)                                                                                \
  {-1,  "",  #field, #list, #record, #select, SlotMechanism::mech, key, stem, #anchor, msg, load, flags, what, \
   RAVIK_SLOT_NAME_##handler, RAVIK_SLOT_NAME_##button, SlotGroup::group, label},
    RAVIK_PART_SLOTS(RAVIK_SLOT_INFO) RAVIK_DOOR_SLOTS(RAVIK_DOOR_INFO)
#undef RAVIK_SLOT_INFO
#undef RAVIK_DOOR_INFO
}};

// The slot with that selection field, or nullptr.
const SlotInfo* FindSlot(std::string_view field);
// The slot of a kind, or nullptr outside 0..92.
const SlotInfo* SlotOfKind(int kind);
// Slots in the order of the appearance message (97) and of the load (91).
const std::array<const SlotInfo*, kSlotCount>& SlotsByMessage();
const std::array<const SlotInfo*, 91>& SlotsByLoad();

// A menu tab's name as shown, and the name of its control.
constexpr std::string_view GroupLabel(SlotGroup g) {
  constexpr std::string_view kLabels[kSlotGroupCount] = {"Ön", "Yan", "Arka", "Cam", "Kabin", "Işıklar", "Sürücü"};
  return kLabels[static_cast<int>(g)];
}
constexpr std::string_view GroupId(SlotGroup g) {
  constexpr std::string_view kIds[kSlotGroupCount] = {"Front", "Side", "Rear", "Glass", "Cabin", "Lights", "Driver"};
  return kIds[static_cast<int>(g)];
}
// The slots of a tab that have a menu handler, in table order.
std::vector<const SlotInfo*> SlotsOfGroup(SlotGroup g);

}  // namespace ravik
