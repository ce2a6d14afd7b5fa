// The two balances: the money every reward pays into and the shop takes from,
// and a second integer balance that only the play-time rewards fill.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ravik {

class Text;

// The money balance. Despite the name, `CurrentLevel` is money.
class NEW_RAVIK_LevelManager : public Component {
 public:
  static inline Ref<NEW_RAVIK_LevelManager> Instance;

  float CurrentLevel = 1;  // replaced by the stored balance at start
  Ref<Text> lvlText;       // the scene's balance display, may be empty

  void Start() override;
  // Adds `value` (a negative value takes money away) and stores the balance.
  void SetMoney(float value);
  void SetLevel(int level);
  void Load_Level_XP();
  void Save_Level_XP();
  void UpdateLevelText();
};

// A second balance, granted once on the first run.
class NEW_RAVIK_T_Money : public Component {
 public:
  std::string totalMoneyKey;  // the store key of the balance
  int totalMoney = 4000;
  int value = 0;       // what paraEkle adds
  bool verdi = false;  // the one-time grant was given

  void Start() override;
  void ChangeMoney(int v);
  void SetMoney(int v) { ChangeMoney(v); }
  void paraEkle() { ChangeMoney(value); }
  void ParayiKaydet();
  int GetMoney() const { return totalMoney; }
};

}  // namespace ravik
