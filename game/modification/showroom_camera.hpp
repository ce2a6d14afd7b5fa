// NewRavik_Online_ShowromCam: the garage's showroom camera. It orbits the
// car (drag to turn it, automatic rotation on request), and flies to a
// part's camera anchor when that part's menu button is pressed, then back.
//
//   cam->target = carObject;
//   cam->OnBumperButtonClick();   // looks at the front bumper's anchor
//   cam->ReturnToDefault();
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class Object;

// The part buttons: handler name, then the slot model's camera anchor.
// clang-format off
#define RAVIK_SHOWROOM_BUTTONS(B) \
  B(AAA_AracIcButtonClick, aracIcModifiyeCam) \
  B(OnBumperButtonClick, onTamponCam) \
  B(OnTamponSisFarButtonClick, onTamponSisFarCam) \
  B(OnTamponSisButtonClick, onTamponSisCam) \
  B(OnTamponSusButtonClick, onTamponEkSusCam) \
  B(OnTamponRavikSusButtonClick, onTamponRavikCam) \
  B(OnTamponBayrakButtonClick, onTamponBayrakCam) \
  B(OnPlakaButtonClick, onPlakaCam) \
  B(OnTamponKarlikButtonClick, karlikCam) \
  B(_PanjurButtonClick, panjurCam) \
  B(_PanjurRavikButtonClick, panjurRavikCam) \
  B(_PanjurIsikButtonClick, panjurIsikCam) \
  B(_FarButtonClick, farCam) \
  B(_FarSilecekButtonClick, farSilecekCam) \
  B(EE_KaputButtonClick, kaputCam) \
  B(EE_SanrufButtonClick, sanrufCam) \
  B(EE_ArkaIcHoparlorButtonClick, arkaIcHoparlorCam) \
  B(EE_OnCamSusButtonClick, onCamSusCam) \
  B(EE_AynaButtonClick, aynaCam) \
  B(EE_JantButtonClick, jantCam) \
  B(EE_YanCitaButtonClick, kapiCitaCam) \
  B(EE_YanEgzozButtonClick, yanEgzozCam) \
  B(EE_ArkaKapiCamButtonClick, arkaKapiCamCam) \
  B(EE_ArkaCamPerdeButtonClick, arkaCamPerdeCam) \
  B(EE_ArkaCamRavikButtonClick, arkaKapiCamRavikCam) \
  B(EE_SpoilerButtonClick, spoilerCam) \
  B(YY_ArkaAntenButtonClick, arkaAntenCam) \
  B(YY_ArkaTamponButtonClick, arkaTamponCam) \
  B(YY_ArkaTamponKarlikButtonClick, arkaTamponKarlikCam) \
  B(YY_ArkaTamponSusButtonClick, arkaTamponSusCam) \
  B(YY_ArkaTamponEkIsikButtonClick, arkaTamponEkIsikCam) \
  B(YY_ArkaTamponRavikIsikButtonClick, arkaStopRavikIsikCam) \
  B(YY_ArkaTamponRavikButtonClick, arkaTamponAltSusCam) \
  B(YY_ArkaTamponPlakaButtonClick, arkaPlakaCam) \
  B(YY_EgzozButtonClick, egzozCam) \
  B(YY_StopButtonClick, stopCam) \
  B(YY_StopRavikButtonClick, stopRavikCam) \
  B(YY_StopIzgaraButtonClick, stopIzgaraCam) \
  B(YY_TekerCamurluguButtonClick, tekerCamurluguCam) \
  B(YY_DireksiyonButtonClick, direksiyonCam) \
  B(YY_DireksiyonBezButtonClick, direksiyonArkaSusCam) \
  B(YY_OnKapiHoparlorButtonClick, onKapiHoparlorCam) \
  B(YY_GogusHaliButtonClick, gogusHaliCam) \
  B(YY_GogusConsolButtonClick, gogusConsolCam) \
  B(YY_GogusPusulaButtonClick, gogusPusulaCam) \
  B(YY_GogusBezButtonClick, gogusLaptopCam) \
  B(WW_GogusSaatSusButtonClick, gogusSusCam) \
  B(WW_GogusYanSaatButtonClick, yanCamSaatSusCam) \
  B(WW_EkDikizAynaButtonClick, ekDikizAynaCam) \
  B(WW_DikizAynaSuslerButtonClick, dikizAynaSusleriCam) \
  B(WW_UstGuneslikButtonClick, ustGuneslikCam) \
  B(WW_VitesButtonClick, vitesCam) \
  B(WW_PasatGogusConsolButtonClick, pasatGogusCam) \
  B(WW_OnKoltukOrtuButtonClick, onkoltukOrtuCam) \
  B(WW_OnKoltukYastikButtonClick, koltukYastikCam) \
  B(WW_OnKoltukSusButtonClick, onKoltukSusCam) \
  B(WW_ArkaKoltukOrtuButtonClick, arkaKoltukOrtuCam) \
  B(CC_KoltukTextureButtonClick, koltukGogusTextureCam) \
  B(CC_GogusTextureButtonClick, gogusTextureCam) \
  B(CC_PaspasButtonClick, paspasCam) \
  B(CC_OnCamRavikButtonClick, onCamRavikCam) \
  B(CC_OnCamPlakaButtonClick, onCamPlakaCam) \
  B(CC_OnCamStickerUstButtonClick, onCamStickerUstCam) \
  B(CC_OnCamStickerOrtaButtonClick, onCamStickerOrtaCam) \
  B(CC_OnCamStickerAltButtonClick, onCamStickerAltCam) \
  B(CC_YanCamStickerButtonClick, yanCamStickerCam) \
  B(CC_ArkaCamStickerButtonClick, arkaCamStickerCam) \
  B(CC_OnTamponLed, OnTamponLedCam) \
  B(CC_OnTamponLedGoruntu, OnTamponLedGoruntuCam) \
  B(CC_PanjurLed, PanjurLedCam) \
  B(CC_PanjurLedGoruntu, PanjurLedGoruntuCam) \
  B(CC_OnCamLed, OnCamLedCam) \
  B(CC_OnCamLedGoruntu, OnCamLedGoruntuCam) \
  B(CC_KapiCitaLed, KapiCitaLedCam) \
  B(CC_KapiCitaLedGoruntu, KapiCitaLedGoruntuCam) \
  B(CC_KapiPencereLed, KapiPencereLedCam) \
  B(CC_KapiPencereLedGoruntu, KapiPencereLedGoruntuCam) \
  B(CC_KaputYanSiyah, kaputYanSiyahCam) \
  B(CC_BagajHoparlor, bagajHoparlorCam) \
  B(YY_KarakterElbise, karakterElbiseCam) \
  B(YY_KarakterSapka, karakterSapkaCam) \
  B(YY_KarakterGozluk, karakterGozlukCam) \
  B(YY_KarakterPantalon, karakterPantalonCam) \
  B(YY_KarakterAyakkabi, karakterAyakkabiCam) \
  B(YY_KarakterGoz, karakterGozCam) \
  B(YY_KarakterTen, karakterTenCam)
// clang-format on

class NewRavik_Online_ShowromCam : public Component {
 public:
  static constexpr float kFollowRate = 10;    // easing of the follow, per second
  static constexpr float kDragScale = 0.02f;  // degrees per pixel per unit of dragSpeed
  static constexpr float kReturnSeconds = 2;

  Ref<Object> target;
  Ref<Object> kameraPos;
  float distance = 7;
  bool orbitingNow = false;
  float orbitSpeed = 5;
  bool smooth = true;
  float minY = 5, maxY = 35;
  float dragSpeed = 10;
  float orbitX = 0, orbitY = 0;
  bool isFocusingPart = false;
  Ref<Object> currentPart;
  float focusDuration = 1;
  float originalDistance = 7;

  void Start() override;
  void LateUpdate() override;
  void OnDrag(Vec2 delta);
  void ToggleAutoRotation(bool on) { orbitingNow = on; }
  void FocusOnPart(Object* part, float x, float y, float z);
  void FocusOnPartReturn(Object* part, float x, float y, float z) { FocusOnPart(part, x, y, z); }
  void ReturnToDefault();
  void InvokePart() { isFocusingPart = false; }
  static float ClampAngle(float angle, float min, float max);

#define RAVIK_SHOWROOM_DECLARE(handler, anchor) void handler();
  RAVIK_SHOWROOM_BUTTONS(RAVIK_SHOWROOM_DECLARE)
#undef RAVIK_SHOWROOM_DECLARE

 private:
  void FocusAnchor(const char* slotAnchor);
  Vec3 fromPos_{0}, goalPos_{0};
  Quat fromRot_{1, 0, 0, 0}, goalRot_{1, 0, 0, 0};
  float focusT_ = -1;  // < 0: no flight
};

}  // namespace ravik
