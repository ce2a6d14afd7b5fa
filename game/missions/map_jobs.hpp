// The small jobs of the map, each a trigger volume: a parking bay to enter
// facing the right way and hold through "3", "2", "1"; a speed gate that
// shows a won or a lost panel; and gift pickups, either boxes found once for
// good or speed traps that pay when passed fast enough. They act only for the
// local player's car (gift boxes also for the walker), never for other
// players' copies, and each pays at most once.
//
//   auto* bay = spot->AddComponent<ParkingJob_Manager>();
//   bay->geriSayimPanel = countdown; bay->geriSayimText = digits; bay->gorevBitis = done;
//   auto* gift = box->AddComponent<Gift_Jobs>();
//   gift->kutuID = "HediyeKutu_city_0"; gift->lvlMiktari = 500;
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"

namespace ravik {

class Collider;
class MeshRenderer;
class Object;
class Text;
class GunlukGorev_Manager;

class ParkingJob_Manager : public Component {
 public:
  static constexpr float kStep = 1;  // s between "3", "2", "1" and the end

  bool OnTaraf = false;  // true: the car faces against the bay's forward
  Ref<Object> geriSayimPanel;
  Ref<Text> geriSayimText;
  RoutineId geriSayimCoroutine = 0;
  bool aracIceride = false;  // a car facing the right way is in the bay
  Ref<Object> gorevBitis;    // the completion panel; its buttons pay
  Ref<Text> lvlText;
  Ref<Object> Map_icon;
  Ref<MeshRenderer> spot;  // the bay's paint: green while the car is in, red once it left

  // Whether a car facing `carForward` stands the right way round.
  bool FacingRight(Vec3 carForward) const;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  Routine GeriSayim();
  void StopCountdown();
  void Paint(Color c);
};

// The speed gate: above the limit wins, the limit itself and below lose.
class HizGorev : public Component {
 public:
  static constexpr float kLimit = 150;  // km/h

  Ref<Object> KazandinPanel, KaybettinPanel;
  void OnTriggerEnter(Collider& other) override;
};

class Gift_Jobs : public Component {
 public:
  enum class gorevType { hediyeKutu = 0, hiz = 1 };

  Ref<GunlukGorev_Manager> gunlukGorev;  // empty: the live daily manager
  std::string kutuID;                    // the stored key of this box
  int kutuSirasi = 0;
  float lvlMiktari = 0.5f;  // the money it pays
  Ref<Object> bildimrObje;  // the notice
  Ref<Text> yaziUyari;
  float maxHiz = 100;  // km/h a speed trap asks for
  gorevType GorevType = gorevType::hediyeKutu;

  static constexpr float kNoticeTime = 1;  // s

  bool used() const { return used_; }
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void Notice();
  bool used_ = false;  // switched off by its first qualifying touch
};

}  // namespace ravik
