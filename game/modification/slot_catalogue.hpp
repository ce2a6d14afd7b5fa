// The 97 part slots of a car: one table, from which every slot's field,
// option list, Select operation, camera anchor, stored keys, menu handler,
// highlight handler, showroom button, menu group and label, and its positions in the appearance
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
//   flags         R applied by the appearance receiver
//   what          the part of the car, in plain words
//   handler       the menu's handler: H(name) takes an option index,
//                 S(next, prev) steps through the options, _ for none
//   button        the showroom camera's button handler: B(name), or _
//   group         the menu tab the slot sits under (SlotGroup)
//   label         the slot's name on its menu button
//   mark          the highlight handler that marks the option tapped in the
//                 slot's list of buttons: M(name), or _ for none
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ravik {

// Picked per row in the mechanism column and put behind SlotMechanism:: when kSlots is expanded,
// so a value misspelt in a row stops the build. Of the 97 rows, 71 use GroupToggle; the other ten
// values share the remaining 26.
enum class SlotMechanism : uint8_t {
  // The ordinary case. It occurs in every tab but Driver, whose seven slots use the two Wardrobe
  // values instead.
  GroupToggle,
  // Used by kind 40 (jant) alone, whose row covers the brake calipers and discs along with the
  // rims. A switch that handles GroupToggle but forgets this value would leave out the wheels.
  GroupToggleWheels,
  // Used by kinds 31, 35, 58, 91 and 92. These are the rows with an S(next, prev) handler: the
  // player steps through the options instead of tapping one in a list, so they have neither a
  // highlight handler nor a showroom button, and code that walks them must expect both to be
  // empty.
  TextureLook,
  // Used by kinds 84 to 88, the looks of the LED parts 79 to 83. A look sits five after its part
  // in kind, message and load alike: PanjurLed is 79, 85 and 72, and PanjurLedGoruntu is 84, 90
  // and 77. The LED part is therefore reached first at load time. Unlike TextureLook, these take
  // an option index and have a highlight handler.
  LedLook,
  // Used by kinds 41, 42, 46 and 47: glasses, hat, eye colour and skin tone. Together with the
  // three WardrobeTexture kinds they fill the Driver tab and take the last seven load positions,
  // 85 to 91.
  WardrobeGroup,
  // Used by kinds 43 to 45: clothes, trousers and shoes. The clothes come before the glasses in
  // both orders (message 43 against 44, load 85 against 86) although their kind is the higher one,
  // so the order of the kinds cannot stand in for either position.
  WardrobeTexture,
  // Used by the four rows of RAVIK_DOOR_SLOTS and by no numbered kind.
  DoorTexture,
  // Used by kind 70 alone: one selection covers both the outer and the inner seat texture.
  SeatTextures,
  // Used by kind 71 alone: one selection stands for the dashboard texture and for the gauge,
  // interior-light and LED colours that go with it.
  DashboardLook,
  // Used by kind 59 alone, whose stickers appear asynchronously. The row has load 0 and no R flag,
  // so the slot is absent from SlotsByLoad() and Received() is false, although it has stored keys
  // and message position 60.
  SpawnedStickers,
  // Used by kind 90 alone. It holds load position 1, so a walk over SlotsByLoad() meets the
  // interior variant before any other part. It has message position 95 but no R flag.
  InteriorVariant,
};

// The menu tabs, in the order they are shown.
enum class SlotGroup : uint8_t { Front, Side, Rear, Glass, Cabin, Lights, Driver };
// Sizes the arrays in GroupLabel and GroupId, which are indexed by the enumerator's value. A new
// tab needs this count raised and an entry added to both arrays: with the count raised alone, the
// new tab's name would be an empty view, and with an extra entry alone the build fails.
inline constexpr int kSlotGroupCount = 7;

// clang-format off
#define RAVIK_PART_SLOTS(X) \
  X(0, onTampon, onTamponID, onTampon, OnTampon, SelectOnTampon, GroupToggle, "onTamponID", "onTampon", onTamponCam, 1, 4, "R", "front bumper", H(onTampon), B(OnBumperButtonClick), Front, "Ön tampon", M(SetonTampon)) \
  X(1, karlik, karlikID, karlik, Karlik, SelectKarlik, GroupToggle, "karlikID", "karlik", karlikCam, 2, 8, "R", "front bumper lip (splitter)", H(karlik), B(OnTamponKarlikButtonClick), Front, "Ön tampon lipi", M(Setkarlik)) \
  X(2, panjur, PanjurID, panjur, Panjur, SelectPanjur, GroupToggle, "panjurID", "panjur", panjurCam, 3, 9, "R", "grille", H(panjur), B(_PanjurButtonClick), Front, "Panjur", M(Setpanjur)) \
  X(3, far, FarID, far, Far, SelectFar, GroupToggle, "farID", "far", farCam, 4, 10, "R", "headlights", H(far), B(_FarButtonClick), Lights, "Farlar", M(Setfar)) \
  X(4, stop, StopID, stop, Stop, SelectStop, GroupToggle, "stopID", "stop", stopCam, 5, 11, "R", "tail lights", H(stop), B(YY_StopButtonClick), Lights, "Stoplar", M(Setstop)) \
  X(5, kaput, KaputID, kaput, Kaput, SelectKaput, GroupToggle, "kaputID", "kaput", kaputCam, 6, 12, "R", "hood", H(kaput), B(EE_KaputButtonClick), Front, "Kaput", M(Setkaput)) \
  X(6, sanruf, SanrufID, sanruf, Sanruf, SelectSanruf, GroupToggle, "sanrufID", "sanruf", sanrufCam, 7, 13, "R", "sunroof", H(sanruf), B(EE_SanrufButtonClick), Glass, "Sunroof", M(Setsanruf)) \
  X(7, koltukYastik, KoltukYastikID, koltukYastik, KoltukYastik, SelectKoltukYastik, GroupToggle, "koltukYastikID", "koltukYastik", koltukYastikCam, 8, 14, "R", "seat cushions", H(koltukYastik), B(WW_OnKoltukYastikButtonClick), Cabin, "Koltuk yastıkları", M(SetkoltukYastik)) \
  X(8, onTamponSis, OnTamponSisID, onTamponSis, OnTamponSis, SelectOnTamponSis, GroupToggle, "onTamponSisID", "onTamponSis", onTamponSisCam, 9, 15, "R", "front-bumper fog lamps", H(onTamponSis), B(OnTamponSisButtonClick), Lights, "Ön sis farları", M(SetonTamponSis)) \
  X(9, farSilecek, FarSilecekID, farSilecek, FarSilecek, SelectFarSilecek, GroupToggle, "farSilecekID", "farSilecek", farSilecekCam, 10, 16, "R", "headlight wipers", H(farSilecek), B(_FarSilecekButtonClick), Lights, "Far silecekleri", M(SetfarSilecek)) \
  X(10, ayna, AynaID, ayna, Ayna, SelectAyna, GroupToggle, "aynaID", "ayna", aynaCam, 11, 17, "R", "side mirrors", H(ayna), B(EE_AynaButtonClick), Side, "Yan aynalar", M(Setayna)) \
  X(11, egzoz, EgzozID, egzoz, Egzoz, SelectEgzoz, GroupToggle, "egzozID", "egzoz", egzozCam, 12, 18, "R", "exhaust", H(egzoz), B(YY_EgzozButtonClick), Rear, "Egzoz", M(Setegzoz)) \
  X(12, yanEgzoz, YanEgzozID, yanEgzoz, YanEgzoz, SelectYanEgzoz, GroupToggle, "yanEgzozID", "yanEgzoz", yanEgzozCam, 13, 19, "R", "side exhaust", H(yanEgzoz), B(EE_YanEgzozButtonClick), Side, "Yan egzoz", M(SetyanEgzoz)) \
  X(13, arkaTamponSis, ArkaTamponSisID, arkaTamponSis, ArkaTamponSis, SelectArkaTamponSis, GroupToggle, "arkaTamponSisID", "arkaTamponSis", arkaTamponSisCam, 14, 20, "R", "rear-bumper fog lamps", H(arkaTamponSis), _, Lights, "Arka sis lambaları", M(SetarkaTamponSis)) \
  X(14, spoiler, SpoilerID, spoiler, Spoiler, SelectSpoiler, GroupToggle, "spoilerID", "spoiler", spoilerCam, 15, 21, "R", "spoiler", H(spoiler), B(EE_SpoilerButtonClick), Rear, "Spoyler", M(Setspoiler)) \
  X(15, arkaAnten, ArkaAntenID, arkaAnten, ArkaAnten, SelectArkaAnten, GroupToggle, "arkaAntenID", "arkaAnten", arkaAntenCam, 16, 22, "R", "rear antenna", H(arkaAnten), B(YY_ArkaAntenButtonClick), Rear, "Arka anten", M(SetarkaAnten)) \
  X(16, arkaTampon, ArkaTamponID, arkaTampon, ArkaTampon, SelectArkaTampon, GroupToggle, "arkaTamponID", "arkaTampon", arkaTamponCam, 17, 23, "R", "rear bumper", H(arkaTampon), B(YY_ArkaTamponButtonClick), Rear, "Arka tampon", M(SetarkaTampon)) \
  X(17, arkaTamponAltSus, ArkaTamponAltSusID, arkaTamponAltSus, ArkaTamponAltSus, SelectArkaTamponAltSus, GroupToggle, "arkaTamponAltSusID", "arkaTamponAltSus", arkaTamponAltSusCam, 18, 24, "R", "rear-bumper lower trim", H(arkaTamponAltSus), B(YY_ArkaTamponRavikButtonClick), Rear, "Arka tampon alt süsü", M(SetarkaTamponAltSus)) \
  X(18, tekerCamurlugu, TekerCamurluguID, tekerCamurlugu, TekerCamurlugu, SelectTekerCamurlugu, GroupToggle, "tekerCamurluguID", "tekerCamurlugu", tekerCamurluguCam, 19, 25, "R", "mud flaps", H(tekerCamurlugu), B(YY_TekerCamurluguButtonClick), Side, "Çamurluklar", M(SettekerCamurlugu)) \
  X(19, stopIzgara, StopIzgaraID, stopIzgara, StopIzgara, SelectStopIzgara, GroupToggle, "stopIzgaraID", "stopIzgara", stopIzgaraCam, 20, 26, "R", "tail-light grilles", H(stopIzgara), B(YY_StopIzgaraButtonClick), Rear, "Stop ızgaraları", M(SetstopIzgara)) \
  X(20, arkaTamponSus, ArkaTamponSusID, arkaTamponSus, ArkaTamponSus, SelectArkaTamponSus, GroupToggle, "arkaTamponSusID", "arkaTamponSus", arkaTamponSusCam, 21, 27, "R", "rear-bumper trim", H(arkaTamponSus), B(YY_ArkaTamponSusButtonClick), Rear, "Arka tampon süsü", M(SetarkaTamponSus)) \
  X(21, arkaKapiCamSus, ArkaKapiCamSusID, arkaKapiCamSus, ArkaKapiCamSus, SelectArkaKapiCamSus, GroupToggle, "arkaKapiCamSusID", "arkaKapiCamSus", arkaKapiCamSusCam, 22, 28, "R", "rear-door glass trim", H(arkaKapiCamSus), _, Glass, "Arka kapı cam süsü", M(SetarkaKapiCamSus)) \
  X(22, arkaKapiCam, ArkaKapiCamID, arkaKapiCam, ArkaKapiCam, SelectArkaKapiCam, GroupToggle, "arkaKapiCamID", "arkaKapiCam", arkaKapiCamCam, 23, 6, "R", "rear-door glass", H(arkaKapiCam), B(EE_ArkaKapiCamButtonClick), Glass, "Arka kapı camı", M(SetarkaKapiCam)) \
  X(23, bagajHoparlor, BagajHoparlorID, bagajHoparlor, BagajHoparlor, SelectBagajHoparlor, GroupToggle, "bagajHoparlorID", "bagajHoparlor", bagajHoparlorCam, 24, 84, "R", "boot speakers", H(bagajHoparlor), B(CC_BagajHoparlor), Cabin, "Bagaj hoparlörü", M(SetbagajHoparlor)) \
  X(24, arkaIcHoparlor, ArkaIcHoparlorID, arkaIcHoparlor, ArkaIcHoparlor, SelectArkaIcHoparlor, GroupToggle, "arkaIcHoparlorID", "arkaIcHoparlor", arkaIcHoparlorCam, 25, 29, "R", "rear interior speakers", H(arkaIcHoparlor), B(EE_ArkaIcHoparlorButtonClick), Cabin, "Arka iç hoparlör", M(SetarkaIcHoparlor)) \
  X(25, onKapiHoparlor, OnKapiHoparlorID, onKapiHoparlor, OnKapiHoparlor, SelectOnKapiHoparlor, GroupToggle, "onKapiHoparlorID", "onKapiHoparlor", onKapiHoparlorCam, 26, 30, "R", "front-door speakers", H(onKapiHoparlor), B(YY_OnKapiHoparlorButtonClick), Cabin, "Ön kapı hoparlörü", M(SetonKapiHoparlor)) \
  X(26, vites, VitesID, vites, Vites, SelectVites, GroupToggle, "vitesID", "vites", vitesCam, 27, 31, "R", "gear knob", H(vites), B(WW_VitesButtonClick), Cabin, "Vites topuzu", M(Setvites)) \
  X(27, onkoltukOrtu, OnkoltukOrtuID, onKoltukOrtu, OnKoltukOrtu, SelectOnkoltukOrtu, GroupToggle, "onkoltukOrtuID", "onkoltukOrtu", onkoltukOrtuCam, 28, 32, "R", "front seat covers", H(onkoltukOrtu), B(WW_OnKoltukOrtuButtonClick), Cabin, "Ön koltuk kılıfı", M(SetonkoltukOrtu)) \
  X(28, arkaKoltukOrtu, ArkaKoltukOrtuID, arkaKoltukOrtu, ArkaKoltukOrtu, SelectArkaKoltukOrtu, GroupToggle, "arkaKoltukOrtuID", "arkaKoltukOrtu", arkaKoltukOrtuCam, 29, 33, "R", "rear seat covers", H(arkaKoltukOrtu), B(WW_ArkaKoltukOrtuButtonClick), Cabin, "Arka koltuk kılıfı", M(SetarkaKoltukOrtu)) \
  X(29, onKoltukSus, OnKoltukSusID, onKoltukSus, OnKoltukSus, SelectOnKoltukSus, GroupToggle, "onKoltukSusID", "onKoltukSus", onKoltukSusCam, 30, 34, "R", "front-seat ornament", H(onKoltukSus), B(WW_OnKoltukSusButtonClick), Cabin, "Ön koltuk süsü", M(SetonKoltukSus)) \
  X(30, dikizAynaSusleri, DikizAynaSusleriID, dikizAynaSusleri, DikizAynaSusleri, SelectDikizAynaSusleri, GroupToggle, "dikizAynaSusleriID", "dikizAynaSusleri", dikizAynaSusleriCam, 31, 35, "R", "rear-view mirror ornaments", H(dikizAynaSusleri), B(WW_DikizAynaSuslerButtonClick), Cabin, "Dikiz aynası süsü", M(SetdikizAynaSusleri)) \
  X(31, dikizAynaSusleriGoruntu, DikizAynaSusleriGoruntuID, dikizAynaSusleriGoruntu, DikizAynaSusleriGoruntu, SelectDikizAynaSusleriGoruntu, TextureLook, "dikizAynaSusleriGoruntuID", "dikizAynaSusleriGoruntu", dikizAynaSusleriGoruntuCam, 32, 36, "R", "rear-view mirror ornament look", S(NextDikizGoruntu, PrevDikizGoruntu), _, Cabin, "Dikiz süsü görünüşü", _) \
  X(32, direksiyon, DireksiyonID, direksiyon, Direksiyon, SelectDireksiyon, GroupToggle, "direksiyonID", "direksiyon", direksiyonCam, 34, 61, "R", "steering wheel", H(direksiyon), B(YY_DireksiyonButtonClick), Cabin, "Direksiyon", M(Setdireksiyon)) \
  X(33, direksiyonArkaSus, DireksiyonArkaSusID, direksiyonArkaSus, DireksiyonArkaSus, SelectDireksiyonArkaSus, GroupToggle, "direksiyonArkaSusID", "direksiyonArkaSus", direksiyonArkaSusCam, 35, 7, "R", "steering-wheel back ornament", H(direksiyonArkaSus), B(YY_DireksiyonBezButtonClick), Cabin, "Direksiyon arkası süsü", M(SetdireksiyonArkaSus)) \
  X(34, gogusSus, GogusSusID, gogusSus, GogusSus, SelectGogusSus, GroupToggle, "gogusSusID", "gogusSus", gogusSusCam, 36, 38, "R", "dashboard ornament", H(gogusSus), B(WW_GogusSaatSusButtonClick), Cabin, "Göğüs süsü", M(SetgogusSus)) \
  X(35, gogusSusGoruntu, GogusSusGoruntuID, gogusSusGoruntu, GogusSusGoruntu, SelectGogusSusGoruntu, TextureLook, "gogusSusGoruntuID", "gogusSusGoruntu", _, 37, 39, "R", "dashboard ornament look", S(NextGogusSusGoruntu, PrevGogusSusGoruntu), _, Cabin, "Göğüs süsü görünüşü", _) \
  X(36, gogusHali, GogusHaliID, gogusHali, GogusHali, SelectGogusHali, GroupToggle, "gogusHaliID", "gogusHali", gogusHaliCam, 38, 59, "R", "dashboard carpet", H(gogusHali), B(YY_GogusHaliButtonClick), Cabin, "Göğüs halısı", M(SetgogusHali)) \
  X(37, yanCamSaatSus, YanCamSaatSusID, yanCamSaatSus, YanCamSaatSus, SelectYanCamSaatSus, GroupToggle, "yanCamSaatSusID", "yanCamSaatSus", yanCamSaatSusCam, 39, 40, "R", "side-window clock ornament", H(yanCamSaatSus), B(WW_GogusYanSaatButtonClick), Cabin, "Yan cam saat süsü", M(SetyanCamSaatSus)) \
  X(38, onCamSus, OnCamSusID, onCamSus, OnCamSus, SelectOnCamSus, GroupToggle, "onCamSusID", "onCamSus", onCamSusCam, 40, 58, "R", "windscreen ornament", H(onCamSus), B(EE_OnCamSusButtonClick), Cabin, "Ön cam süsü", M(SetonCamSus)) \
  X(39, ustGuneslik, UstGuneslikID, ustGuneslik, UstGuneslik, SelectUstGuneslik, GroupToggle, "ustGuneslikID", "ustGuneslik", ustGuneslikCam, 41, 41, "R", "sun visors", H(ustGuneslik), B(WW_UstGuneslikButtonClick), Cabin, "Güneşlikler", M(SetustGuneslik)) \
  X(40, jant, JantID, jant, Jant, SelectJant, GroupToggleWheels, "jantID", "jant", jantCam, 42, 5, "R", "rims (with brake calipers and discs)", H(jant), B(EE_JantButtonClick), Side, "Jantlar", M(Setjant)) \
  X(41, KarakterGozluk, KarakterGozlukID, karakterGozluk, KarakterGozluk, SelectKarakterGozluk, WardrobeGroup, "KarakterGozlukID", "KarakterGozluk", karakterGozlukCam, 44, 86, "R", "driver's glasses", H(SelectKarakterGozluk), B(YY_KarakterGozluk), Driver, "Sürücü gözlüğü", M(SetkarakterGozluk)) \
  X(42, KarakterSapka, KarakterSapkaID, karakterSapka, KarakterSapka, SelectKarakterSapka, WardrobeGroup, "KarakterSapkaID", "KarakterSapka", karakterSapkaCam, 45, 87, "R", "driver's hat", H(SelectKarakterSapka), B(YY_KarakterSapka), Driver, "Sürücü şapkası", M(SetkarakterSapka)) \
  X(43, KarakterElbise, KarakterElbiseID, karakterElbise, KarakterElbise, SelectKarakterElbise, WardrobeTexture, "KarakterElbiseID", "KarakterElbise", karakterElbiseCam, 43, 85, "R", "driver's clothes", H(SelectKarakterElbise), B(YY_KarakterElbise), Driver, "Sürücü kıyafeti", M(SetkarakterElbise)) \
  X(44, KarakterPantalon, KarakterPantalonID, karakterPantalon, KarakterPantalon, SelectKarakterPantalon, WardrobeTexture, "KarakterPantalonID", "KarakterPantalon", karakterPantalonCam, 46, 88, "R", "driver's trousers", H(SelectKarakterPantalon), B(YY_KarakterPantalon), Driver, "Sürücü pantolonu", M(SetKarakterPantalon)) \
  X(45, KarakterAyakkabi, KarakterAyakkabiID, karakterAyakkabi, KarakterAyakkabi, SelectKarakterAyakkabi, WardrobeTexture, "KarakterAyakkabiID", "KarakterAyakkabi", karakterAyakkabiCam, 47, 89, "R", "driver's shoes", H(SelectKarakterAyakkabi), B(YY_KarakterAyakkabi), Driver, "Sürücü ayakkabısı", M(SetKarakterAyakkabi)) \
  X(46, KarakterGoz, KarakterGozID, karakterGoz, KarakterGoz, SelectKarakterGoz, WardrobeGroup, "KarakterGozID", "KarakterGoz", karakterGozCam, 48, 90, "R", "driver's eye colour", H(SelectKarakterGoz), B(YY_KarakterGoz), Driver, "Sürücü göz rengi", M(SetkarakterGoz)) \
  X(47, KarakterTen, KarakterTenID, karakterTen, KarakterTen, SelectKarakterTen, WardrobeGroup, "KarakterTenID", "KarakterTen", karakterTenCam, 49, 91, "R", "driver's skin tone", H(SelectKarakterTen), B(YY_KarakterTen), Driver, "Sürücü ten rengi", M(SetkarakterTen)) \
  X(48, arkaTamponKarlik, arkaTamponKarlikID, arkaTamponKarlik, ArkaTamponKarlik, SelectArkaTamponKarlik, GroupToggle, "arkaTamponKarlikID", "arkaTamponKarlik", arkaTamponKarlikCam, 50, 42, "R", "rear-bumper lip (diffuser)", H(SelectArkaTamponKarlik), B(YY_ArkaTamponKarlikButtonClick), Rear, "Arka tampon difüzörü", M(SetarkaTamponKarlik)) \
  X(49, arkaTamponEkIsik, arkaTamponEkIsikID, arkaTamponEkIsik, ArkaTamponEkIsik, SelectArkaTamponEkIsik, GroupToggle, "arkaTamponEkIsikID", "arkaTamponEkIsik", arkaTamponEkIsikCam, 51, 83, "R", "rear-bumper extra light", H(SelectArkaTamponEkIsik), B(YY_ArkaTamponEkIsikButtonClick), Lights, "Arka tampon ek lambası", M(SetarkaTamponEkIsik)) \
  X(50, arkaStopRavikIsik, arkaStopRavikIsikID, arkaStopRavikIsik, ArkaStopRavikIsik, SelectArkaStopRavikIsik, GroupToggle, "arkaStopRavikIsikID", "arkaStopRavikIsik", arkaStopRavikIsikCam, 52, 0, "", "tail-light sticker light", H(SelectArkaStopRavikIsik), B(YY_ArkaTamponRavikIsikButtonClick), Lights, "Stop çıkartma ışığı", M(SetarkaSopRavikIsik)) \
  X(51, onTamponRavik, onTamponRavikID, onTamponRavik, OnTamponRavik, SelectOnTamponRavik, GroupToggle, "onTamponRavikID", "onTamponRavik", onTamponRavikCam, 53, 43, "R", "front-bumper sticker", H(SelectOnTamponRavik), B(OnTamponRavikSusButtonClick), Front, "Ön tampon çıkartması", M(SetonTamponRavik)) \
  X(52, onTamponEkSus, onTamponEkSusID, onTamponEkSus, OnTamponEkSus, SelectOnTamponEkSus, GroupToggle, "onTamponEkSusID", "onTamponEkSus", onTamponEkSusCam, 54, 44, "R", "front-bumper extra ornament", H(SelectOnTamponEkSus), B(OnTamponSusButtonClick), Front, "Ön tampon ek süsü", M(SetonTamponEkSus)) \
  X(53, panjurIsik, panjurIsikID, panjurIsik, PanjurIsik, SelectPanjurIsik, GroupToggle, "panjurIsikID", "panjurIsik", panjurIsikCam, 55, 45, "R", "grille light", H(SelectPanjurIsik), B(_PanjurIsikButtonClick), Lights, "Panjur ışığı", M(SetpanjurIsik)) \
  X(54, onTamponBayrak, onTamponBayrakID, onTamponBayrak, OnTamponBayrak, SelectOnTamponBayrak, GroupToggle, "onTamponBayrakID", "onTamponBayrak", onTamponBayrakCam, 56, 46, "R", "front-bumper flag", H(SelectOnTamponBayrak), B(OnTamponBayrakButtonClick), Front, "Ön tampon bayrağı", M(SetonTamponBayrak)) \
  X(55, gogusLaptop, gogusLaptopID, gogusLaptop, GogusLaptop, SelectGogusLaptop, GroupToggle, "gogusLaptopID", "gogusLaptop", gogusLaptopCam, 57, 47, "R", "dashboard laptop", H(SelectGogusLaptop), B(YY_GogusBezButtonClick), Cabin, "Göğüs laptopu", M(SetgogusLaptop)) \
  X(56, pasatGogus, pasatGogusID, pasatGogus, PasatGogus, SelectPasatGogus, GroupToggle, "pasatGogusID", "pasatGogus", pasatGogusCam, 58, 48, "R", "dashboard console variant", H(SelectPasatGogus), B(WW_PasatGogusConsolButtonClick), Cabin, "Göğüs konsolu çeşidi", M(SetpasatGogus)) \
  X(57, ekDikizAyna, ekDikizAynaID, ekDikizAyna, EkDikizAyna, SelectEkDikizAyna, GroupToggle, "ekDikizAynaID", "ekDikizAyna", ekDikizAynaCam, 59, 49, "R", "extra rear-view mirror", H(SelectEkDikizAyna), B(WW_EkDikizAynaButtonClick), Cabin, "Ek dikiz aynası", M(SetekDikizAyna)) \
  X(58, ekDikizAynaGoruntu, EkDikizAynaSusleriGoruntuID, ekdikizAynaSusleriGoruntu, EkDikizAynaSusleriGoruntu, SelectEkDikizAynaSusleriGoruntu, TextureLook, "ekDikizAynaSusleriGoruntuID", "ekDikizAynaSusleriGoruntu", ekdikizAynaSusleriGoruntuCam, 33, 37, "R", "extra rear-view mirror ornament look", S(NextEkDikizGoruntu, PrevEkDikizGoruntu), _, Cabin, "Ek dikiz süsü görünüşü", _) \
  X(59, arkaKapiCamRavik, arkaKapiCamRavikID, arkaKapiCamRavik, ArkaKapiCamRavik, SelectArkaKapiCamRavik, SpawnedStickers, "arkaKapiCamRavikID", "arkaKapiCamRavik", arkaKapiCamRavikCam, 60, 0, "", "rear-door-glass stickers (spawned asynchronously)", H(SelectArkaKapiCamRavik), B(EE_ArkaCamRavikButtonClick), Glass, "Arka kapı cam çıkartmaları", M(SetarkaKapiCamRavik)) \
  X(60, paspas, paspasID, paspas, Paspas, SelectPaspas, GroupToggle, "paspasID", "paspas", paspasCam, 61, 64, "R", "floor mats", H(SelectPaspas), B(CC_PaspasButtonClick), Cabin, "Paspaslar", M(Setpaspas)) \
  X(61, gogusPusula, gogusPusulaID, gogusPusula, GogusPusula, SelectGogusPusula, GroupToggle, "gogusPusulaID", "gogusPusula", gogusPusulaCam, 62, 50, "R", "dashboard compass", H(SelectGogusPusula), B(YY_GogusPusulaButtonClick), Cabin, "Göğüs pusulası", M(SetgogusPusula)) \
  X(62, panjurRavik, panjurRavikID, panjurRavik, PanjurRavik, SelectPanjurRavik, GroupToggle, "panjurRavikID", "panjurRavik", panjurRavikCam, 63, 56, "R", "grille sticker", H(SelectPanjurRavik), B(_PanjurRavikButtonClick), Front, "Panjur çıkartması", M(SetpanjurRavik)) \
  X(63, stopRavik, stopRavikID, stopRavik, StopRavik, SelectStopRavik, GroupToggle, "stopRavikID", "stopRavik", stopRavikCam, 64, 51, "R", "tail-light sticker", H(SelectStopRavik), B(YY_StopRavikButtonClick), Rear, "Stop çıkartması", M(SetstopRavik)) \
  X(64, onPlaka, onPlakaID, onPlaka, OnPlaka, SelectOnPlaka, GroupToggle, "onPlakaID", "onPlaka", onPlakaCam, 65, 52, "R", "front plate", H(SelectOnPlaka), B(OnPlakaButtonClick), Front, "Ön plaka", M(SetonPlaka)) \
  X(65, arkaPlaka, arkaPlakaID, arkaPlaka, ArkaPlaka, SelectArkaPlaka, GroupToggle, "arkaPlakaID", "arkaPlaka", arkaPlakaCam, 66, 53, "R", "rear plate", H(SelectArkaPlaka), B(YY_ArkaTamponPlakaButtonClick), Rear, "Arka plaka", M(SetarkaPlaka)) \
  X(66, gogusConsol, gogusConsolID, gogusConsol, GogusConsol, SelectGogusConsol, GroupToggle, "gogusConsolID", "gogusConsol", gogusConsolCam, 67, 54, "R", "dashboard console", H(SelectGogusConsol), B(YY_GogusConsolButtonClick), Cabin, "Göğüs konsolu", M(SetgogusConsol)) \
  X(67, arkaCamPerde, arkaCamPerdeID, arkaCamPerde, ArkaCamPerde, SelectArkaCamPerde, GroupToggle, "arkaCamPerdeID", "arkaCamPerde", arkaCamPerdeCam, 68, 55, "R", "rear-window curtain", H(SelectArkaCamPerde), B(EE_ArkaCamPerdeButtonClick), Glass, "Arka cam perdesi", M(SetarkaCamPerde)) \
  X(68, yanCita, kapiCitaID, kapiCita, KapiCita, SelectKapiCita, GroupToggle, "kapiCitaID", "yanCita", kapiCitaCam, 69, 57, "R", "door trim strips", H(YanCita), B(EE_YanCitaButtonClick), Side, "Kapı çıtaları", M(SetyanCita)) \
  X(69, OnTamponSisFar, onTamponSisFarID, onTamponSisFar, OnTamponSisFar, SelectOnTamponSisFar, GroupToggle, "onTamponSisFarID", "onTamponSisFar", onTamponSisFarCam, 70, 60, "R", "front-bumper fog headlights", H(OnTamponSisFar), B(OnTamponSisFarButtonClick), Lights, "Ön tampon sis farları", M(SetonTamponSisFar)) \
  X(70, KoltukGogusTexture, koltukGogusTextureID, koltukTexture, KoltukTexture, SelectKoltukGogusTexture, SeatTextures, "koltukGogusTextureID", "koltukGogusTexture", koltukGogusTextureCam, 71, 62, "R", "seat textures (outer and inner)", H(KoltukGogusTexture), B(CC_KoltukTextureButtonClick), Cabin, "Koltuk kaplaması", M(SetkoltukGogusTexture)) \
  X(71, GogusTexture, gogusTextureID, gogusTexture, GogusTexture, SelectGogusTexture, DashboardLook, "GogusTextureID", "GogusTexture", gogusTextureCam, 72, 63, "R", "dashboard texture with gauge, interior-light and LED colours", H(GogusTexture), B(CC_GogusTextureButtonClick), Cabin, "Göğüs kaplaması ve renkleri", M(SetGogusTexture)) \
  X(72, OnCamRavik, OnCamRavikID, onCamRavik, OnCamRavik, SelectOnCamRavik, GroupToggle, "onCamRavikID", "onCamRavik", onCamRavikCam, 77, 70, "R", "windscreen sticker", H(OnCamRavik), B(CC_OnCamRavikButtonClick), Glass, "Ön cam çıkartması", M(SetonCamRavik)) \
  X(73, OnCamPlaka, OnCamPlakaID, onCamPlaka, OnCamPlaka, SelectOnCamPlaka, GroupToggle, "onCamPlakaID", "onCamPlaka", onCamPlakaCam, 78, 71, "R", "windscreen plate", H(OnCamPlaka), B(CC_OnCamPlakaButtonClick), Glass, "Ön cam plakası", M(SetonCamPlaka)) \
  X(74, onCamStickerUst, OnCamStickerUstID, onCamStickerUst, OnCamStickerUst, SelectOnCamStickerUst, GroupToggle, "onCamStickerUstID", "onCamStickerUst", onCamStickerUstCam, 79, 65, "R", "windscreen sticker, top", H(OnCamStickerUst), B(CC_OnCamStickerUstButtonClick), Glass, "Ön cam çıkartması, üst", M(SetonCamStickerUst)) \
  X(75, onCamStickerOrta, OnCamStickerOrtaID, onCamStickerOrta, OnCamStickerOrta, SelectOnCamStickerOrta, GroupToggle, "onCamStickerOrtaID", "onCamStickerOrta", onCamStickerOrtaCam, 80, 66, "R", "windscreen sticker, middle", H(OnCamStickerOrta), B(CC_OnCamStickerOrtaButtonClick), Glass, "Ön cam çıkartması, orta", M(SetonCamStickerOrta)) \
  X(76, onCamStickerAlt, OnCamStickerAltID, onCamStickerAlt, OnCamStickerAlt, SelectOnCamStickerAlt, GroupToggle, "onCamStickerAltID", "onCamStickerAlt", onCamStickerAltCam, 81, 67, "R", "windscreen sticker, bottom", H(OnCamStickerAlt), B(CC_OnCamStickerAltButtonClick), Glass, "Ön cam çıkartması, alt", M(SetonCamStickerAlt)) \
  X(77, yanCamSticker, YanCamStickerID, yanCamSticker, YanCamSticker, SelectYanCamSticker, GroupToggle, "yanCamStickerID", "yanCamSticker", yanCamStickerCam, 82, 68, "R", "side-window sticker", H(YanCamSticker), B(CC_YanCamStickerButtonClick), Glass, "Yan cam çıkartması", M(SetyanCamSticker)) \
  X(78, arkaCamSticker, ArkaCamStickerID, arkaCamSticker, ArkaCamSticker, SelectArkaCamSticker, GroupToggle, "arkaCamStickerID", "arkaCamSticker", arkaCamStickerCam, 83, 69, "R", "rear-window sticker", H(ArkaCamSticker), B(CC_ArkaCamStickerButtonClick), Glass, "Arka cam çıkartması", M(SetarkaCamSticker)) \
  X(79, PanjurLed, panjurLedID, panjurLed, PanjurLed, SelectPanjurLed, GroupToggle, "PanjurLedID", "PanjurLed", PanjurLedCam, 85, 72, "R", "grille LEDs", H(AA_PanjurLed), B(CC_PanjurLed), Lights, "Panjur LED'leri", M(SetPanjurLed)) \
  X(80, OnTamponLed, onTamponLedID, onTamponLed, OnTamponLed, SelectOnTamponLed, GroupToggle, "OnTamponLedIDs", "OnTamponLed", OnTamponLedCam, 86, 73, "R", "front-bumper LEDs", H(AA_OnTamponLed), B(CC_OnTamponLed), Lights, "Ön tampon LED'leri", M(SetOnTamponLed)) \
  X(81, OnCamLed, onCamLedID, onCamLed, OnCamLed, SelectOnCamLed, GroupToggle, "OnCamLedID", "OnCamLed", OnCamLedCam, 87, 74, "R", "windscreen LEDs", H(AA_OnCamLed), B(CC_OnCamLed), Lights, "Ön cam LED'leri", M(SetOnCamLed)) \
  X(82, KapiCitaLed, kapiCitaLedID, kapiCitaLed, KapiCitaLed, SelectKapiCitaLed, GroupToggle, "KapiCitaLedID", "KapiCitaLed", KapiCitaLedCam, 88, 75, "R", "door-strip LEDs", H(AA_KapiCitaLed), B(CC_KapiCitaLed), Lights, "Kapı çıtası LED'leri", M(SetKapiCitaLed)) \
  X(83, KapiPencereLed, kapiPencereLedID, kapiPencereLed, KapiPencereLed, SelectKapiPencereLed, GroupToggle, "KapiPencereLedID", "KapiPencereLed", KapiPencereLedCam, 89, 76, "R", "door-window LEDs", H(AA_KapiPencereLed), B(CC_KapiPencereLed), Lights, "Kapı camı LED'leri", M(SetKapiPencereLed)) \
  X(84, PanjurLedGoruntu, panjurLedGoruntuID, panjurLedGoruntu, PanjurLedGoruntu, SelectPanjurLedGoruntu, LedLook, "PanjurLedGoruntuID", "PanjurLedGoruntu", PanjurLedGoruntuCam, 90, 77, "R", "grille LED animation look", H(AA_PanjurLedGoruntu), B(CC_PanjurLedGoruntu), Lights, "Panjur LED görünüşü", M(SetPanjurLedGoruntu)) \
  X(85, OnTamponLedGoruntu, onTamponLedGoruntuID, onTamponLedGoruntu, OnTamponLedGoruntu, SelectOnTamponLedGoruntu, LedLook, "OnTamponLedGoruntuID", "OnTamponLedGoruntu", OnTamponLedGoruntuCam, 91, 78, "R", "front-bumper LED animation look", H(AA_OnTamponLedGoruntu), B(CC_OnTamponLedGoruntu), Lights, "Ön tampon LED görünüşü", M(SetOnTamponLedGoruntu)) \
  X(86, OnCamLedGoruntu, onCamLedGoruntuID, onCamLedGoruntu, OnCamLedGoruntu, SelectOnCamLedGoruntu, LedLook, "OnCamLedGoruntuID", "OnCamLedGoruntu", OnCamLedGoruntuCam, 92, 79, "R", "windscreen LED animation look", H(AA_OnCamLedGoruntu), B(CC_OnCamLedGoruntu), Lights, "Ön cam LED görünüşü", M(SetOnCamLedGoruntu)) \
  X(87, KapiCitaLedGoruntu, kapiCitaLedGoruntuID, kapiCitaLedGoruntu, KapiCitaLedGoruntu, SelectKapiCitaLedGoruntu, LedLook, "KapiCitaLedGoruntuID", "KapiCitaLedGoruntu", KapiCitaLedGoruntuCam, 93, 80, "R", "door-strip LED animation look", H(AA_KapiCitaLedGoruntu), B(CC_KapiCitaLedGoruntu), Lights, "Kapı çıtası LED görünüşü", M(SetKapiCitaLedGoruntu)) \
  X(88, KapiPencereLedGoruntu, kapiPencereLedGoruntuID, kapiPencereLedGoruntu, KapiPencereLedGoruntu, SelectKapiPencereLedGoruntu, LedLook, "KapiPencereLedGoruntuID", "KapiPencereLedGoruntu", KapiPencereLedGoruntuCam, 94, 81, "R", "door-window LED animation look", H(AA_KapiPencereLedGoruntu), B(CC_KapiPencereLedGoruntu), Lights, "Kapı camı LED görünüşü", M(SetKapiPencereLedGoruntu)) \
  X(89, kaputYanSiyah, kaputYanSiyahID, kaputYanSiyah, KaputYanSiyah, SelectKaputYanSiyah, GroupToggle, "kaputYanSiyahID", "kaputYanSiyah", kaputYanSiyahCam, 84, 82, "R", "black hood-side decal", H(AA_KaputYanSiyah), B(CC_KaputYanSiyah), Front, "Kaput yanı siyah şerit", M(SetkaputYanSiyah)) \
  X(90, aracIcModifiye, aracIcModifiyeID, aracIcModifiye, Arac_Ic_Modifiye, SelectAracIcModifiye, InteriorVariant, "aracIcModifiyeID", "aracIcModifiye", aracIcModifiyeCam, 95, 1, "", "interior variant", H(aracIcModifiye), B(AAA_AracIcButtonClick), Cabin, "İç mekan", M(SetAracIcModifiye)) \
  X(91, koltukGoruntu, koltukOrtuGoruntuID, koltukOrtuGoruntu, KoltukOrtuGoruntu, SelectKoltukOrtuGoruntu, TextureLook, "koltukOrtuGoruntuID", "koltukOrtuGoruntu", koltukOrtuGoruntuCam, 96, 2, "R", "front seat-cover look", S(AA_NextKoltukOruGoruntu, AA_PrevKoltukOruGoruntu), _, Cabin, "Ön koltuk kılıfı görünüşü", _) \
  X(92, koltukArkaGoruntu, koltukArkaOrtuGoruntuID, koltukArkaOrtuGoruntu, KoltukArkaOrtuGoruntu, SelectArkaKoltukOrtuGoruntu, TextureLook, "koltukArkaOrtuGoruntuID", "koltukArkaOrtuGoruntu", koltukArkaOrtuGoruntuCam, 97, 3, "R", "rear seat-cover look", S(AA_NextKoltukArkaOruGoruntu, AA_PrevKoltukArkaOruGoruntu), _, Cabin, "Arka koltuk kılıfı görünüşü", _)

// These rows begin at the field column, so they have 17 arguments against the 19 of a part row,
// and a macro written for one list cannot be passed to the other. The doors hold message positions
// 73 to 76, between kind 71 at 72 and kind 72 at 77. Load 0, empty keys and empty flags keep them
// out of the load order and make Saved() and Received() false.
#define RAVIK_DOOR_SLOTS(D) \
  D(onSagTextureID, onSagTexture, OnSagTexture, SelectOnSagTexture, DoorTexture, "", "", onSagTextureCam, 73, 0, "", "front-right door texture", _, _, Side, "Sağ ön kapı kaplaması", _) \
  D(onSolTextureID, onSolTexture, OnSolTexture, SelectOnSolTexture, DoorTexture, "", "", onSolTextureCam, 74, 0, "", "front-left door texture", _, _, Side, "Sol ön kapı kaplaması", _) \
  D(arkaSagTextureID, arkaSagTexture, ArkaSagTexture, SelectArkaSagTexture, DoorTexture, "", "", arkaSagTextureCam, 75, 0, "", "rear-right door texture", _, _, Side, "Sağ arka kapı kaplaması", _) \
  D(arkaSolTextureID, arkaSolTexture, ArkaSolTexture, SelectArkaSolTexture, DoorTexture, "", "", arkaSolTextureCam, 76, 0, "", "rear-left door texture", _, _, Side, "Sol arka kapı kaplaması", _)
// clang-format on

// The 93 unlockable part kinds that number the shop's items.
enum class ItemType : int {
// Takes the first two columns and lets the variadic tail swallow the other 17, so a new column at
// the end of the rows needs no change here. The row of kind 40 becomes "jant = 40,".
#define RAVIK_ITEM_TYPE(kind, kindName, ...) kindName = kind,
  // The enumerators have the values written in the rows, not their position, while SlotOfKind uses
  // the kind as an index into kSlots. The two agree as long as the rows stay sorted from 0 without
  // gaps, so a new kind belongs at the end of the list with the next number. The enum is scoped,
  // which keeps short names such as far and stop out of the namespace.
  RAVIK_PART_SLOTS(RAVIK_ITEM_TYPE)
#undef RAVIK_ITEM_TYPE
};
// One past the highest kind and the upper bound in SlotOfKind. It is written by hand and does not
// follow the row list: after adding kind 93 without raising it, SlotOfKind(93) would still return
// nullptr. It is also the index in kSlots of the first door texture.
inline constexpr int kItemTypeCount = 93;
// The 93 kinds plus the 4 door textures, and also the length of the appearance message order. It
// has to grow with a new row. With too many rows for the count the build fails, but with too few
// it goes through: the spare entries are value-initialised with kind 0 and msg 0, and
// SlotsByMessage() would then compute index 0 - 1, far outside its array.
inline constexpr int kSlotCount = 97;

// One row of the table as plain data. The two macros that fill kSlots list their values by
// position, so the order of the members has to match both macros. Most members are string views,
// and swapping two of them would still compile while mixing up the columns. The views point at
// string literals, so a copy of a SlotInfo stays valid for the whole run and owns nothing.
struct SlotInfo {
  // For the numbered kinds this equals the row's index in kSlots. The value -1 is rejected by
  // SlotOfKind, so the door textures are reached through FindSlot, SlotsByMessage() or a walk over
  // the table. Check for -1 before converting to ItemType.
  int kind;  // ItemType, -1 for the door textures
  // The enumerator's spelling as text. The other names cannot be derived from it: kind 68 is
  // yanCita here, but its field is kapiCitaID and its list kapiCita.
  std::string_view kindName;
  // The key FindSlot compares, exactly and with case. Capitals vary from row to row: kind 2 has
  // the field PanjurID but the stored key panjurID, so FindSlot("PanjurID") finds the grille and
  // FindSlot("panjurID") returns nullptr.
  std::string_view field;
  // Often the field without its ID ending, but not dependably: kind 70 has the field
  // koltukGogusTextureID and the list koltukTexture. Read this column instead of cutting the
  // field.
  std::string_view list;
  // The type's name as text only. Code that needs the type itself has to expand RAVIK_PART_SLOTS
  // or RAVIK_DOOR_SLOTS, where the column is still a token.
  std::string_view record;
  // Also just a name, so nothing can be called through it. It does not always follow the list's
  // wording: kind 92 pairs the list koltukArkaOrtuGoruntu with SelectArkaKoltukOrtuGoruntu.
  std::string_view select;
  SlotMechanism mechanism;
  // Use the text exactly as written, since some keys differ from the field by more than case: kind
  // 80 has the field onTamponLedID and the key OnTamponLedIDs. Values already stored under a key
  // would no longer be found after it is renamed.
  std::string_view selectionKey;   // "" when not stored
  // Kept apart from selectionKey because dropping the ID ending does not always give the stem:
  // kind 68 has the key kapiCitaID and the stem yanCita.
  std::string_view ownershipStem;  // "" when not owned
  // Among the 97 rows, kind 35 is the one without an anchor. Test with empty() before looking up a
  // camera position by this name.
  std::string_view anchor;         // "" without a camera anchor
  // Runs through 1..97 without repeats. Up to kind 31 it is the kind plus one; then kind 58 takes
  // position 33 and kind 32 moves to 34, so later positions have to be read from here and not
  // computed. Both ends of the message must agree on these numbers, so moving one changes what the
  // other side reads.
  int msg;                         // 1-based, appearance message
  // The values above zero run through 1..91 without repeats, which SlotsByLoad() relies on when it
  // uses load - 1 as an index. Six rows have 0: kinds 50 and 59 and the four door textures.
  int load;                        // 1-based, load order; 0 when not loaded
  // A set of letters, of which R is the one in use. It is empty for kinds 50, 59 and 90 and for
  // the door textures, which leaves 90 slots marked as received.
  std::string_view flags;
  // An English description for people reading the table; the text for the player is in label.
  std::string_view what;
  // The text alone does not tell an index handler from a stepper. In this table the steppers are
  // exactly the TextureLook rows, so mechanism can be used to decide how the handler is to be
  // called.
  std::string_view handler;  // the menu handler, "" for none; for a stepper the Next one
  // Empty for eleven slots: the five steppers, kinds 13 and 21, and the four door textures. Kinds
  // 13 and 21 still have a menu handler, so a missing button does not mean the slot is missing
  // from the menu.
  std::string_view button;   // the showroom button handler, "" for none
  // Set for the door textures too, although they are not in the menu. Filtering on this member
  // alone would give nine slots for Side, where SlotsOfGroup gives five.
  SlotGroup group;
  // Turkish text for display, with letters outside ASCII. size() counts bytes, not characters, so
  // do not cut or pad a label by its length.
  std::string_view label;
  // Copy the name as it stands, because its capitals follow no single pattern: KarakterGozluk has
  // SetkarakterGozluk, while KarakterPantalon has SetKarakterPantalon.
  std::string_view mark;  // the highlight handler, "" for none

  // Decided by the load position, not by the key. Kinds 50 and 59 have a selection key but load 0,
  // so this returns false for them. It is true for exactly the 91 slots that SlotsByLoad() lists.
  bool Saved() const { return load > 0; }
  // Searches for the letter instead of comparing the whole text, so further flag letters can be
  // added to a row without changing the result.
  bool Received() const { return flags.find('R') != std::string_view::npos; }
  // True for all 93 numbered kinds and false for the four door textures. SlotsOfGroup uses it to
  // keep the doors out of the Side tab.
  bool InMenu() const { return !handler.empty(); }
  // False for the door textures and for the five stepper slots, which have no list of option
  // buttons to mark. That leaves 88 slots.
  bool Highlighted() const { return !mark.empty(); }
  // Independent of InMenu(): all 86 slots with a button are also in the menu, but seven menu slots
  // have none.
  bool HasShowroomButton() const { return !button.empty(); }
};

namespace detail {
// Anchor cells are bare names, without a wrapper like H(...), so the placeholder arrives as the
// text "_" and is turned into an empty view here; any other name passes through unchanged. It has
// to be constexpr because the initialiser of the constexpr table calls it.
constexpr std::string_view AnchorName(std::string_view s) { return s == "_" ? std::string_view{} : s; }
}  // namespace detail

// The names carried by the handler and button columns, as text.
#define RAVIK_SLOT_NAME_H(name) #name
// The row macros paste RAVIK_SLOT_NAME_ onto the first token of a cell, so S(NextDikizGoruntu,
// PrevDikizGoruntu) turns into a call of this macro and yields "NextDikizGoruntu". The parentheses
// keep the comma inside the cell from splitting it into two columns. The second name is dropped
// and is not found in kSlots; code that needs it has to expand the row list itself.
#define RAVIK_SLOT_NAME_S(next, prev) #next
// A new kind of wrapper in the handler, button or mark column needs a macro of its own here, named
// with the same prefix, or the pasted name will not resolve.
#define RAVIK_SLOT_NAME_B(name) #name
// Does the same for the mark column: M(Setjant) becomes "Setjant".
#define RAVIK_SLOT_NAME_M(name) #name
// Chosen when a cell holds the placeholder: the prefix plus "_" gives this name with two
// underscores at the end. It takes no arguments because the placeholder has no parentheses. The
// empty text is what InMenu(), Highlighted() and HasShowroomButton() test for.
#define RAVIK_SLOT_NAME__ ""

// Every slot, in table order: the 93 kinds, then the four door textures.
inline constexpr std::array<SlotInfo, kSlotCount> kSlots = {{
#define RAVIK_SLOT_INFO(kind, kindName, field, list, record, select, mech, key, stem, anchor, msg, load, flags, what, \
                        handler, button, group, label, mark)                                                   \
  {kind,  #kindName, #field, #list, #record, #select, SlotMechanism::mech, key,  stem, detail::AnchorName(#anchor), \
   msg,   load,      flags,  what,  RAVIK_SLOT_NAME_##handler, RAVIK_SLOT_NAME_##button, SlotGroup::group, label,  \
   RAVIK_SLOT_NAME_##mark},
#define RAVIK_DOOR_INFO(field, list, record, select, mech, key, stem, anchor, msg, load, flags, what, handler, button, \
                        group, label, mark)                                                                          \
  {-1,  "",  #field, #list, #record, #select, SlotMechanism::mech, key, stem, #anchor, msg, load, flags, what, \
   RAVIK_SLOT_NAME_##handler, RAVIK_SLOT_NAME_##button, SlotGroup::group, label, RAVIK_SLOT_NAME_##mark},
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
// The 91 is the 97 slots less the six with load 0. It is written out here, in the definition and
// in the array built inside it, and all three must change together when a slot joins or leaves the
// load order; a load of 92 would otherwise be written past the end. The order begins with kinds
// 90, 91, 92, 0 and 40 and ends with kind 47, so it differs from the table order. The array is
// shared and lives until the program ends.
const std::array<const SlotInfo*, 91>& SlotsByLoad();

// A menu tab's name as shown, and the name of its control.
constexpr std::string_view GroupLabel(SlotGroup g) {
  // The entries must stand in the order of SlotGroup, since nothing ties a text to its enumerator
  // and a swapped pair would compile. SlotGroup::Glass has the value 3 and gives "Cam".
  constexpr std::string_view kLabels[kSlotGroupCount] = {"Ön", "Yan", "Arka", "Cam", "Kabin", "Işıklar", "Sürücü"};
  // There is no range check, so g must be one of the seven enumerators; a number cast to SlotGroup
  // has to be checked against kSlotGroupCount first. The array is local, but the view is returned
  // by value and points at a literal, so it stays valid after the return.
  return kLabels[static_cast<int>(g)];
}
// Returns an ASCII name that matches the enumerator's spelling and does not depend on the
// displayed language. Use it to find a control, and GroupLabel for text on screen: for
// SlotGroup::Lights the two give "Lights" and "Işıklar".
constexpr std::string_view GroupId(SlotGroup g) {
  // Follows the same order as SlotGroup and kLabels. Reordering the tabs means changing all three
  // together, or a tab would show one name and address another tab's control.
  constexpr std::string_view kIds[kSlotGroupCount] = {"Front", "Side", "Rear", "Glass", "Cabin", "Lights", "Driver"};
  // The same precondition as in GroupLabel holds: values outside 0..6 would read past the array.
  return kIds[static_cast<int>(g)];
}
// The slots of a tab that have a menu handler, in table order.
std::vector<const SlotInfo*> SlotsOfGroup(SlotGroup g);

}  // namespace ravik
