/*
 * Turns trigger touches into job results once TouchedByLocalPlayer has let them through. Parking
 * spans many frames: OnTriggerStay starts the GeriSayim routine, a non-zero geriSayimCoroutine
 * marks it as running, and leaving or turning the wrong way cancels it through StopCountdown. The
 * speed gate decides at once from the car's speed and keeps no state. A gift sets used_ before it
 * pays, then Notice shows the amount and later switches the object off.
 */
#include "game/missions/map_jobs.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/graphic.hpp"
#include "game/common/wallets.hpp"
#include "game/missions/daily_missions.hpp"
#include "game/missions/mission_common.hpp"
#include "vehicle/core/car_controller.hpp"

namespace ravik {

namespace {
constexpr Color kInside{0, 1, 0, 1}, kLeft{1, 0, 0, 1};
constexpr int kCollected = 1;

// The topmost object above a collider: the car's root.
const Transform& RootOf(const Collider& c) {
  const Transform* t = &c.transform();
  while (t->parent()) t = t->parent();
  return *t;
}
}  // namespace

// ---- parking ----

bool ParkingJob_Manager::FacingRight(Vec3 carForward) const {
  // Only the sign counts: a car facing straight against the bay gives -1, which passes with
  // OnTaraf set and fails without it. Exactly sideways gives 0 and fails both ways.
  float d = glm::dot(transform().forward(), carForward);
  return OnTaraf ? d < 0 : d > 0;
}

void ParkingJob_Manager::Paint(Color c) {
  if (MeshRenderer* r = spot.get()) r->material()->SetColor("_BaseColor", c);
}

void ParkingJob_Manager::OnTriggerEnter(Collider& other) {
  if (!TouchedByLocalPlayer(other, {"FM"})) return;
  Paint(kInside);
}

void ParkingJob_Manager::OnTriggerStay(Collider& other) {
  if (!TouchedByLocalPlayer(other, {"FM"})) return;
  if (FacingRight(RootOf(other).forward())) {
    // Stay repeats for as long as the car overlaps the bay; the id check keeps one countdown
    // running instead of starting another on each call.
    if (geriSayimCoroutine == 0) {
      aracIceride = true;
      geriSayimCoroutine = StartRoutine(GeriSayim());
    }
  } else {
    aracIceride = false;
    // The count is dropped, not paused: once the car faces the right way again it starts over from
    // "3".
    StopCountdown();
  }
}

void ParkingJob_Manager::OnTriggerExit(Collider& other) {
  if (!TouchedByLocalPlayer(other, {"FM"})) return;
  aracIceride = false;
  Paint(kLeft);
  StopCountdown();
}

void ParkingJob_Manager::StopCountdown() {
  if (geriSayimCoroutine != 0) StopRoutine(geriSayimCoroutine);
  geriSayimCoroutine = 0;
  SetShown(geriSayimPanel, false);
}

Routine ParkingJob_Manager::GeriSayim() {
  SetShown(geriSayimPanel, true);
  for (const char* digit : {"3", "2", "1"}) {
    if (Text* t = geriSayimText.get()) t->text = digit;
    co_await Wait::Seconds(kStep);
    if (!aracIceride) {
      SetShown(geriSayimPanel, false);
      geriSayimCoroutine = 0;
      co_return;
    }
  }
  // The last digit is followed by two waits, this one included, so the whole count takes 4 s: one
  // kStep after each of the three digits and one more here.
  co_await Wait::Seconds(kStep);
  geriSayimCoroutine = 0;
  SetShown(geriSayimPanel, false);
  SetShown(gorevBitis, true);
  SetShown(Map_icon, false);
  ShowBalance(lvlText);
  Log::Info(Cat("missions: parked in ", object().name));
  object().SetActive(false);
}

// ---- the speed gate ----

void HizGorev::OnTriggerEnter(Collider& other) {
  if (!TouchedByLocalPlayer(other, {"Car"})) return;
  Zelto_CarControllerV3* car = CarAbove(other);
  if (!car) return;
  // Strictly above the limit: 150 loses, 150.5 wins.
  bool won = car->speed > kLimit;
  SetShown(won ? KazandinPanel : KaybettinPanel, true);
  SetShown(won ? KaybettinPanel : KazandinPanel, false);
  Log::Info(Cat("missions: speed gate at ", NumberText(car->speed), " km/h, ", won ? "won" : "lost"));
}

// ---- gifts ----

void Gift_Jobs::Start() {
  PrefStore* p = PrefStore::Current();
  // A box without a kutuID has nothing to look up, so it is there again on each start.
  if (GorevType == gorevType::hediyeKutu && p && !kutuID.empty() && p->GetInt(kutuID, 0) == kCollected) {
    used_ = true;
    object().SetActive(false);
  }
}

void Gift_Jobs::OnTriggerEnter(Collider& other) {
  if (used_) return;
  if (GorevType == gorevType::hediyeKutu) {
    if (!TouchedByLocalPlayer(other, {"FM", "Player"})) return;
    // Set before anything is paid: the object stays active while the notice shows, and another
    // collider of the same car may enter in that time.
    used_ = true;
    GunlukGorev_Manager* daily = gunlukGorev.get() ? gunlukGorev.get() : GunlukGorev_Manager::Instance.get();
    if (daily) daily->AddKutu_Toplam();
    if (PrefStore* p = PrefStore::Current(); p && !kutuID.empty()) p->SetInt(kutuID, kCollected);
  } else {
    if (!TouchedByLocalPlayer(other, {"FM"})) return;
    Zelto_CarControllerV3* car = CarAbove(other);
    // Too slow a pass returns with used_ still false, so the trap can be tried again. With maxHiz
    // at 100, a speed of 100 is still too slow.
    if (!car || car->speed <= maxHiz) return;
    used_ = true;
  }
  if (NEW_RAVIK_LevelManager* money = NEW_RAVIK_LevelManager::Instance.get()) money->SetMoney(lvlMiktari);
  Notice();
}

void Gift_Jobs::Notice() {
  SetShown(bildimrObje, true);
  if (Text* t = yaziUyari.get()) t->text = NumberText(lvlMiktari) + "PARA KAZANDIN";
  Invoke("Notice", kNoticeTime, [this] {
    SetShown(bildimrObje, false);
    object().SetActive(false);
  });
}

}  // namespace ravik
