/*
 * Runs pickup and drop-off jobs for the player's car and pays for them. A manager box opens one
 * random pickup; driving into a taxi pickup binds the panel's buttons, and accepting sets running_
 * and records the target in dropOff_. A finish button then ends the run, pays, and has the manager
 * draw the next pickup. Cargo enters through KargoGorev_Teklif, which hands its own drop-off to
 * BeginCargo. Both kinds share running_ and dropOff_, and running_ must be set before anything is
 * paid.
 */
#include "game/missions/taxi_missions.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/controls.hpp"
#include "game/flow/car_hub.hpp"
#include "game/flow/driving_scene.hpp"
#include "game/common/wallets.hpp"
#include "game/missions/mission_common.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik {

namespace {

constexpr int kPoints = 4;  // pickups and drop-offs of one job

// The hub of the player's car, or null.
AllCars_Player* PlayerHub(const Ref<Zelto_SceneManager>& set) {
  // The manager set on the component wins; the scene's registered instance is only the fallback.
  Zelto_SceneManager* sm = set.get() ? set.get() : Zelto_SceneManager::Instance.get();
  Zelto_CarControllerV3* car = sm ? sm->activePlayerVehicle.get() : nullptr;
  return car ? car->GetComponent<AllCars_Player>() : nullptr;
}

// An index outside the list and an empty entry both give null, so callers need a single check.
Object* At(const std::vector<Ref<Object>>& list, int i) {
  return i >= 0 && i < int(list.size()) ? list[size_t(i)].get() : nullptr;
}

}  // namespace

void Gorev_Box::Start() {
  if (_gorevTypesManager == GorevTypesManager::taksiGorevManager) YeniGorevAl();
}

// The drop-off is drawn each time a pickup is enabled, so the destination is settled before the
// player drives in.
void Gorev_Box::OnEnable() {
  if (!isManager()) BitisGorevIndex = world().random().Range(0, kPoints);
}

void Gorev_Box::OnDisable() {
  if (isManager()) return;
  BitisGorevIndex = 0;
  UnbindRunTime(taksiGorev_KabulButton);
  UnbindRunTime(KargoGorev_KabulButton);
}

// Overwrites BaslatGorevIndex without hiding the point shown before. A caller replacing a pickup
// must hide the old one first, while the index still names it.
void Gorev_Box::YeniGorevAl() {
  BaslatGorevIndex = world().random().Range(0, kPoints);
  if (Object* p = At(TaksiGorev_AlisKonum, BaslatGorevIndex))
    p->SetActive(true);
  else
    Log::Warn(Cat("missions: ", object().name, " has no pickup point ", BaslatGorevIndex));
  if (!TaksiGorevIcon.empty()) SetShown(At(TaksiGorevIcon, BaslatGorevIndex), true);
}

void Gorev_Box::ShowLevel() { ShowBalance(lvlText); }

void Gorev_Box::OnTriggerEnter(Collider& other) {
  if (isManager() || !TouchedByLocalPlayer(other, {"FM"})) return;
  ShowLevel();
  if (!isTaxi()) return;
  BindRunTime(TaksigorevReddet_Button, this, [this] { ReddetGorev(); });
  SetShown(TaksiGorev_UIPanel, true);
  BindRunTime(taksiGorev_KabulButton, this, [this] { StartGorev(); });
  BindRunTime(taksiGorev_BitirButton, this, [this] { StopGorev(); });
  BindRunTime(ikiX_taksiGorev_BitirButton, this, [this] { ikiX_StopGorev(); });
}

void Gorev_Box::StartGorev() {
  if (!isTaxi() || running_) return;
  Object* drop = At(TaksiGorev_TargetKonum, BitisGorevIndex);
  // Leaving before any state changes keeps the pickup and its panel as they were when the list has
  // no such point.
  if (!drop) {
    Log::Warn(Cat("missions: ", object().name, " has no drop-off point ", BitisGorevIndex));
    return;
  }
  running_ = true;
  // Kept apart from BitisGorevIndex, which OnDisable sets back to 0; EndRun needs the real target
  // after this pickup has gone inactive.
  dropOff_ = drop;
  drop->SetActive(true);
  // The drop-off is already active and flagged here, before the scan for targets is asked for.
  if (_waypointUIManager.SetActivateOnStart) _waypointUIManager.SetActivateOnStart(*drop, true);
  if (_waypointUIManager.InitializeGorevPool) _waypointUIManager.InitializeGorevPool();
  if (_waypointUIManager.FindAndRegisterInitialTargets) _waypointUIManager.FindAndRegisterInitialTargets();
  SetShown(TaksiGorev_UIPanel, false);
  if (AllCars_Player* hub = PlayerHub(sceneManager)) SetShown(hub->taksiGorevObje, true);
  Log::Info(Cat("missions: fare accepted, to ", drop->name));
  object().SetActive(false);
}

// Only one receiver is credited: the PhotonDemo scene, else the Demo scene, else the level manager
// directly. With none of them present the amount goes nowhere.
void Gorev_Box::Pay(float amount) {
  NEW_RAVIK_DrivingScene* scene = NEW_RAVIK_PhotonDemo::Instance.get();
  if (!scene) scene = NEW_RAVIK_Demo::Instance.get();
  if (scene)
    scene->GiveReward(amount);
  else if (NEW_RAVIK_LevelManager* money = NEW_RAVIK_LevelManager::Instance.get())
    money->SetMoney(amount);
}

// Clears the run's state for both kinds of job. Cargo may have been started with no drop-off, so a
// null dropOff_ is normal here.
void Gorev_Box::EndRun() {
  running_ = false;
  // The paid fare's drop-off goes, so its marker and its panel go with it.
  if (Object* drop = dropOff_.get()) {
    if (_waypointUIManager.SetActivateOnStart) _waypointUIManager.SetActivateOnStart(*drop, false);
    drop->SetActive(false);
  }
  dropOff_ = nullptr;
}

void Gorev_Box::FinishTaxi(float amount) {
  // The balance text shows what there was before this fare.
  ShowLevel();
  // Only an accepted fare pays, and only once.
  if (!running_) return;
  // The run ends before the money moves, so a second press of either finish button stops at the
  // running_ check.
  EndRun();
  Pay(amount);
  object().SetActive(false);
  if (Gorev_Box* m = GorevManager.get()) {
    // Hides the old pickup and icon while BaslatGorevIndex still points at them. The new draw may
    // pick the same index, and hiding afterwards would then remove the fresh pickup.
    SetShown(At(m->TaksiGorev_AlisKonum, m->BaslatGorevIndex), false);
    if (!m->TaksiGorevIcon.empty()) SetShown(At(m->TaksiGorevIcon, m->BaslatGorevIndex), false);
    m->YeniGorevAl();
  }
  if (AllCars_Player* hub = PlayerHub(sceneManager)) SetShown(hub->taksiGorevObje, false);
  UnbindRunTime(taksiGorev_BitirButton);
  UnbindRunTime(ikiX_taksiGorev_BitirButton);
  Log::Info(Cat("missions: fare paid, ", NumberText(amount)));
}

// Pays the plain taxi fare. For cargo it only refreshes the balance text and leaves the run open;
// cargo is paid in ikiX_StopGorev.
void Gorev_Box::StopGorev() {
  if (!isTaxi()) {
    ShowLevel();
    return;
  }
  FinishTaxi(kTaxiFare);
}

void Gorev_Box::ikiX_StopGorev() {
  if (isTaxi()) {
    FinishTaxi(kTaxiDouble);
    return;
  }
  // As with taxis, the text is refreshed before the payment, so it shows the earlier balance.
  ShowLevel();
  if (!running_) return;  // a load is paid once, and only after it was taken on
  EndRun();
  SetShown(KargoGorev_UIPanel, false);
  UnbindRunTime(KargoGorev_BitirButton);
  UnbindRunTime(ikiX_KargoGorev_BitirButton);
  if (NEW_RAVIK_LevelManager* money = NEW_RAVIK_LevelManager::Instance.get()) money->SetMoney(kCargoDouble);
  object().SetActive(false);
  if (Gorev_Box* m = GorevManager.get()) {
    SetShown(At(m->KargoGorev_AlisKonum, m->BaslatGorevIndex), false);
    m->YeniGorevAl();
  }
  if (AllCars_Player* hub = PlayerHub(sceneManager)) SetShown(hub->KargoGorevObje, false);
  Log::Info("missions: cargo delivered");
}

// Ignored on a taxi box or while a load is running. A null drop is accepted: the job still starts,
// with no point to show.
void Gorev_Box::BeginCargo(Object* drop) {
  if (isTaxi() || running_) return;
  running_ = true;
  dropOff_ = drop;
  if (drop) drop->SetActive(true);
  BindRunTime(ikiX_KargoGorev_BitirButton, this, [this] { ikiX_StopGorev(); });
  BindRunTime(KargoGorev_BitirButton, this, [this] { StopGorev(); });
  Log::Info("missions: cargo taken on");
}

// For cargo this only releases the accept button; the offer's own panel is closed by
// KargoGorev_Teklif::Reddet.
void Gorev_Box::ReddetGorev() {
  if (!isTaxi()) {
    UnbindRunTime(KargoGorev_KabulButton);
    return;
  }
  UnbindRunTime(taksiGorev_KabulButton);
  if (Object* drop = At(TaksiGorev_TargetKonum, BitisGorevIndex)) {
    drop->SetActive(false);
    if (_waypointUIManager.SetActivateOnStart) _waypointUIManager.SetActivateOnStart(*drop, false);
  }
  if (_waypointUIManager.Reset) _waypointUIManager.Reset();
  SetShown(TaksiGorev_UIPanel, false);
}

void GorevBitis_Noktasi::OnTriggerEnter(Collider& other) {
  if (TouchedByLocalPlayer(other, {"FM"})) SetShown(bitisPanel, true);
}

void KargoGorev_Teklif::OnTriggerEnter(Collider& other) {
  Gorev_Box* p = pickup.get();
  // No new offer opens while the pickup's load is still undelivered.
  if (!p || p->running() || !TouchedByLocalPlayer(other, {"FM"})) return;
  SetShown(teklifPanel, true);
  BindRunTime(p->KargoGorev_KabulButton, this, [this] { Kabul(); });
  BindRunTime(p->KargogorevReddet_Button, this, [this] { Reddet(); });
}

void KargoGorev_Teklif::Kabul() {
  Gorev_Box* p = pickup.get();
  if (!p) return;
  SetShown(teklifPanel, false);
  p->BeginCargo(dropOff.get());
  if (AllCars_Player* hub = PlayerHub(p->sceneManager)) SetShown(hub->KargoGorevObje, true);
}

void KargoGorev_Teklif::Reddet() {
  SetShown(teklifPanel, false);
  // An empty button reference stands in when the pickup is gone, so the null handle is not
  // dereferenced.
  UnbindRunTime(pickup.get() ? pickup->KargogorevReddet_Button : Ref<Button>());
  if (Gorev_Box* p = pickup.get()) p->ReddetGorev();
}

}  // namespace ravik
