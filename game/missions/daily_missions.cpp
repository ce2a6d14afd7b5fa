#include "game/missions/daily_missions.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/store/prefs.hpp"
#include "game/common/wallets.hpp"
#include "game/missions/mission_common.hpp"

namespace ravik {

RAVIK_STATIC_RESET(DailyMissionStatics, [] { GunlukGorev_Manager::Instance = nullptr; });

namespace {
const GunlukGorevInfo& Info(GunlukGorev g) { return kGunlukGorevler[static_cast<size_t>(g)]; }
}  // namespace

void GunlukGorev_Manager::Start() {
  // The newer manager (a scene change) takes over and reads the store afresh.
  if (GunlukGorev_Manager* old = Instance.get(); old && old != this) Destroy(old);
  Instance = this;
  PrefStore* p = PrefStore::Current();
  bool initialised = p && p->HasKey(kGunlukGorevler[0].counterKey);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!p) break;
    if (initialised) {
      // A stored value outside 0..5 is someone else's: shown as the nearest end.
      rows[i].toplam = std::clamp(p->GetInt(kGunlukGorevler[i].counterKey, 0), 0, kGoal);
    } else {
      rows[i].toplam = 0;
      p->SetInt(kGunlukGorevler[i].counterKey, 0);
    }
  }
  if (HasPanel()) LoadAll_Gorev();
}

void GunlukGorev_Manager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void GunlukGorev_Manager::Add(GunlukGorev g) {
  Row& r = row(g);
  if (r.toplam < kGoal) ++r.toplam;
  if (PrefStore* p = PrefStore::Current()) p->SetInt(Info(g).counterKey, r.toplam);
  // Every count shows at once on an open panel, not only at the next visit.
  if (HasPanel()) LoadAll_Gorev();
}

bool GunlukGorev_Manager::RewardTaken(GunlukGorev g) const {
  PrefStore* p = PrefStore::Current();
  return p && p->HasKey(Info(g).rewardKey);
}

bool GunlukGorev_Manager::GiveReward(GunlukGorev g, int amount) {
  // A button left on screen, or pressed twice, never pays again.
  if (toplam(g) < kGoal || RewardTaken(g)) return false;
  if (PrefStore* p = PrefStore::Current()) p->SetInt(Info(g).rewardKey, kTakenMark);
  if (NEW_RAVIK_LevelManager* money = NEW_RAVIK_LevelManager::Instance.get()) money->SetMoney(float(amount));
  ShowBalance(lvlText);
  Log::Info(Cat("daily mission ", Info(g).counterKey, ": reward ", amount, " paid"));
  LoadAll_Give();
  return true;
}

void GunlukGorev_Manager::LoadAll_Gorev() {
  for (Row& r : rows) {
    r.toplam = std::min(r.toplam, kGoal);
    for (int k = 0; k < r.toplam && k < int(r.markers.size()); ++k) SetShown(r.markers[size_t(k)], true);
  }
  LoadAll_Give();
}

void GunlukGorev_Manager::LoadAll_Give() {
  for (size_t i = 0; i < rows.size(); ++i) {
    auto g = static_cast<GunlukGorev>(i);
    SetShown(rows[i].button, rows[i].toplam == kGoal && !RewardTaken(g));
  }
}

}  // namespace ravik
