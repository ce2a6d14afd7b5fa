// Taxi and cargo jobs. One Gorev_Box acts as the manager of a kind of job and
// shows one of its four pickup points at a time; a Gorev_Box on each pickup
// opens the offer when the player's car drives in. Accepting a fare shows one
// of four drop-off points with a mission marker and the taxi sign on the car;
// finishing there pays and moves the pickup to a new random point.
//
//   auto* manager = obj->AddComponent<Gorev_Box>();
//   manager->_gorevTypesManager = Gorev_Box::GorevTypesManager::taksiGorevManager;
//   manager->TaksiGorev_AlisKonum = {p0, p1, p2, p3};   // each with a pickup Gorev_Box, inactive
//   pickup->GorevManager = manager; pickup->TaksiGorev_TargetKonum = {d0, d1, d2, d3};
//
// A pickup binds the panel's buttons when it is entered (replacing the last
// pickup's bindings), so every press acts once, for the pickup entered last.
// Nothing here is stored or sent: each client runs its own jobs for its own
// car.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ravik {

class Button;
class Collider;
class Object;
class Text;
class Zelto_SceneManager;

// What the taxi jobs ask of the screen markers. The scene wires these to its
// marker manager; an empty one is skipped.
struct GorevMarkers {
  std::function<void()> InitializeGorevPool;            // markers of the mission kind from now on
  std::function<void()> FindAndRegisterInitialTargets;  // scan the scene for targets
  std::function<void()> Reset;                          // forget every target and idle marker
  std::function<void(Object& target, bool on)> SetActivateOnStart;
};

class Gorev_Box : public Component {
 public:
  enum class GorevTypesManager { ManagerBos = 0, taksiGorevManager = 1, kargoGorevManager = 2 };
  enum class GorevTypes { taksiGorev = 0, kargoGorev = 1 };

  static constexpr float kTaxiFare = 200;     // the finish button
  static constexpr float kTaxiDouble = 1000;  // the double button: an ad comes first
  static constexpr float kCargoDouble = 1000;

  GorevTypesManager _gorevTypesManager = GorevTypesManager::ManagerBos;
  GorevTypes _gorevTypes = GorevTypes::taksiGorev;
  Ref<Zelto_SceneManager> sceneManager;
  GorevMarkers _waypointUIManager;
  Ref<Gorev_Box> GorevManager;  // on a pickup
  Ref<Text> lvlText;

  std::vector<Ref<Object>> TaksiGorev_UIPanel;
  Ref<Button> TaksigorevReddet_Button, taksiGorev_KabulButton;
  std::vector<Ref<Object>> TaksiGorev_TargetKonum;  // drop-off points, 4
  std::vector<Ref<Object>> TaksiGorev_AlisKonum;    // on the manager: pickup points, 4
  std::vector<Ref<Object>> TaksiGorevIcon;          // on the manager: 0 or 4 map icons
  Ref<Button> ikiX_taksiGorev_BitirButton, taksiGorev_BitirButton;

  std::vector<Ref<Object>> KargoGorev_UIPanel;
  Ref<Button> KargogorevReddet_Button, KargoGorev_KabulButton;
  std::vector<Ref<Object>> KargoGorev_TargetKonum, KargoGorev_AlisKonum;
  Ref<Button> ikiX_KargoGorev_BitirButton, KargoGorev_BitirButton;

  int BitisGorevIndex = 0;   // on a pickup: the drop-off chosen
  int BaslatGorevIndex = 0;  // on the manager: the pickup shown

  bool isManager() const { return _gorevTypesManager != GorevTypesManager::ManagerBos; }
  bool isTaxi() const { return _gorevTypes == GorevTypes::taksiGorev; }
  // A fare was accepted and is not yet paid.
  bool running() const { return running_; }
  Object* activeDropOff() const { return dropOff_.get(); }

  void YeniGorevAl();
  void StartGorev();
  void StopGorev();
  void ikiX_StopGorev();
  void ReddetGorev();
  void ShowLevel();
  // The cargo offer was taken: `dropOff` is shown and the finish buttons bound.
  void BeginCargo(Object* dropOff);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void Pay(float amount);
  void FinishTaxi(float amount);
  void EndRun();
  bool running_ = false;
  Ref<Object> dropOff_;  // the drop-off of the running fare
};

// A drop-off point: the player's car arriving shows the finish panel, whose
// buttons the accepted job has bound.
class GorevBitis_Noktasi : public Component {
 public:
  std::vector<Ref<Object>> bitisPanel;
  void OnTriggerEnter(Collider& other) override;
};

// The cargo offer: entering the cargo pickup opens the offer; accepting shows
// the drop-off point and the load on the car, rejecting closes it.
class KargoGorev_Teklif : public Component {
 public:
  Ref<Gorev_Box> pickup;                 // the cargo pickup (its accept and reject buttons)
  std::vector<Ref<Object>> teklifPanel;  // the offer's objects
  Ref<Object> dropOff;

  void OnTriggerEnter(Collider& other) override;
  void Kabul();
  void Reddet();
};

}  // namespace ravik
