// NEW_RAVIK_Main: the garage scene's controller. It seeds the store on the
// very first run, sets the showroom camera's first view, places the garage
// object once the content file is ready and carries the garage buttons'
// handlers.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "game/modification/garage_controls.hpp"

namespace ravik {

class Object;
class Text;
class Slider;
class NEW_RAVIK_CarSpriteLoader;
class NEW_RAVIK_ONLINE_VehicleSelect;
class NewRavik_Online_ShowromCam;
class NEW_RAVIK_PaintPicker;
class InputField;

class NEW_RAVIK_Main : public Component, public GarageControls {
 public:
  static inline Ref<NEW_RAVIK_Main> MainInstance;

  Ref<NEW_RAVIK_CarSpriteLoader> garajLoader;
  Ref<Object> aracLoading;  // the loading panel
  Ref<Text> loadingText;
  Ref<Text> levelText;           // the money display
  Ref<Object> ilkBilgilendirme;  // first-run information panel
  Ref<Text> trafficCount;
  Ref<NEW_RAVIK_ONLINE_VehicleSelect> vehicleSelect;
  Ref<NewRavik_Online_ShowromCam> showroomCam;
  Ref<Object> SirenButon;  // shown while the car on show has a light bar
  // The paint screens' pickers, sliders and skin indicator are the
  // GarageControls fields; the skin code and plate fields are here.
  Ref<InputField> textureInputField;
  Ref<InputField> plaka_ilk_Input, plaka_iki_Input, plaka_uc_Input, plaka_alt_Input;
  Ref<Text> noticeText;  // a short message to the player, shown for a few seconds
  std::string Id;        // the car on show's paint key

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

  void ClosePanel();
  void InvokeLoading();
  void UpdateProgress(float progress, const std::string& status);
  void SaveModifiye();
  void Police_Siren();
  void ToggleObject(Object* o);
  void ToggleAutoRotation(bool state);
  void SetHorizontal(float v);
  void SetVertical(float v);
  void SetDistancee(float v);
  void ChangeTraffic_Count(float v);
  void Apply_TrafficCount(float v);

  // Paint, skins and plates, for the car on show.
  void textureUygula();
  void textureSil();
  void savePlaka();
  void SaveColor();
  void LoadColor();
  void SaveHoparlorBoyaColor();
  void SaveZelto_Suspan();
  void Open_Close_Bagaj(bool isActive);
  void ShowNotice(const std::string& text) override;

 private:
  Connection progress_;
};

}  // namespace ravik
