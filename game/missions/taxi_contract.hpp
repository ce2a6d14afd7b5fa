// The taxi-driver contract: a point on the map whose panel signs the player
// up as a taxi driver or cancels. While signed up, a salary is paid every
// `maasSuresi_Miktar` seconds of play (then 3 s of notice), with a countdown
// on the panel. The subscription is stored; each scene start begins a fresh
// wait, and nothing is earned while the game is not running.
//
//   auto* point = obj->AddComponent<TaksiGorev_Sozlesme>();
//   point->sozlesmeMenu.sozlesmePanel = panel; point->sozlesmeMenu.Maas = 750; ...
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace ravik {

class Button;
class Collider;
class Object;
class Text;

// The contract's panel and values.
struct Sozlesme {
  Ref<Object> sozlesmePanel;
  bool aboneMi = false;  // signed up
  Ref<Button> sozlesmeKabul_Buton, sozlesmeRed_Buton;
  Ref<Text> durumText;            // "ONAYLI" in green or "ONAYSIZ" in red
  Ref<Object> CalisanImza;        // the driver's signature, shown while signed up
  float kayitParasi = 1;          // registration fee (not charged)
  float maasSuresi_Miktar = 180;  // s between payments
  float MaasSuresi = 0;           // s left, shown on the panel
  float Maas = 1;                 // paid each time
  Ref<Object> maasVerildi_Uyari;  // the salary-paid notice
  Ref<Text> maasSuresi_Text;
  RoutineId maasCoroutine = 0, geriSayimCoroutine = 0;
  bool isCoroutine = false;  // the salary loop runs
};

class TaksiGorev_Sozlesme : public Component {
 public:
  static constexpr float kNoticeTime = 3;  // s the paid notice stays
  static constexpr float kTick = 1;        // s per countdown step

  Sozlesme sozlesmeMenu;

  // Shows the panel in the given state and applies it: true signs up, false cancels.
  void SozlesmeDenetler(bool isAbone);

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void StartLoops();
  void ShowState(bool signedUp);
  void Save();
  Routine MaasLoop();
  Routine GeriSayim();
};

}  // namespace ravik
