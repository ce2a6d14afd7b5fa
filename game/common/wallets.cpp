/*
 * Keeps two separate balances in memory and writes each to the preference store as it changes. The
 * first is a float with a text display, loaded or created in Start; the second is an integer under
 * a key set per component. With no store, changes still apply in memory but are not saved.
 */
#include "game/common/wallets.hpp"

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/graphic.hpp"
#include "game/common/pref_keys.hpp"

namespace ravik {
namespace {
constexpr float kFirstRunMoney = 1000;
constexpr int kOneTimeGrant = 5000000;
}  // namespace

void NEW_RAVIK_LevelManager::Start() {
  Instance = this;
  PrefStore* p = PrefStore::Current();
  // The key's presence decides, not its value, so a stored balance of 0 is loaded and not topped
  // up.
  if (p && p->HasKey(keys::kCurrentLevel)) {
    Load_Level_XP();
  } else {
    CurrentLevel = kFirstRunMoney;
    Save_Level_XP();
    UpdateLevelText();
  }
}

void NEW_RAVIK_LevelManager::SetMoney(float v) {
  // Both the amount and the sum are tested, because two finite floats can add up to infinity,
  // which would then be stored.
  if (!Finite(v) || !Finite(CurrentLevel + v)) return;
  CurrentLevel += v;
  UpdateLevelText();
  Save_Level_XP();
}

void NEW_RAVIK_LevelManager::SetLevel(int level) {
  if (!Finite(CurrentLevel - static_cast<float>(level))) return;
  // The argument is an amount to take off: 300 from a balance of 1000 leaves 700.
  CurrentLevel -= static_cast<float>(level);
  Save_Level_XP();
  UpdateLevelText();
}

// The balance is checked once, here, where it comes in from the store: an
// integer (written by an older build or by hand) reads as its value, and a
// value that is not a number reads as the first-run balance, written back.
void NEW_RAVIK_LevelManager::Load_Level_XP() {
  if (PrefStore* p = PrefStore::Current()) {
    if (p->TypeOf(keys::kCurrentLevel) == PrefType::Int) {
      CurrentLevel = static_cast<float>(p->GetInt(keys::kCurrentLevel));
    } else {
      // With no stored value, the balance in memory stays as it is.
      float stored = p->GetFloat(keys::kCurrentLevel, CurrentLevel);
      if (Finite(stored)) {
        CurrentLevel = stored;
      } else {
        Log::Warn(
            Cat("money: the stored balance is ", NumberText(stored), "; it reads as ", NumberText(kFirstRunMoney)));
        CurrentLevel = kFirstRunMoney;
        Save_Level_XP();
      }
    }
  }
  UpdateLevelText();
}

void NEW_RAVIK_LevelManager::Save_Level_XP() {
  if (PrefStore* p = PrefStore::Current()) p->SetFloat(keys::kCurrentLevel, CurrentLevel);
}

void NEW_RAVIK_LevelManager::UpdateLevelText() {
  if (Text* t = lvlText.get()) t->text = NumberText(CurrentLevel);
}

void NEW_RAVIK_T_Money::Start() {
  PrefStore* p = PrefStore::Current();
  if (!p) return;
  verdi = p->GetInt(keys::kVerdi, 0) == 1;
  totalMoney = p->GetInt(totalMoneyKey, 0);
  // The flag is stored beside the balance, so a player who has had the grant and spent down to 0
  // does not get it again.
  if (totalMoney == 0 && !verdi) {
    totalMoney = kOneTimeGrant;
    p->SetInt(totalMoneyKey, totalMoney);
    verdi = true;
    p->SetInt(keys::kVerdi, 1);
  }
}

void NEW_RAVIK_T_Money::ChangeMoney(int v) {
  totalMoney += v;
  ParayiKaydet();
}

void NEW_RAVIK_T_Money::ParayiKaydet() {
  if (PrefStore* p = PrefStore::Current()) p->SetInt(totalMoneyKey, totalMoney);
}

}  // namespace ravik
