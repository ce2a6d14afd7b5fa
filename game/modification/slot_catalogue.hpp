// The 97 part slots of a car: one table, from which every slot's field,
// option list, Select operation, camera anchor, stored keys and positions in
// the appearance message and the load order are expanded.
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
//   flags         R applied by the receiver, M menu handler, H highlight, B showroom button
//   what          the part of the car, in plain words
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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

// clang-format off
#define RAVIK_PART_SLOTS(X) \
  X(0, onTampon, onTamponID, onTampon, OnTampon, SelectOnTampon, GroupToggle, "onTamponID", "onTampon", onTamponCam, 1, 4, "RMHB", "front bumper") \
  X(1, karlik, karlikID, karlik, Karlik, SelectKarlik, GroupToggle, "karlikID", "karlik", karlikCam, 2, 8, "RMHB", "front bumper lip (splitter)") \
  X(2, panjur, PanjurID, panjur, Panjur, SelectPanjur, GroupToggle, "panjurID", "panjur", panjurCam, 3, 9, "RMHB", "grille") \
  X(3, far, FarID, far, Far, SelectFar, GroupToggle, "farID", "far", farCam, 4, 10, "RMHB", "headlights") \
  X(4, stop, StopID, stop, Stop, SelectStop, GroupToggle, "stopID", "stop", stopCam, 5, 11, "RMHB", "tail lights") \
  X(5, kaput, KaputID, kaput, Kaput, SelectKaput, GroupToggle, "kaputID", "kaput", kaputCam, 6, 12, "RMHB", "hood") \
  X(6, sanruf, SanrufID, sanruf, Sanruf, SelectSanruf, GroupToggle, "sanrufID", "sanruf", sanrufCam, 7, 13, "RMHB", "sunroof") \
  X(7, koltukYastik, KoltukYastikID, koltukYastik, KoltukYastik, SelectKoltukYastik, GroupToggle, "koltukYastikID", "koltukYastik", koltukYastikCam, 8, 14, "RMHB", "seat cushions") \
  X(8, onTamponSis, OnTamponSisID, onTamponSis, OnTamponSis, SelectOnTamponSis, GroupToggle, "onTamponSisID", "onTamponSis", onTamponSisCam, 9, 15, "RMHB", "front-bumper fog lamps") \
  X(9, farSilecek, FarSilecekID, farSilecek, FarSilecek, SelectFarSilecek, GroupToggle, "farSilecekID", "farSilecek", farSilecekCam, 10, 16, "RMHB", "headlight wipers") \
  X(10, ayna, AynaID, ayna, Ayna, SelectAyna, GroupToggle, "aynaID", "ayna", aynaCam, 11, 17, "RMHB", "side mirrors") \
  X(11, egzoz, EgzozID, egzoz, Egzoz, SelectEgzoz, GroupToggle, "egzozID", "egzoz", egzozCam, 12, 18, "RMHB", "exhaust") \
  X(12, yanEgzoz, YanEgzozID, yanEgzoz, YanEgzoz, SelectYanEgzoz, GroupToggle, "yanEgzozID", "yanEgzoz", yanEgzozCam, 13, 19, "RMHB", "side exhaust") \
  X(13, arkaTamponSis, ArkaTamponSisID, arkaTamponSis, ArkaTamponSis, SelectArkaTamponSis, GroupToggle, "arkaTamponSisID", "arkaTamponSis", arkaTamponSisCam, 14, 20, "RMH", "rear-bumper fog lamps") \
  X(14, spoiler, SpoilerID, spoiler, Spoiler, SelectSpoiler, GroupToggle, "spoilerID", "spoiler", spoilerCam, 15, 21, "RMHB", "spoiler") \
  X(15, arkaAnten, ArkaAntenID, arkaAnten, ArkaAnten, SelectArkaAnten, GroupToggle, "arkaAntenID", "arkaAnten", arkaAntenCam, 16, 22, "RMHB", "rear antenna") \
  X(16, arkaTampon, ArkaTamponID, arkaTampon, ArkaTampon, SelectArkaTampon, GroupToggle, "arkaTamponID", "arkaTampon", arkaTamponCam, 17, 23, "RMHB", "rear bumper") \
  X(17, arkaTamponAltSus, ArkaTamponAltSusID, arkaTamponAltSus, ArkaTamponAltSus, SelectArkaTamponAltSus, GroupToggle, "arkaTamponAltSusID", "arkaTamponAltSus", arkaTamponAltSusCam, 18, 24, "RMHB", "rear-bumper lower trim") \
  X(18, tekerCamurlugu, TekerCamurluguID, tekerCamurlugu, TekerCamurlugu, SelectTekerCamurlugu, GroupToggle, "tekerCamurluguID", "tekerCamurlugu", tekerCamurluguCam, 19, 25, "RMHB", "mud flaps") \
  X(19, stopIzgara, StopIzgaraID, stopIzgara, StopIzgara, SelectStopIzgara, GroupToggle, "stopIzgaraID", "stopIzgara", stopIzgaraCam, 20, 26, "RMHB", "tail-light grilles") \
  X(20, arkaTamponSus, ArkaTamponSusID, arkaTamponSus, ArkaTamponSus, SelectArkaTamponSus, GroupToggle, "arkaTamponSusID", "arkaTamponSus", arkaTamponSusCam, 21, 27, "RMHB", "rear-bumper trim") \
  X(21, arkaKapiCamSus, ArkaKapiCamSusID, arkaKapiCamSus, ArkaKapiCamSus, SelectArkaKapiCamSus, GroupToggle, "arkaKapiCamSusID", "arkaKapiCamSus", arkaKapiCamSusCam, 22, 28, "RMH", "rear-door glass trim") \
  X(22, arkaKapiCam, ArkaKapiCamID, arkaKapiCam, ArkaKapiCam, SelectArkaKapiCam, GroupToggle, "arkaKapiCamID", "arkaKapiCam", arkaKapiCamCam, 23, 6, "RMHB", "rear-door glass") \
  X(23, bagajHoparlor, BagajHoparlorID, bagajHoparlor, BagajHoparlor, SelectBagajHoparlor, GroupToggle, "bagajHoparlorID", "bagajHoparlor", bagajHoparlorCam, 24, 84, "RMHB", "boot speakers") \
  X(24, arkaIcHoparlor, ArkaIcHoparlorID, arkaIcHoparlor, ArkaIcHoparlor, SelectArkaIcHoparlor, GroupToggle, "arkaIcHoparlorID", "arkaIcHoparlor", arkaIcHoparlorCam, 25, 29, "RMHB", "rear interior speakers") \
  X(25, onKapiHoparlor, OnKapiHoparlorID, onKapiHoparlor, OnKapiHoparlor, SelectOnKapiHoparlor, GroupToggle, "onKapiHoparlorID", "onKapiHoparlor", onKapiHoparlorCam, 26, 30, "RMHB", "front-door speakers") \
  X(26, vites, VitesID, vites, Vites, SelectVites, GroupToggle, "vitesID", "vites", vitesCam, 27, 31, "RMHB", "gear knob") \
  X(27, onkoltukOrtu, OnkoltukOrtuID, onKoltukOrtu, OnKoltukOrtu, SelectOnkoltukOrtu, GroupToggle, "onkoltukOrtuID", "onkoltukOrtu", onkoltukOrtuCam, 28, 32, "RMHB", "front seat covers") \
  X(28, arkaKoltukOrtu, ArkaKoltukOrtuID, arkaKoltukOrtu, ArkaKoltukOrtu, SelectArkaKoltukOrtu, GroupToggle, "arkaKoltukOrtuID", "arkaKoltukOrtu", arkaKoltukOrtuCam, 29, 33, "RMHB", "rear seat covers") \
  X(29, onKoltukSus, OnKoltukSusID, onKoltukSus, OnKoltukSus, SelectOnKoltukSus, GroupToggle, "onKoltukSusID", "onKoltukSus", onKoltukSusCam, 30, 34, "RMHB", "front-seat ornament") \
  X(30, dikizAynaSusleri, DikizAynaSusleriID, dikizAynaSusleri, DikizAynaSusleri, SelectDikizAynaSusleri, GroupToggle, "dikizAynaSusleriID", "dikizAynaSusleri", dikizAynaSusleriCam, 31, 35, "RMHB", "rear-view mirror ornaments") \
  X(31, dikizAynaSusleriGoruntu, DikizAynaSusleriGoruntuID, dikizAynaSusleriGoruntu, DikizAynaSusleriGoruntu, SelectDikizAynaSusleriGoruntu, TextureLook, "dikizAynaSusleriGoruntuID", "dikizAynaSusleriGoruntu", dikizAynaSusleriGoruntuCam, 32, 36, "RM", "rear-view mirror ornament look") \
  X(32, direksiyon, DireksiyonID, direksiyon, Direksiyon, SelectDireksiyon, GroupToggle, "direksiyonID", "direksiyon", direksiyonCam, 34, 61, "RMHB", "steering wheel") \
  X(33, direksiyonArkaSus, DireksiyonArkaSusID, direksiyonArkaSus, DireksiyonArkaSus, SelectDireksiyonArkaSus, GroupToggle, "direksiyonArkaSusID", "direksiyonArkaSus", direksiyonArkaSusCam, 35, 7, "RMHB", "steering-wheel back ornament") \
  X(34, gogusSus, GogusSusID, gogusSus, GogusSus, SelectGogusSus, GroupToggle, "gogusSusID", "gogusSus", gogusSusCam, 36, 38, "RMHB", "dashboard ornament") \
  X(35, gogusSusGoruntu, GogusSusGoruntuID, gogusSusGoruntu, GogusSusGoruntu, SelectGogusSusGoruntu, TextureLook, "gogusSusGoruntuID", "gogusSusGoruntu", _, 37, 39, "RM", "dashboard ornament look") \
  X(36, gogusHali, GogusHaliID, gogusHali, GogusHali, SelectGogusHali, GroupToggle, "gogusHaliID", "gogusHali", gogusHaliCam, 38, 59, "RMHB", "dashboard carpet") \
  X(37, yanCamSaatSus, YanCamSaatSusID, yanCamSaatSus, YanCamSaatSus, SelectYanCamSaatSus, GroupToggle, "yanCamSaatSusID", "yanCamSaatSus", yanCamSaatSusCam, 39, 40, "RMHB", "side-window clock ornament") \
  X(38, onCamSus, OnCamSusID, onCamSus, OnCamSus, SelectOnCamSus, GroupToggle, "onCamSusID", "onCamSus", onCamSusCam, 40, 58, "RMHB", "windscreen ornament") \
  X(39, ustGuneslik, UstGuneslikID, ustGuneslik, UstGuneslik, SelectUstGuneslik, GroupToggle, "ustGuneslikID", "ustGuneslik", ustGuneslikCam, 41, 41, "RMHB", "sun visors") \
  X(40, jant, JantID, jant, Jant, SelectJant, GroupToggleWheels, "jantID", "jant", jantCam, 42, 5, "RMHB", "rims (with brake calipers and discs)") \
  X(41, KarakterGozluk, KarakterGozlukID, karakterGozluk, KarakterGozluk, SelectKarakterGozluk, WardrobeGroup, "KarakterGozlukID", "KarakterGozluk", karakterGozlukCam, 44, 86, "RMHB", "driver's glasses") \
  X(42, KarakterSapka, KarakterSapkaID, karakterSapka, KarakterSapka, SelectKarakterSapka, WardrobeGroup, "KarakterSapkaID", "KarakterSapka", karakterSapkaCam, 45, 87, "RMHB", "driver's hat") \
  X(43, KarakterElbise, KarakterElbiseID, karakterElbise, KarakterElbise, SelectKarakterElbise, WardrobeTexture, "KarakterElbiseID", "KarakterElbise", karakterElbiseCam, 43, 85, "RMHB", "driver's clothes") \
  X(44, KarakterPantalon, KarakterPantalonID, karakterPantalon, KarakterPantalon, SelectKarakterPantalon, WardrobeTexture, "KarakterPantalonID", "KarakterPantalon", karakterPantalonCam, 46, 88, "RMHB", "driver's trousers") \
  X(45, KarakterAyakkabi, KarakterAyakkabiID, karakterAyakkabi, KarakterAyakkabi, SelectKarakterAyakkabi, WardrobeTexture, "KarakterAyakkabiID", "KarakterAyakkabi", karakterAyakkabiCam, 47, 89, "RMHB", "driver's shoes") \
  X(46, KarakterGoz, KarakterGozID, karakterGoz, KarakterGoz, SelectKarakterGoz, WardrobeGroup, "KarakterGozID", "KarakterGoz", karakterGozCam, 48, 90, "RMHB", "driver's eye colour") \
  X(47, KarakterTen, KarakterTenID, karakterTen, KarakterTen, SelectKarakterTen, WardrobeGroup, "KarakterTenID", "KarakterTen", karakterTenCam, 49, 91, "RMHB", "driver's skin tone") \
  X(48, arkaTamponKarlik, arkaTamponKarlikID, arkaTamponKarlik, ArkaTamponKarlik, SelectArkaTamponKarlik, GroupToggle, "arkaTamponKarlikID", "arkaTamponKarlik", arkaTamponKarlikCam, 50, 42, "RMHB", "rear-bumper lip (diffuser)") \
  X(49, arkaTamponEkIsik, arkaTamponEkIsikID, arkaTamponEkIsik, ArkaTamponEkIsik, SelectArkaTamponEkIsik, GroupToggle, "arkaTamponEkIsikID", "arkaTamponEkIsik", arkaTamponEkIsikCam, 51, 83, "RMHB", "rear-bumper extra light") \
  X(50, arkaStopRavikIsik, arkaStopRavikIsikID, arkaStopRavikIsik, ArkaStopRavikIsik, SelectArkaStopRavikIsik, GroupToggle, "arkaStopRavikIsikID", "arkaStopRavikIsik", arkaStopRavikIsikCam, 52, 0, "MHB", "tail-light sticker light") \
  X(51, onTamponRavik, onTamponRavikID, onTamponRavik, OnTamponRavik, SelectOnTamponRavik, GroupToggle, "onTamponRavikID", "onTamponRavik", onTamponRavikCam, 53, 43, "RMHB", "front-bumper sticker") \
  X(52, onTamponEkSus, onTamponEkSusID, onTamponEkSus, OnTamponEkSus, SelectOnTamponEkSus, GroupToggle, "onTamponEkSusID", "onTamponEkSus", onTamponEkSusCam, 54, 44, "RMHB", "front-bumper extra ornament") \
  X(53, panjurIsik, panjurIsikID, panjurIsik, PanjurIsik, SelectPanjurIsik, GroupToggle, "panjurIsikID", "panjurIsik", panjurIsikCam, 55, 45, "RMHB", "grille light") \
  X(54, onTamponBayrak, onTamponBayrakID, onTamponBayrak, OnTamponBayrak, SelectOnTamponBayrak, GroupToggle, "onTamponBayrakID", "onTamponBayrak", onTamponBayrakCam, 56, 46, "RMHB", "front-bumper flag") \
  X(55, gogusLaptop, gogusLaptopID, gogusLaptop, GogusLaptop, SelectGogusLaptop, GroupToggle, "gogusLaptopID", "gogusLaptop", gogusLaptopCam, 57, 47, "RMHB", "dashboard laptop") \
  X(56, pasatGogus, pasatGogusID, pasatGogus, PasatGogus, SelectPasatGogus, GroupToggle, "pasatGogusID", "pasatGogus", pasatGogusCam, 58, 48, "RMHB", "dashboard console variant") \
  X(57, ekDikizAyna, ekDikizAynaID, ekDikizAyna, EkDikizAyna, SelectEkDikizAyna, GroupToggle, "ekDikizAynaID", "ekDikizAyna", ekDikizAynaCam, 59, 49, "RMHB", "extra rear-view mirror") \
  X(58, ekDikizAynaGoruntu, EkDikizAynaSusleriGoruntuID, ekdikizAynaSusleriGoruntu, EkDikizAynaSusleriGoruntu, SelectEkDikizAynaSusleriGoruntu, TextureLook, "ekDikizAynaSusleriGoruntuID", "ekDikizAynaSusleriGoruntu", ekdikizAynaSusleriGoruntuCam, 33, 37, "RM", "extra rear-view mirror ornament look") \
  X(59, arkaKapiCamRavik, arkaKapiCamRavikID, arkaKapiCamRavik, ArkaKapiCamRavik, SelectArkaKapiCamRavik, SpawnedStickers, "arkaKapiCamRavikID", "arkaKapiCamRavik", arkaKapiCamRavikCam, 60, 0, "MHB", "rear-door-glass stickers (spawned asynchronously)") \
  X(60, paspas, paspasID, paspas, Paspas, SelectPaspas, GroupToggle, "paspasID", "paspas", paspasCam, 61, 64, "RMHB", "floor mats") \
  X(61, gogusPusula, gogusPusulaID, gogusPusula, GogusPusula, SelectGogusPusula, GroupToggle, "gogusPusulaID", "gogusPusula", gogusPusulaCam, 62, 50, "RMHB", "dashboard compass") \
  X(62, panjurRavik, panjurRavikID, panjurRavik, PanjurRavik, SelectPanjurRavik, GroupToggle, "panjurRavikID", "panjurRavik", panjurRavikCam, 63, 56, "RMHB", "grille sticker") \
  X(63, stopRavik, stopRavikID, stopRavik, StopRavik, SelectStopRavik, GroupToggle, "stopRavikID", "stopRavik", stopRavikCam, 64, 51, "RMHB", "tail-light sticker") \
  X(64, onPlaka, onPlakaID, onPlaka, OnPlaka, SelectOnPlaka, GroupToggle, "onPlakaID", "onPlaka", onPlakaCam, 65, 52, "RMHB", "front plate") \
  X(65, arkaPlaka, arkaPlakaID, arkaPlaka, ArkaPlaka, SelectArkaPlaka, GroupToggle, "arkaPlakaID", "arkaPlaka", arkaPlakaCam, 66, 53, "RMHB", "rear plate") \
  X(66, gogusConsol, gogusConsolID, gogusConsol, GogusConsol, SelectGogusConsol, GroupToggle, "gogusConsolID", "gogusConsol", gogusConsolCam, 67, 54, "RMHB", "dashboard console") \
  X(67, arkaCamPerde, arkaCamPerdeID, arkaCamPerde, ArkaCamPerde, SelectArkaCamPerde, GroupToggle, "arkaCamPerdeID", "arkaCamPerde", arkaCamPerdeCam, 68, 55, "RMHB", "rear-window curtain") \
  X(68, yanCita, kapiCitaID, kapiCita, KapiCita, SelectKapiCita, GroupToggle, "kapiCitaID", "yanCita", kapiCitaCam, 69, 57, "RMHB", "door trim strips") \
  X(69, OnTamponSisFar, onTamponSisFarID, onTamponSisFar, OnTamponSisFar, SelectOnTamponSisFar, GroupToggle, "onTamponSisFarID", "onTamponSisFar", onTamponSisFarCam, 70, 60, "RMHB", "front-bumper fog headlights") \
  X(70, KoltukGogusTexture, koltukGogusTextureID, koltukTexture, KoltukTexture, SelectKoltukGogusTexture, SeatTextures, "koltukGogusTextureID", "koltukGogusTexture", koltukGogusTextureCam, 71, 62, "RMHB", "seat textures (outer and inner)") \
  X(71, GogusTexture, gogusTextureID, gogusTexture, GogusTexture, SelectGogusTexture, DashboardLook, "GogusTextureID", "GogusTexture", gogusTextureCam, 72, 63, "RMHB", "dashboard texture with gauge, interior-light and LED colours") \
  X(72, OnCamRavik, OnCamRavikID, onCamRavik, OnCamRavik, SelectOnCamRavik, GroupToggle, "onCamRavikID", "onCamRavik", onCamRavikCam, 77, 70, "RMHB", "windscreen sticker") \
  X(73, OnCamPlaka, OnCamPlakaID, onCamPlaka, OnCamPlaka, SelectOnCamPlaka, GroupToggle, "onCamPlakaID", "onCamPlaka", onCamPlakaCam, 78, 71, "RMHB", "windscreen plate") \
  X(74, onCamStickerUst, OnCamStickerUstID, onCamStickerUst, OnCamStickerUst, SelectOnCamStickerUst, GroupToggle, "onCamStickerUstID", "onCamStickerUst", onCamStickerUstCam, 79, 65, "RMHB", "windscreen sticker, top") \
  X(75, onCamStickerOrta, OnCamStickerOrtaID, onCamStickerOrta, OnCamStickerOrta, SelectOnCamStickerOrta, GroupToggle, "onCamStickerOrtaID", "onCamStickerOrta", onCamStickerOrtaCam, 80, 66, "RMHB", "windscreen sticker, middle") \
  X(76, onCamStickerAlt, OnCamStickerAltID, onCamStickerAlt, OnCamStickerAlt, SelectOnCamStickerAlt, GroupToggle, "onCamStickerAltID", "onCamStickerAlt", onCamStickerAltCam, 81, 67, "RMHB", "windscreen sticker, bottom") \
  X(77, yanCamSticker, YanCamStickerID, yanCamSticker, YanCamSticker, SelectYanCamSticker, GroupToggle, "yanCamStickerID", "yanCamSticker", yanCamStickerCam, 82, 68, "RMHB", "side-window sticker") \
  X(78, arkaCamSticker, ArkaCamStickerID, arkaCamSticker, ArkaCamSticker, SelectArkaCamSticker, GroupToggle, "arkaCamStickerID", "arkaCamSticker", arkaCamStickerCam, 83, 69, "RMHB", "rear-window sticker") \
  X(79, PanjurLed, panjurLedID, panjurLed, PanjurLed, SelectPanjurLed, GroupToggle, "PanjurLedID", "PanjurLed", PanjurLedCam, 85, 72, "RMHB", "grille LEDs") \
  X(80, OnTamponLed, onTamponLedID, onTamponLed, OnTamponLed, SelectOnTamponLed, GroupToggle, "OnTamponLedIDs", "OnTamponLed", OnTamponLedCam, 86, 73, "RMHB", "front-bumper LEDs") \
  X(81, OnCamLed, onCamLedID, onCamLed, OnCamLed, SelectOnCamLed, GroupToggle, "OnCamLedID", "OnCamLed", OnCamLedCam, 87, 74, "RMHB", "windscreen LEDs") \
  X(82, KapiCitaLed, kapiCitaLedID, kapiCitaLed, KapiCitaLed, SelectKapiCitaLed, GroupToggle, "KapiCitaLedID", "KapiCitaLed", KapiCitaLedCam, 88, 75, "RMHB", "door-strip LEDs") \
  X(83, KapiPencereLed, kapiPencereLedID, kapiPencereLed, KapiPencereLed, SelectKapiPencereLed, GroupToggle, "KapiPencereLedID", "KapiPencereLed", KapiPencereLedCam, 89, 76, "RMHB", "door-window LEDs") \
  X(84, PanjurLedGoruntu, panjurLedGoruntuID, panjurLedGoruntu, PanjurLedGoruntu, SelectPanjurLedGoruntu, LedLook, "PanjurLedGoruntuID", "PanjurLedGoruntu", PanjurLedGoruntuCam, 90, 77, "RMHB", "grille LED animation look") \
  X(85, OnTamponLedGoruntu, onTamponLedGoruntuID, onTamponLedGoruntu, OnTamponLedGoruntu, SelectOnTamponLedGoruntu, LedLook, "OnTamponLedGoruntuID", "OnTamponLedGoruntu", OnTamponLedGoruntuCam, 91, 78, "RMHB", "front-bumper LED animation look") \
  X(86, OnCamLedGoruntu, onCamLedGoruntuID, onCamLedGoruntu, OnCamLedGoruntu, SelectOnCamLedGoruntu, LedLook, "OnCamLedGoruntuID", "OnCamLedGoruntu", OnCamLedGoruntuCam, 92, 79, "RMHB", "windscreen LED animation look") \
  X(87, KapiCitaLedGoruntu, kapiCitaLedGoruntuID, kapiCitaLedGoruntu, KapiCitaLedGoruntu, SelectKapiCitaLedGoruntu, LedLook, "KapiCitaLedGoruntuID", "KapiCitaLedGoruntu", KapiCitaLedGoruntuCam, 93, 80, "RMHB", "door-strip LED animation look") \
  X(88, KapiPencereLedGoruntu, kapiPencereLedGoruntuID, kapiPencereLedGoruntu, KapiPencereLedGoruntu, SelectKapiPencereLedGoruntu, LedLook, "KapiPencereLedGoruntuID", "KapiPencereLedGoruntu", KapiPencereLedGoruntuCam, 94, 81, "RMHB", "door-window LED animation look") \
  X(89, kaputYanSiyah, kaputYanSiyahID, kaputYanSiyah, KaputYanSiyah, SelectKaputYanSiyah, GroupToggle, "kaputYanSiyahID", "kaputYanSiyah", kaputYanSiyahCam, 84, 82, "RMHB", "black hood-side decal") \
  X(90, aracIcModifiye, aracIcModifiyeID, aracIcModifiye, Arac_Ic_Modifiye, SelectAracIcModifiye, InteriorVariant, "aracIcModifiyeID", "aracIcModifiye", aracIcModifiyeCam, 95, 1, "MHB", "interior variant") \
  X(91, koltukGoruntu, koltukOrtuGoruntuID, koltukOrtuGoruntu, KoltukOrtuGoruntu, SelectKoltukOrtuGoruntu, TextureLook, "koltukOrtuGoruntuID", "koltukOrtuGoruntu", koltukOrtuGoruntuCam, 96, 2, "RM", "front seat-cover look") \
  X(92, koltukArkaGoruntu, koltukArkaOrtuGoruntuID, koltukArkaOrtuGoruntu, KoltukArkaOrtuGoruntu, SelectArkaKoltukOrtuGoruntu, TextureLook, "koltukArkaOrtuGoruntuID", "koltukArkaOrtuGoruntu", koltukArkaOrtuGoruntuCam, 97, 3, "RM", "rear seat-cover look")

#define RAVIK_DOOR_SLOTS(D) \
  D(onSagTextureID, onSagTexture, OnSagTexture, SelectOnSagTexture, DoorTexture, "", "", onSagTextureCam, 73, 0, "", "front-right door texture") \
  D(onSolTextureID, onSolTexture, OnSolTexture, SelectOnSolTexture, DoorTexture, "", "", onSolTextureCam, 74, 0, "", "front-left door texture") \
  D(arkaSagTextureID, arkaSagTexture, ArkaSagTexture, SelectArkaSagTexture, DoorTexture, "", "", arkaSagTextureCam, 75, 0, "", "rear-right door texture") \
  D(arkaSolTextureID, arkaSolTexture, ArkaSolTexture, SelectArkaSolTexture, DoorTexture, "", "", arkaSolTextureCam, 76, 0, "", "rear-left door texture")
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

  bool Saved() const { return load > 0; }
  bool Received() const { return flags.find('R') != std::string_view::npos; }
  bool InMenu() const { return flags.find('M') != std::string_view::npos; }
  bool Highlighted() const { return flags.find('H') != std::string_view::npos; }
  bool HasShowroomButton() const { return flags.find('B') != std::string_view::npos; }
};

namespace detail {
constexpr std::string_view AnchorName(std::string_view s) { return s == "_" ? std::string_view{} : s; }
}  // namespace detail

// Every slot, in table order: the 93 kinds, then the four door textures.
inline constexpr std::array<SlotInfo, kSlotCount> kSlots = {{
#define RAVIK_SLOT_INFO(kind, kindName, field, list, record, select, mech, key, stem, anchor, msg, load, flags, what) \
  {kind, #kindName, #field, #list, #record, #select, SlotMechanism::mech, key, stem, detail::AnchorName(#anchor),     \
   msg,  load,      flags,  what},
#define RAVIK_DOOR_INFO(field, list, record, select, mech, key, stem, anchor, msg, load, flags, what) \
  {-1, "", #field, #list, #record, #select, SlotMechanism::mech, key, stem, #anchor, msg, load, flags, what},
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

}  // namespace ravik
