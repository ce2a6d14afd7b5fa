// The driving overlay's cabin buttons, each acting on the player's car (the
// vehicle registry's active player vehicle; nothing happens without one):
//
//   Zelto_UIDashboardButton  one dashboard button: engine, lamps, indicators,
//                            hazard, fog, aids, slow motion, camera, the belt
//   StartEngine_Mars         the held ignition key that cranks the starter,
//                            and the two held power-window switches
//   Zelto_UIController       a pedal that moves the driver's foot, or the horn
//                            button that sends the driver's hand to the horn
//
//   auto* b = lamps->AddComponent<Zelto_UIDashboardButton>();
//   b->button = lampsButton;  b->_buttonType = Zelto_UIDashboardButton::ButtonType::Headlights;
//
// Each sits on the object of its Button and listens to its clicks, presses
// and releases (keys press the same buttons).
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class Button;
class Image;
class Zelto_CarControllerV3;
class NEW_RAVIK_Yeni_Modifiye_2;
class AllCars_Player;

// The player's car, or null.
Zelto_CarControllerV3* PlayerVehicle();

class Zelto_UIDashboardButton : public Component {
 public:
  enum class ButtonType {
    Start = 0,
    ABS = 1,
    ESP = 2,
    TCS = 3,
    Headlights = 4,
    LeftIndicator = 5,
    RightIndicator = 6,
    Gear = 7,
    Low = 8,
    Med = 9,
    High = 10,
    SH = 11,
    GearUp = 12,
    GearDown = 13,
    HazardLights = 14,
    AmericanParkLights = 15,
    FogLights = 16,
    GogusLights = 17,
    SlowMo = 18,
    Record = 19,
    Replay = 20,
    Neutral = 21,
    ChangeCamera = 22,
    Kemer = 23
  };
  static constexpr float kSlowMo = 0.2f;                     // time scale of slow motion
  static constexpr float kStartDelay = 0.2f;                 // s from the engine button to the toggle
  static constexpr float kFlagOn = 0.15f, kFlagOff = 0.25f;  // grey of an aid's image

  Ref<Button> button;
  ButtonType _buttonType = ButtonType::ABS;
  int gearDirection = 0;
  Ref<Object> startEngine, StopEngine;  // the start and stop icons
  std::vector<Ref<Object>> controller;  // driving controls shown only while the engine runs
  Ref<Object> KemerBos, KemerVar;       // the belt's unfastened and fastened icons
  bool isKemer = false;                 // fastened
  bool isExit = true;
  RoutineId kemerCoroutine = 0;
  bool isKemerActive = false;

  ButtonType buttonType() const { return _buttonType; }

  void OnClicked();
  void StopCarEngine();
  void InvokeStartEngine();
  void InvokeStartStopEngine();
  void IssExits();
  void InvokeKemer();
  // The automatic lever's scrollbar: 0 D, 0.5 N, 1 R.
  void OnGearSlider(float value);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void RefreshImage();
  void ShowEngine(bool running);
  void ToggleKemer();
  Routine KemerWarning();
  Connection click_;
};

class StartEngine_Mars : public Component {
 public:
  enum class TypeEnum { start = 0, camAcma = 1, camKapatma = 2 };
  static constexpr int kCrankMin = 3, kCrankMax = 7;  // whole seconds of cranking on a manual cabin
  static constexpr float kHandHold = 0.4f;            // s the ignition hand stays at the key otherwise

  Ref<Button> button;
  bool pressing = false;
  Ref<Zelto_CarControllerV3> controller;
  Ref<NEW_RAVIK_Yeni_Modifiye_2> yeniModifiye;
  TypeEnum Type = TypeEnum::start;
  Ref<Zelto_UIDashboardButton> uiController;  // the engine's dashboard button
  float randomValue = 0, originalRandom = 0;  // s of cranking left and at first
  float timer = 0;
  bool isEngineTriggered = false;
  Ref<Object> StartObje, kucukStart, buyukStart;  // the key graphic, its small and large poses

  void OnPointerDown();
  void OnPointerUp();
  void InvokeStart();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float NewCrankTime();
  void IgnitionHand(float seconds);
  void WindowRamp();
  void KeyPose(const Ref<Object>& pose);
  Connection down_, up_;
};

class Zelto_UIController : public Component {
 public:
  enum class ControllType { down = 0, up = 1 };
  static constexpr float kFootSmoothing = 0.15f;  // s

  Ref<Button> button;
  bool pressing = false;
  bool gaz = false, elfreni = false;  // the gas or the brake pedal
  ControllType controllType = ControllType::down;
  bool isKorna = false;  // the horn button
  Ref<Object> footTransform, gazPos, frenPos, normalPos;
  bool gazPress = false, frenPress = false, normalPress = true;
  Vec3 currentVelocity{0};
  float angleVelocity = 0;

  void OnPointerDown();
  void OnPointerUp();
  void FindPlayerObject();
  void InitializeReferences();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  Ref<AllCars_Player> carPlayer_;
  Connection down_, up_;
};

}  // namespace ravik
